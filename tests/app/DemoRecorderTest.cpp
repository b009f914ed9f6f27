// The demo recorder: its file, its two slots, and recorded games replayed through the
// main window's "Replay" and "Demo".
#include <cstdio>
#include <functional>

#include "AutoPlayer.h"
#include "ScreensFixture.h"
#include "app/PlayerSettings.h"
#include "app/AppState.h"
#include "app/InputOptions.h"
#include "app/MainF.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/RulesForm.h"
#include "game/Sounds.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessPad.h"
#include "support/PathUtils.h"
#include "support/RandomGen.h"

namespace {

std::string Le32(uint32_t V) {
  std::string S;
  for (int I = 0; I < 4; ++I) S += static_cast<char>((V >> (8 * I)) & 0xFF);
  return S;
}

std::string Record(int32_t Left, int32_t Top, uint8_t Command) {
  return Le32(static_cast<uint32_t>(Left)) + Le32(static_cast<uint32_t>(Top)) + static_cast<char>(Command);
}

// What a game left behind, to compare a replay with.
struct TOutcome {
  int Score = 0;
  std::string Well;
  bool Aborted = false;
  friend bool operator==(const TOutcome&, const TOutcome&) = default;
  friend void PrintTo(const TOutcome& O, std::ostream* Out) {
    *Out << "score " << O.Score << (O.Aborted ? ", aborted" : "") << ", well\n" << O.Well;
  }
};

class DemoTest : public ScreensTest {
 protected:
  TAutoPlayer Auto;

  TOutcome Outcome() const { return {Rules->Player().Score, Well(), Rules->TheGame->Aborted()}; }

  // Chooses the menu item and handles messages until the run it starts has ended.
  void Choose(const std::string& Item) {
    Headless().QueueMenu(Item);
    Headless().ProcessMessages();
    ASSERT_FALSE(MainForm->Runs().InProgress());
  }

  // One game at Level of Type, played by the autoplayer, which gives up after Aimed
  // bricks so that the game comes to its end.
  TOutcome PlayGame(uint8_t Type, int Level, uint8_t Nastiness, int Aimed) {
    Rules->SetGameType(Type);
    Rules->SelectLevel(Level);
    PlayerSettings().Game.Speed = Nastiness;
    Auto.GiveUpAfterBricks = Aimed;
    Auto.Start();
    Choose("Game/New");
    Auto.Stop();
    return Outcome();
  }

  // A new brick of kind 2 shown at Top, where the last one may have ended.
  TSprite* NewBrickAt(int Top) {
    Board->Model().SetNextKind(2);
    Board->StartBrick();
    Board->Model().MoveTo(Board->Model().Left(), Top);
    Board->PlaceBrickSprite();
    Board->ShowBrick();
    return Board->CurrentBrick();
  }

  // Runs Body once inside a game of the rules form (the board is shown, no round is set
  // up and no game-over check runs), then ends the game.
  void InsideAGame(std::function<void()> Body) {
    Rules->TheGame->OnPerform = [this, Body](TObject*) {
      Body();
      Rules->TheGame->Abort();
    };
    Rules->TheGame->OnInitRound = nullptr;
    Rules->TheGame->OnTestGameOver = nullptr;
    Rules->TheGame->Play();
  }

  // Puts the last game through File into the demonstration's slot, which the next
  // replay then plays.
  void ReloadThroughFile(const std::string& File) {
    Demo->SaveActionsToFile(File);
    Demo->SelectDemo();
    Demo->ClearActions();
    Demo->LoadActionsFromFile(File);
  }

  // The demo file beside the test program, removed again after the test.
  std::string DemoFile() const { return ProgramFolder() + "DemoData.DAT"; }
  void TearDown() override {
    std::remove(DemoFile().c_str());
    ScreensTest::TearDown();
  }
};

TEST_F(DemoTest, SavedFileHasTheSeedAndNineByteRecordsLittleEndian) {
  Demo->SelectLastGame();
  Demo->StartRecording(0, 4, true, 1);
  Demo->RecordAction(48, -32, cmdRotate);
  Demo->RecordAction(-16, 0x01020304, cmdAbort);
  DemoRecorder().SetGameSeed(0xA1B2C3D4);
  Demo->StopRecording();
  const std::string File = Folder.File("Saved.DAT");
  Demo->SaveActionsToFile(File);
  EXPECT_EQ(ReadFileBytes(File), Le32(0xA1B2C3D4) + Record(48, -32, 2) + Record(-16, 0x01020304, 4));

  // Read back into the other slot: the same actions and seed.
  DemoRecorder().SetGameSeed(0);
  Demo->SelectDemo();
  Demo->LoadActionsFromFile(File);
  EXPECT_EQ(DemoRecorder().GameSeed(), 0xA1B2C3D4u);
  ASSERT_EQ(Demo->ActionCount(), 2);
  EXPECT_EQ(Demo->Action(1).BrickLeft, -16);
  EXPECT_EQ(Demo->Action(1).BrickTop, 0x01020304);
  EXPECT_EQ(Demo->Action(1).Command, cmdAbort);
}

TEST_F(DemoTest, LoadingCountsWholeRecordsAndKeepsMissingSeedBytes) {
  const struct {
    std::string Bytes;
    int Actions;
    uint32_t Seed;  // DemoRecorder().GameSeed() is 0x11223344 before the load
  } Cases[] = {
      {"", 0, 0x11223344},
      {"\xAA\xBB", 0, 0x1122BBAA},
      {Le32(7), 0, 7},
      {Le32(7) + Record(1, 2, 3), 1, 7},
      {Le32(9) + Record(1, 2, 3) + Record(4, 5, 1) + Record(6, 7, 0) + "\x01\x02\x03\x04\x05", 3, 9},
  };
  for (const auto& C : Cases) {
    const std::string File = Folder.File("Case.DAT");
    WriteFileBytes(File, C.Bytes);
    Demo->SelectDemo();
    Demo->ClearActions();
    DemoRecorder().SetGameSeed(0x11223344);
    Demo->LoadActionsFromFile(File);
    EXPECT_EQ(Demo->ActionCount(), C.Actions) << C.Bytes.size() << " bytes";
    EXPECT_EQ(DemoRecorder().GameSeed(), C.Seed) << C.Bytes.size() << " bytes";
    EXPECT_EQ(Demo->Position(), 0);
  }
  // The last case's actions in file order.
  EXPECT_EQ(Demo->Action(2).BrickLeft, 6);
  EXPECT_EQ(Demo->Action(2).Command, 0);
}

TEST_F(DemoTest, LoadingAppendsToTheSlot) {
  const std::string File = Folder.File("Two.DAT");
  WriteFileBytes(File, Le32(1) + Record(1, 1, 1) + Record(2, 2, 2));
  Demo->SelectDemo();
  Demo->LoadActionsFromFile(File);
  Demo->LoadActionsFromFile(File);
  EXPECT_EQ(Demo->ActionCount(), 4);
  // The other slot is untouched.
  Demo->SelectLastGame();
  EXPECT_EQ(Demo->ActionCount(), 0);
  EXPECT_FALSE(Demo->HasLastGame());
}

TEST_F(DemoTest, FilesThatCannotBeOpenedOrCreatedRaiseErrorsNamingThem) {
  const std::string Missing = Folder.File("Missing.DAT");
  try {
    Demo->LoadActionsFromFile(Missing);
    FAIL() << "no error";
  } catch (const EFOpenError& E) {
    EXPECT_EQ(std::string(E.what()), "Cannot open file " + Missing);
  }
  const std::string NoFolder = Folder.File("none/DemoData.DAT");
  try {
    Demo->SaveActionsToFile(NoFolder);
    FAIL() << "no error";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(std::string(E.what()), "Cannot create file " + NoFolder);
  }
}

TEST_F(DemoTest, ActionsAreRecordedOnlyWhileRecording) {
  Demo->SelectLastGame();
  Demo->RecordAction(1, 2, cmdDrop);
  EXPECT_FALSE(Demo->HasLastGame());
  Demo->StartRecording(0, 0, true, 0);
  Demo->RecordAction(1, 2, cmdDrop);
  Demo->StopRecording();
  Demo->RecordAction(3, 4, cmdDrop);
  EXPECT_EQ(Demo->ActionCount(), 1);
  EXPECT_TRUE(Demo->HasLastGame());
  // A new recording starts from nothing.
  Demo->StartRecording(0, 0, true, 0);
  EXPECT_FALSE(Demo->HasLastGame());
}

TEST_F(DemoTest, CommandsAtOnePositionAreCarriedOutInOneFrameInTheirOrder) {
  // A brick of four in a row (type 5), lying flat in the middle of an empty well, gets
  // two commands in one frame and one for a place it reaches later.
  auto NewBrick = [this] {
    Board->Model().SetNextKind(5);
    Board->StartBrick();
    Board->CurrentBrick()->Show();
    return Board->CurrentBrick();
  };
  InsideAGame([&] {
    Demo->SelectLastGame();
    Demo->StartRecording(gtSpeed, 0, true, 0);
    TSprite* Brick = NewBrick();
    Demo->RecordAction(Brick->Left(), Brick->Top(), cmdRotate);
    Demo->RecordAction(Brick->Left(), Brick->Top(), cmdMoveRight);
    Demo->RecordAction(Brick->Left(), Brick->Top() + 100, cmdDrop);
    Demo->StopRecording();
    Board->ReleaseBrick();

    Demo->BeginReplay();
    GameLogicForm->TheGame->SetReplaying(true);
    Brick = NewBrick();
    Board->SpriteBrickPerform(Brick);
    // Both commands of this position, rotation first; the third waits for its place.
    EXPECT_EQ(Demo->Position(), 2);
    EXPECT_EQ(Board->BrickFrame(), 1);
    EXPECT_EQ(Board->Model().Motion().PendingMoves, 1);
    EXPECT_FALSE(Board->Model().Motion().Dropping);
    GameLogicForm->TheGame->SetReplaying(false);
    Demo->EndReplay();
  });
}

TEST_F(DemoTest, ActionsOfTheNextBrickWaitForItAlthoughItStartsWhereTheLastOneWas) {
  // Dropping moves the brick down to a whole cell; the next brick may start exactly
  // there, and its commands must not go to the brick that was just dropped: neither in
  // a recording of this run, nor in one read from a file, which knows no bricks.
  const std::string File = Folder.File("Drop.DAT");
  for (bool FromFile : {false, true}) {
    InsideAGame([&] {
      Demo->SelectLastGame();
      Demo->StartRecording(gtSpeed, 0, true, 0);
      TSprite* Brick = NewBrickAt(-8);
      const int Left = Brick->Left();
      Demo->RecordAction(Left, -8, cmdDrop);
      Board->ReleaseBrick();
      NewBrickAt(0);
      Demo->RecordAction(Left, 0, cmdMoveRight);
      Demo->StopRecording();
      Board->ReleaseBrick();
      if (FromFile) {
        ReloadThroughFile(File);
      }

      Demo->BeginReplay();
      GameLogicForm->TheGame->SetReplaying(true);
      Brick = NewBrickAt(-8);
      Board->SpriteBrickPerform(Brick);
      EXPECT_TRUE(Board->Model().Motion().Dropping);
      EXPECT_EQ(Board->Model().Motion().PendingMoves, 0) << (FromFile ? "from the file" : "in memory");
      EXPECT_EQ(Demo->Position(), 1);
      Board->ReleaseBrick();
      Brick = NewBrickAt(0);
      Board->SpriteBrickPerform(Brick);
      EXPECT_EQ(Demo->Position(), 2);
      EXPECT_EQ(Board->Model().Motion().PendingMoves, 1);
      GameLogicForm->TheGame->SetReplaying(false);
      Demo->EndReplay();
    });
  }
}

TEST_F(DemoTest, TheRecorderKnowsWhichRecordingsTheDemoFileCannotHold) {
  // Two bricks, each given its commands in one frame at the place it starts; a replay
  // runs one frame of each, from memory and from a file of the demo layout. The
  // recorder says the file cannot hold a recording exactly where the file's replay
  // carries out other commands in those frames than the replay from memory.
  struct TAction {
    int Brick;  // 1 or 2, or 0 for a game event after the first brick
    int Top;
    uint8_t Command;
  };
  struct TCase {
    const char* Name;
    std::vector<TAction> Actions;
    bool Holds;
  };
  const TCase Cases[] = {
      {"one brick's commands at one place", {{1, 0, cmdRotate}, {1, 0, cmdMoveRight}}, true},
      {"a drop, then the next brick's command where it starts", {{1, -8, cmdDrop}, {2, 0, cmdMoveRight}}, true},
      {"a drop, then the next brick's command at the same place", {{1, 0, cmdDrop}, {2, 0, cmdMoveRight}}, true},
      {"a command after a drop in the same frame", {{1, 0, cmdDrop}, {1, 0, cmdMoveRight}}, false},
      {"the next brick's first command where the last one got its last", {{1, 0, cmdRotate}, {2, 0, cmdDrop}},
       false},
      {"the same with a game event between them", {{1, 0, cmdRotate}, {0, 0, cmdForceKind}, {2, 0, cmdDrop}}, true},
  };
  auto FirstTop = [](const TCase& C, int Brick) {
    for (const TAction& A : C.Actions)
      if (A.Brick == Brick) return A.Top;
    return 0;
  };
  const std::string File = Folder.File("Layout.DAT");
  for (const TCase& C : Cases) {
    bool Holds = false;
    std::vector<int> Positions[2];  // after each brick's frame: from memory, from the file
    InsideAGame([&] {
      Demo->SelectLastGame();
      Demo->StartRecording(gtSpeed, 0, true, 0);
      for (int Brick = 1; Brick <= 2; ++Brick) {
        const int Left = NewBrickAt(FirstTop(C, Brick))->Left();
        for (const TAction& A : C.Actions) {
          if (A.Brick == Brick) Demo->RecordAction(Left, A.Top, A.Command);
          if (A.Brick == 0 && Brick == 1) Demo->RecordEvent(A.Command, epAfterBrick);
        }
        Board->ReleaseBrick();
      }
      Demo->StopRecording();
      Holds = Demo->FileCanHoldSelected();
      for (bool FromFile : {false, true}) {
        Demo->SelectLastGame();
        if (FromFile) {
          ReloadThroughFile(File);
        }
        Demo->BeginReplay();
        GameLogicForm->TheGame->SetReplaying(true);
        for (int Brick = 1; Brick <= 2; ++Brick) {
          Board->SpriteBrickPerform(NewBrickAt(FirstTop(C, Brick)));
          Positions[FromFile].push_back(Demo->Position());
          Board->ReleaseBrick();
        }
        GameLogicForm->TheGame->SetReplaying(false);
        Demo->EndReplay();
      }
    });
    EXPECT_EQ(Holds, C.Holds) << C.Name;
    EXPECT_EQ(Positions[0] == Positions[1], C.Holds)
        << C.Name << ": from memory " << testing::PrintToString(Positions[0]) << ", from the file "
        << testing::PrintToString(Positions[1]);
  }
}

TEST_F(DemoTest, ReplayPlaysTheLastGameAgainWithoutSoundAndRestoresTheSettings) {
  UnreachableScores();
  PlayerSettings().Game.SoundEffectEnabled = true;
  PlayerSettings().Game.RotationDirectionClockwise = true;
  const TOutcome Played = PlayGame(gtSpeed, 3, 1, 30);
  EXPECT_TRUE(Rules->TheGame->GameOver());
  EXPECT_GT(Played.Score, 0);
  ASSERT_TRUE(Demo->HasLastGame());
  EXPECT_TRUE(Main->ReplayItem->Enabled());
  // The autoplayer gives several steps at one brick position at once.
  Demo->SelectLastGame();
  bool SharedPosition = false;
  for (int I = 1; I < Demo->ActionCount(); ++I)
    SharedPosition |= Demo->Action(I).BrickLeft == Demo->Action(I - 1).BrickLeft &&
                      Demo->Action(I).BrickTop == Demo->Action(I - 1).BrickTop;
  EXPECT_TRUE(SharedPosition);

  // The player's own settings differ from the recorded game's.
  PlayerSettings().Game.Speed = 0;
  PlayerSettings().Game.RotationDirectionClockwise = false;
  Rules->SelectLevel(1);
  Rules->SetGameType(gtClean);
  Headless().ClearSounds();
  bool SawReplaySettings = false;
  Rules->TheGame->OnInitGame = [this, &SawReplaySettings, Init = Rules->TheGame->OnInitGame](TObject* S) {
    SawReplaySettings = GameLogicForm->TheGame->Replaying() && PlayerSettings().Game.Speed == 1 && PlayerSettings().Game.RotationDirectionClockwise && !PlayerSettings().Game.SoundEffectEnabled &&
                        Rules->Level() == 3 && Rules->GameType() == gtSpeed;
    Init(S);
  };
  Seed = 12345;  // whatever the generator holds, the replay starts from the recorded seed
  Choose("Game/Replay");
  EXPECT_TRUE(SawReplaySettings);
  EXPECT_EQ(Outcome(), Played);
  EXPECT_EQ(Demo->Position(), Demo->ActionCount());
  EXPECT_TRUE(Headless().Sounds().empty());
  EXPECT_FALSE(GameLogicForm->TheGame->Replaying());
  EXPECT_EQ(PlayerSettings().Game.Speed, 0);
  EXPECT_FALSE(PlayerSettings().Game.RotationDirectionClockwise);
  EXPECT_TRUE(PlayerSettings().Game.SoundEffectEnabled);
  EXPECT_TRUE(SoundEnabled());
  EXPECT_EQ(Rules->Level(), 1);
  EXPECT_EQ(Rules->GameType(), gtClean);
  // The level mark shows the player's level again.
  EXPECT_EQ(Main->Plate->LevelMark->Left(), 24 + 30 * 1);

  // And once more: a replay is not consumed.
  Choose("Game/Replay");
  EXPECT_EQ(Outcome(), Played);
}

TEST_F(DemoTest, AGamePlayedWithoutLevelIncreaseReplaysWithoutItWhateverTheMarkSaysNow) {
  UnreachableScores();
  Main->DisablelevelincreaseMenuItem->SetChecked(true);
  std::vector<int> Levels;
  Rules->TheGame->OnInitRound = [this, &Levels, Init = Rules->TheGame->OnInitRound](TObject* S) {
    Levels.push_back(Rules->Level());
    Init(S);
  };
  const TOutcome Played = PlayGame(gtSpeed, 2, 1, 70);
  // Past the first round's 1000 points the game stayed at its level.
  ASSERT_GT(Played.Score, 1000);
  EXPECT_EQ(Rules->Level(), 2);
  Main->DisablelevelincreaseMenuItem->SetChecked(false);
  Levels.clear();
  Choose("Game/Replay");
  EXPECT_EQ(Outcome(), Played);
  for (int Level : Levels) EXPECT_EQ(Level, 2);
}

// Whatever happens during a game, "Replay" plays it again to the same end, from memory
// and through a file: after a high score, with brick codes typed, the level-increase
// mark switched, the Time clock running out or paused, Escape while paused or while rows clear,
// moves typed around a pause, Escape asked about and answered both ways, and with keys and
// codes typed during the replay itself.
TEST_F(DemoTest, ReplaysMatchWhateverHappenedDuringTheGame) {
  struct TCase {
    const char* What;
    uint8_t Type;
    int Level, Aimed;
    // Runs every 10 ms of the game, with the milliseconds since it began.
    std::function<void(uint32_t)> During;
  };
  bool Done = false;
  auto Once = [&Done](const std::function<bool()>& When, const std::function<void()>& Act) {
    if (!Done && When()) {
      Done = true;
      Act();
    }
  };
  auto Type = [](const char* Code) {
    for (const char* C = Code; *C; ++C) Headless().QueueKey(static_cast<uint16_t>(*C));
  };
  auto ZapShowing = [this] {
    for (TSprite* Zap : {Board->ZapSprite1, Board->ZapSprite2, Board->ZapSprite3, Board->ZapSprite4})
      if (Zap->Visible()) return true;
    return false;
  };
  const TCase Cases[] = {
      {"codes typed", gtSpeed, 0, 25,
       [&](uint32_t Ms) {
         // While bricks fall, while rows clear, and between bricks.
         if (Ms % 1500 == 0) Type(Ms % 3000 ? "WHB" : "QNU");
         if (ZapShowing()) Once([] { return true; }, [&] { Type("IFG"); });
       }},
      {"level increase switched during the game", gtSpeed, 0, 90,
       [&](uint32_t Ms) {
         if (Ms == 3000 || Ms == 9000) Main->DisablelevelincreaseMenuItemClick(nullptr);
       }},
      {"the Time clock runs out", gtTime, 2, 5, nullptr},
      {"a Time round paused by P and by leaving the window", gtTime, 1, 6,
       [&](uint32_t Ms) {
         if (Ms == 3000 || Ms == 18000 || Ms == 37000) Headless().QueueKey('P');
         if (Ms == 21000) QueueMainWindowFocus(Headless(), false);
         if (Ms == 36000) QueueMainWindowFocus(Headless(), true);
       }},
      {"Escape while paused", gtSpeed, 1, -1,
       [&](uint32_t Ms) {
         if (Ms == 6000) Headless().QueueKey('P');
         if (Ms == 7000) Headless().QueueKey(VK_ESCAPE);
       }},
      {"Escape while rows clear", gtClean, 0, -1,
       [&](uint32_t) { Once(ZapShowing, [] { Headless().QueueKey(VK_ESCAPE); }); }},
      {"moves typed just before and during a pause", gtSpeed, 1, 25,
       [&](uint32_t Ms) {
         if (Ms == 4000 || Ms == 9000) {
           Headless().QueueKey(VK_LEFT);
           Headless().QueueKey('P');
         }
         if (Ms == 4500 || Ms == 9500) {
           for (uint16_t Key : {uint16_t(VK_RIGHT), uint16_t(VK_UP), uint16_t(VK_DOWN)}) Headless().QueueKey(Key);
         }
         if (Ms == 5000 || Ms == 10000) Headless().QueueKey('P');
       }},
      {"Escape asked about, the game continued, then asked again and ended", gtSpeed, 1, -1,
       [&](uint32_t Ms) {
         if (Ms == 5000 || Ms == 8000) {
           PlayerSettings().Input.AskBeforeAbort = true;
           Headless().QueueAnswer(Ms == 5000 ? host::TMsgResult::No : host::TMsgResult::Yes);
           Headless().QueueKey(VK_ESCAPE);
         }
       }},
  };
  UnreachableScores();
  for (const TCase& C : Cases) {
    Done = false;
    PlayerSettings().Input.AskBeforeAbort = false;
    Main->DisablelevelincreaseMenuItem->SetChecked(false);
    const uint32_t Began = Backend().GetTickCount();
    const uintptr_t Watch = Backend().AddTimer(10, [&] {
      if (C.During && MainForm->Runs().InProgress() && !GameLogicForm->TheGame->Replaying()) C.During((Backend().GetTickCount() - Began) / 10 * 10);
    });
    const int BricksBefore = Board->Model().BrickCount();
    const TOutcome Played = PlayGame(C.Type, C.Level, 1, C.Aimed);
    const int Bricks = Board->Model().BrickCount() - BricksBefore;
    Backend().RemoveTimer(Watch);
    if (std::string(C.What).find("Escape") != std::string::npos) {
      EXPECT_TRUE(Played.Aborted) << C.What;
    }
    // The last game ended high, as a long game does: the replay still starts at 0.
    Rules->Player().SetScore(16260);
    // Keys and codes typed during the replay change nothing.
    const uintptr_t Keys = Backend().AddTimer(700, [&] {
      if (!GameLogicForm->TheGame->Replaying()) return;
      Type("XLK");
      Headless().QueueKey(VK_LEFT);
    });
    int ReplayBricks = Board->Model().BrickCount();
    Choose("Game/Replay");
    ReplayBricks = Board->Model().BrickCount() - ReplayBricks;
    Backend().RemoveTimer(Keys);
    EXPECT_EQ(Outcome(), Played) << C.What << " (from memory)";
    EXPECT_EQ(ReplayBricks, Bricks) << C.What;

    // Through a file, as the demonstration is played.
    Demo->SelectLastGame();
    const uint8_t HeaderType = Demo->HeaderGameType();
    const int HeaderLevel = Demo->HeaderStartLevel();
    const bool Clockwise = Demo->HeaderRotationClockwise();
    const uint8_t HeaderSpeed = Demo->HeaderSpeed();
    Demo->SaveActionsToFile(DemoFile());
    Demo->SelectDemo();
    Demo->StartRecording(HeaderType, HeaderLevel, Clockwise, HeaderSpeed);
    Demo->LoadActionsFromFile(DemoFile());
    Demo->CancelRecording();
    Demo->BeginReplay();
    Main->Runs().PlayRecording();
    EXPECT_EQ(Outcome(), Played) << C.What << " (from the file)";
    // Every action was carried out (an abort given to a falling brick ends the replay
    // on itself).
    const bool EndsOnAbort = Demo->Position() == Demo->ActionCount() - 1 && Demo->CurrentAction().Command == cmdAbort;
    EXPECT_TRUE(Demo->Position() == Demo->ActionCount() || EndsOnAbort) << C.What;
  }
}

TEST_F(DemoTest, AnAbortIsRecordedAndEndsTheReplayAtTheSamePlace) {
  UnreachableScores();
  Rules->SetGameType(gtSpeed);
  Rules->SelectLevel(2);
  Auto.GiveUpAfterBricks = -1;
  Auto.Start();
  // Escape in the middle of the game queues the abort command. A key that comes
  // while one brick settles and the next starts is dropped with the board's queue, so
  // it is pressed again until the game has ended.
  uintptr_t Presser = 0;
  At(40000, [&Presser] {
    Presser = Backend().AddTimer(150, [] { Headless().QueueKey(VK_ESCAPE); });
  });
  Choose("Game/New");
  Auto.Stop();
  Backend().RemoveTimer(Presser);
  const TOutcome Played = Outcome();
  ASSERT_TRUE(Played.Aborted);
  Demo->SelectLastGame();
  ASSERT_GT(Demo->ActionCount(), 1);
  EXPECT_EQ(Demo->Action(Demo->ActionCount() - 1).Command, cmdAbort);

  Choose("Game/Replay");
  EXPECT_EQ(Outcome(), Played);
  // The abort ends the brick's frame without moving past it.
  EXPECT_EQ(Demo->Position(), Demo->ActionCount() - 1);
}

TEST_F(DemoTest, ReplayAfterTheDemonstrationStillPlaysTheLastGame) {
  UnreachableScores();
  const TOutcome Played = PlayGame(gtSpeed, 1, 0, 20);
  // A demonstration without any input in between (only the seed).
  WriteFileBytes(DemoFile(), Le32(4711));
  Choose("Game/Demo");
  EXPECT_TRUE(Rules->TheGame->GameOver());
  EXPECT_EQ(DemoRecorder().GameSeed(), 4711u);
  Choose("Game/Replay");
  EXPECT_EQ(Outcome(), Played);
}

TEST_F(DemoTest, ADemonstrationWithoutActionsFallsThroughToItsEnd) {
  WriteFileBytes(DemoFile(), Le32(99));
  PlayerSettings().Game.Speed = 2;
  Rules->SelectLevel(0);
  int StartLevel = -1;
  Rules->TheGame->OnInitRound = [this, &StartLevel, Init = Rules->TheGame->OnInitRound](TObject* S) {
    if (StartLevel < 0) StartLevel = Rules->Level();
    Init(S);
  };
  Choose("Game/Demo");
  EXPECT_EQ(StartLevel, 4);
  EXPECT_TRUE(Rules->TheGame->GameOver());
  EXPECT_FALSE(Rules->TheGame->Aborted());
  EXPECT_EQ(PlayerSettings().Game.Speed, 2);
  EXPECT_EQ(Rules->Level(), 0);
  // The demonstration is not the player's game: Replay stays unavailable.
  EXPECT_FALSE(Main->ReplayItem->Enabled());
}

TEST_F(DemoTest, TheSameDemonstrationPlaysTheSameWayEveryTime) {
  // Record a game, save it as the demonstration, and play that twice.
  UnreachableScores();
  const TOutcome Played = PlayGame(gtSpeed, 4, 1, 25);
  Demo->SelectLastGame();
  Demo->SaveActions("DemoData");
  Choose("Game/Demo");
  const TOutcome First = Outcome();
  EXPECT_EQ(First, Played);
  Choose("Game/Demo");
  EXPECT_EQ(Outcome(), First);
}

TEST_F(DemoTest, NoDemoFileShowsTheFileErrorAndStartsNothing) {
  PlayerSettings().Game.Speed = 2;
  PlayerSettings().Game.RotationDirectionClockwise = false;
  Rules->SelectLevel(3);
  bool Played = false;
  Rules->TheGame->OnInitGame = [&Played](TObject*) { Played = true; };
  Headless().QueueMenu("Game/Demo");
  Headless().ProcessMessages();
  ASSERT_EQ(Headless().MessageBoxes().size(), 1u);
  EXPECT_EQ(Headless().MessageBoxes()[0].Text, "Cannot open file " + DemoFile());
  EXPECT_FALSE(Played);
  EXPECT_FALSE(MainForm->Runs().InProgress());
  EXPECT_FALSE(GameLogicForm->TheGame->Replaying());
  EXPECT_EQ(PlayerSettings().Game.Speed, 2);
  EXPECT_FALSE(PlayerSettings().Game.RotationDirectionClockwise);
  EXPECT_EQ(Rules->Level(), 3);
  EXPECT_TRUE(Main->DemoItem->Enabled());
}

TEST_F(DemoTest, AReplayThatEndsByAnExceptionStillRestoresTheSettings) {
  UnreachableScores();
  PlayGame(gtSpeed, 2, 1, 5);
  PlayerSettings().Game.Speed = 0;
  Rules->SelectLevel(1);
  PlayerSettings().Game.SoundEffectEnabled = true;
  Rules->TheGame->OnInitRound = [](TObject*) { throw Exception("broken round"); };
  Headless().QueueMenu("Game/Replay");
  Headless().ProcessMessages();
  ASSERT_EQ(Headless().MessageBoxes().size(), 1u);
  EXPECT_EQ(Headless().MessageBoxes()[0].Text, "broken round");
  EXPECT_FALSE(GameLogicForm->TheGame->Replaying());
  EXPECT_FALSE(MainForm->Runs().InProgress());
  EXPECT_FALSE(Demo->Replaying());
  EXPECT_EQ(PlayerSettings().Game.Speed, 0);
  EXPECT_EQ(Rules->Level(), 1);
  EXPECT_TRUE(PlayerSettings().Game.SoundEffectEnabled);
  EXPECT_TRUE(Main->ReplayItem->Enabled());
}

}  // namespace

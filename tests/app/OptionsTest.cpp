// The options dialog: what showing takes from the settings, what OK gives back, and
// that Cancel changes nothing, answered through the headless dialog queue.
#include <filesystem>

#include "AppFixture.h"
#include "InLanguage.h"
#include "ScreensFixture.h"
#include "app/PlayerSettings.h"
#include "app/AppState.h"
#include "app/Config.h"
#include "app/KeyBindings.h"
#include "app/OptionsF.h"
#include "game/GameState.h"
#include "game/Sounds.h"

namespace {

class OptionsTest : public AppTest {
 protected:
  std::unique_ptr<TOptionsForm> Form;
  // What the dialog showed, copied when the platform got it.
  std::optional<TDialogModel> Shown;

  void SetUp() override {
    AppTest::SetUp();
    Form = std::make_unique<TOptionsForm>(nullptr);
  }
  void TearDown() override {
    Form.reset();
    AppTest::TearDown();
  }
  // The next dialog: remember what it showed, let Change act as the user, answer Ok.
  void Answer(bool Ok, std::function<void(TDialogModel&)> Change = {}) {
    Headless.QueueDialog([this, Ok, Change](TDialogModel& Model) {
      Shown = Model;
      if (Change) Change(Model);
      return Ok;
    });
  }
  static bool Pressed(TDialogModel& M, const char* Name) { return M.Find(Name)->Checked; }
};

TEST_F(OptionsTest, TheDialogAsDesigned) {
  TDialogModel& M = Form->Model();
  EXPECT_EQ(M.Caption, "Options");
  EXPECT_EQ(M.ClientWidth, 244);
  EXPECT_EQ(M.ClientHeight, 300);
  ASSERT_EQ(M.Pages.size(), 4u);
  EXPECT_EQ(M.Pages[0].Caption, "Game");
  EXPECT_EQ(M.Pages[1].Caption, "Graphics");
  EXPECT_EQ(M.Pages[2].Caption, "Audio");
  EXPECT_EQ(M.Pages[3].Caption, "Keys");
  EXPECT_EQ(M.Find("GroupBox1")->Caption, "&Rotation direction");
  EXPECT_EQ(M.Find("SpeedFactorRadioGroup")->Caption, "&Nastiness");
  EXPECT_EQ(M.Find("SpeedFactorRadioGroup")->Items,
            (std::vector<std::string>{"&Normal", "T&urbo (for the fanatics)", "Too &fast (self torture!)"}));
  EXPECT_EQ(M.Find("cbShowGridLines")->Caption, "Show grid &lines");
  EXPECT_EQ(M.Find("cbSoundEffectEnabled")->Caption, "Sound &effects");
  EXPECT_TRUE(M.Find("cbShowLandingSpot")->Visible);
  EXPECT_FALSE(M.Find("cbMIDIMusicEnabled")->Visible);
  EXPECT_FALSE(M.Find("GroupBox3")->Visible);
  // Both rotation buttons carry an arrow, and they differ.
  const TBitmap& Ccw = M.Find("CounterClockwiseButton")->Glyph;
  const TBitmap& Cw = M.Find("ClockwiseButton")->Glyph;
  ASSERT_FALSE(Ccw.Empty());
  ASSERT_EQ(Ccw.Width(), Cw.Width());
  int Different = 0;
  for (int Y = 0; Y < Cw.Height(); ++Y)
    for (int X = 0; X < Cw.Width(); ++X) Different += Cw.Pixel(X, Y) != Ccw.Pixel(X, Y);
  EXPECT_GT(Different, 10);
  // The rotation buttons lie inside their group box, so the platform groups them.
  const TRect Box = M.Find("GroupBox1")->Bounds;
  const TRect Button = M.Find("ClockwiseButton")->Bounds;
  EXPECT_TRUE(Box.Contains({Button.Left, Button.Top}) && Box.Contains({Button.Right - 1, Button.Bottom - 1}));
}

// The same choices made in English and in German: the dialog speaks German, and the
// settings file comes out byte for byte the same.
TEST_F(OptionsTest, InGermanTheDialogSpeaksGermanAndTheSettingsFileStaysTheSame) {
  auto Choose = [this] {
    Answer(true, [this](TDialogModel& M) {
      M.Find("SpeedFactorRadioGroup")->ItemIndex = 2;
      M.Find("cbShowLandingSpot")->Checked = true;
      // Drop gets X, which steers nothing; Left, which moves left, is refused.
      Form->ChooseKey(*M.Find(TOptionsForm::KeyEntryName(TBoardAction::Drop, 2)), 'X');
      Form->ChooseKey(*M.Find(TOptionsForm::KeyEntryName(TBoardAction::Drop, 1)), VK_LEFT);
    });
    EXPECT_TRUE(Form->ShowModal());
    SaveSettings(PlayerSettings());
  };
  Choose();
  EXPECT_EQ(Form->Control("KeysMessage").Caption, "Refused: Left is already used for Move left.");
  const std::string English = ReadFileBytes(SettingsFile());

  std::filesystem::remove(SettingsFile());
  PlayerSettings() = LoadSettings();
  {
    TInLanguage German("de");
    Form = std::make_unique<TOptionsForm>(nullptr);
    Choose();
  }
  ASSERT_TRUE(Shown);
  EXPECT_EQ(Shown->Caption, "Einstellungen");
  EXPECT_EQ(Shown->Pages[0].Caption, "Spiel");
  EXPECT_EQ(Shown->Pages[3].Caption, "Tasten");
  EXPECT_EQ(Shown->Find("SpeedFactorRadioGroup")->Caption, "&Gemeinheit");
  EXPECT_EQ(Shown->Find("KeyLabelMoveLeft")->Caption, "Nach links");
  EXPECT_EQ(Shown->Find(TOptionsForm::KeyEntryName(TBoardAction::MoveLeft, 0))->KeyText, "Links");
  EXPECT_EQ(Form->Control("KeysMessage").Caption, "Abgelehnt: Links ist schon mit „Nach links“ belegt.");
  EXPECT_EQ(Shown->OkCaption, "OK");
  EXPECT_EQ(Shown->CancelCaption, "Abbrechen");
  EXPECT_EQ(ReadFileBytes(SettingsFile()), English);
  // English again once the language is gone.
  EXPECT_EQ(KeyName(VK_LEFT), "Left");
}

TEST_F(OptionsTest, ShowingTakesTheSettings) {
  PlayerSettings().Game.RotationDirectionClockwise = false;
  PlayerSettings().Game.Speed = 7;  // above the last choice
  PlayerSettings().Game.ShowGridLines = true;
  PlayerSettings().Game.SoundEffectEnabled = false;
  PlayerSettings().GameMusicNo = 3;
  Answer(false);
  EXPECT_FALSE(Form->ShowModal());
  ASSERT_TRUE(Shown);
  EXPECT_TRUE(Pressed(*Shown, "CounterClockwiseButton"));
  EXPECT_FALSE(Pressed(*Shown, "ClockwiseButton"));
  EXPECT_EQ(Shown->Find("SpeedFactorRadioGroup")->ItemIndex, 2);
  EXPECT_TRUE(Pressed(*Shown, "cbShowGridLines"));
  EXPECT_FALSE(Pressed(*Shown, "cbSoundEffectEnabled"));
  EXPECT_EQ(Shown->Find("DropDownList_GameMusicName")->ItemIndex, -1);
  // Cancel kept the speed as it was read.
  EXPECT_EQ(PlayerSettings().Game.Speed, 7);
  ASSERT_EQ(Headless.Dialogs().size(), 1u);
  EXPECT_EQ(Headless.Dialogs()[0].Name, "OptionsForm");
  EXPECT_FALSE(Headless.Dialogs()[0].Accepted);
}

TEST_F(OptionsTest, OkGivesTheChoicesBackAndAppliesThem) {
  Answer(true, [](TDialogModel& M) {
    M.Find("ClockwiseButton")->Checked = false;
    M.Find("CounterClockwiseButton")->Checked = true;
    M.Find("SpeedFactorRadioGroup")->ItemIndex = 1;
    M.Find("cbShowGridLines")->Checked = true;
    M.Find("cbSoundEffectEnabled")->Checked = false;
  });
  EXPECT_TRUE(Form->ShowModal());
  EXPECT_FALSE(PlayerSettings().Game.RotationDirectionClockwise);
  EXPECT_EQ(PlayerSettings().Game.Speed, 1);
  EXPECT_TRUE(PlayerSettings().Game.ShowGridLines);
  EXPECT_FALSE(PlayerSettings().Game.SoundEffectEnabled);
  EXPECT_FALSE(SoundEnabled());  // the sound follows at once
  // The music list has no entries, so OK stores "none".
  EXPECT_EQ(PlayerSettings().GameMusicNo, -1);

  // Sound back on: heard again at once.
  Answer(true, [](TDialogModel& M) { M.Find("cbSoundEffectEnabled")->Checked = true; });
  Form->ShowModal();
  EXPECT_TRUE(SoundEnabled());
  PlayRotateSound();
  EXPECT_EQ(Headless.Sounds(), std::vector<std::string>{"Flip"});
}

TEST_F(OptionsTest, CancelKeepsEverythingAndTheNextShowingShowsTheSettings) {
  PlayerSettings().Game.RotationDirectionClockwise = false;
  // The player presses the clockwise button, then cancels.
  Answer(false, [](TDialogModel& M) {
    M.Find("ClockwiseButton")->Checked = true;
    M.Find("CounterClockwiseButton")->Checked = false;
    M.Find("cbShowGridLines")->Checked = true;
  });
  EXPECT_FALSE(Form->ShowModal());
  EXPECT_FALSE(PlayerSettings().Game.RotationDirectionClockwise);
  EXPECT_FALSE(PlayerSettings().Game.ShowGridLines);
  Answer(false);
  Form->ShowModal();
  ASSERT_TRUE(Shown);
  EXPECT_TRUE(Pressed(*Shown, "CounterClockwiseButton"));
  EXPECT_FALSE(Pressed(*Shown, "ClockwiseButton"));
}

// The keys page refuses a key the menus need to a command that would take it from them
// (Pause on Enter would stop Enter starting a game), and says why; the commands that
// act only on the board may have it.
TEST_F(OptionsTest, TheKeysPageRefusesKeysTheMenusNeedToCommandsThatActEverywhere) {
  Form->FormShow(Form.get());
  const auto Entry = [this](TBoardAction Action, int Slot) -> TDialogControl& {
    return Form->Control(TOptionsForm::KeyEntryName(Action, Slot));
  };
  // The screen keys freed from their commands first, as a player would.
  for (const auto& [Action, Slot] : {std::pair{TBoardAction::Rotate, 0}, {TBoardAction::Rotate, 1},
                                      {TBoardAction::Rotate, 2}, {TBoardAction::Drop, 0}, {TBoardAction::Abort, 0}})
    Form->ChooseKey(Entry(Action, Slot), 0);
  for (int A = 0; A < BoardActionCount; ++A) {
    const auto Action = static_cast<TBoardAction>(A);
    const bool Refused =
        Action == TBoardAction::MoveLeft || Action == TBoardAction::MoveRight || Action == TBoardAction::Pause;
    for (const int Key : {VK_RETURN, VK_SPACE, VK_ESCAPE, VK_UP, VK_DOWN}) {
      SCOPED_TRACE(ActionCaption(Action) + " " + KeyName(static_cast<uint16_t>(Key)));
      TDialogControl& Second = Entry(Action, 1);
      Form->ChooseKey(Second, Key);
      const std::string Said = Form->Control("KeysMessage").Caption;
      if (Refused) {
        EXPECT_EQ(Second.Key, 0);
        EXPECT_EQ(Said, "Refused: the menus need " + KeyName(static_cast<uint16_t>(Key)) +
                            "; only Rotate, Drop or Abort may have it.");
      } else {
        EXPECT_EQ(Second.Key, Key);
        EXPECT_EQ(Said, KeyName(static_cast<uint16_t>(Key)) + " taken.");
        Form->ChooseKey(Second, 0);
      }
    }
  }
}

}  // namespace

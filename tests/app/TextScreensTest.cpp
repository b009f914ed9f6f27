// The text screens: the top-score table, the credits, the round messages and the name
// entry, lent into the main window or the board and handed back.
#include <filesystem>

#include "AutoPlayer.h"
#include "InLanguage.h"
#include "ScreensFixture.h"
#include "app/PlayerSettings.h"
#include "app/AppState.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "app/Typer.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreList.h"
#include "support/SkipAndEscape.h"
#include "support/Translation.h"

namespace {

using TEntries = std::vector<std::pair<std::string, int>>;

TEntries Defaults() {
  TEntries E;
  for (int S = 10000; S >= 1000; S -= 1000) E.push_back({"ZKR", S});
  return E;
}

class TextScreensTest : public ScreensTest {
 protected:
  // What the screen's typewriter had typed when it was last looked at.
  std::vector<std::string> Typed;
  void NoteTyped() {
    if (Show->Typer()) Typed = Show->Typer()->Lines();
  }

  // Runs a main-window entry (a menu item) until its screen has closed again.
  void Choose(const std::string& Item) {
    Headless().QueueMenu(Item);
    Headless().ProcessMessages();
  }

  // The table's column edges, as the screen measures them.
  struct TColumns {
    int NameX, NameW, ScoreX, RowHeight;
  };
  TColumns Columns() const {
    TCanvas Measure(&Show->ShowPanel->Picture().Bitmap());
    Measure.Font = Show->SmallFont->Font;
    const int NameX = 17 + Measure.TextWidth("10") + 17;
    const int NameW = Measure.TextWidth("MMM");
    return {NameX, NameW, NameX + NameW + 15, Measure.TextHeight("Tjeck") + 5};
  }

  // Whether Picture differs from Before anywhere in R.
  static bool InkIn(const TBitmap& Picture, const TBitmap& Before, const TRect& R) {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (Picture.Pixel(X, Y) != Before.Pixel(X, Y)) return true;
    return false;
  }

  // When the last game of EnterScore began, and when its keys were pressed.
  uint32_t GameStartTick = 0, KeysAt = 0;

  // The entry screen for Score, with Keys pressed once the name box shows (and Escape
  // on the table that may follow). Answers how often the table was shown.
  int EnterScore(int Score, const std::function<void()>& Keys) {
    Rules->Player().SetScore(Score);
    int Tables = 0;
    TNotifyEvent Entry = Show->OnTopScoresEntry;
    Show->OnTopScoresEntry = [&, Entry](TObject* Sender) {
      ++Tables;
      At(3000, [] { Headless().QueueKey(VK_ESCAPE); });
      Entry(Sender);
    };
    bool Pressed = false;
    const uintptr_t Watch = Backend().AddTimer(10, [&] {
      if (Pressed || !Show->NameEdit->Visible()) return;
      Pressed = true;
      NoteTyped();
      EXPECT_TRUE(Show->NameEdit->Focused());
      EXPECT_TRUE(Main->KeyPreview);
      EXPECT_EQ(Show->NameEdit->SelStart(), 0);
      EXPECT_EQ(Show->NameEdit->SelLength(), static_cast<int>(Show->NameEdit->Text().size()));
      KeysAt = Headless().GetTickCount();
      Keys();
    });
    TGameResult Result;
    Result.Score = Score;
    Result.GameStartTick = Headless().GetTickCount() - 42000;  // a game of 42 seconds
    GameStartTick = Result.GameStartTick;
    Show->EnterTopScore(Result);
    Backend().RemoveTimer(Watch);
    Show->OnTopScoresEntry = Entry;
    return Tables;
  }
};

TEST_F(TextScreensTest, PlacesAreSharedByEqualScoresAndEmptyRowsCountOn) {
  const struct {
    TEntries Entries;
    std::vector<std::string> Places;
  } Cases[] = {
      {{}, {"#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10"}},
      {{{"A", 10000}, {"B", 9000}, {"C", 9000}, {"D", 8000}},
       {"#1", "#2", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9"}},
      {{{"A", 300}, {"B", 200}, {"C", 100}}, {"#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10"}},
      {{{"A", 5}, {"B", 5}, {"C", 5}}, {"#1", "#1", "#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8"}},
      {Defaults(), {"#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10"}},
  };
  for (const auto& C : Cases) {
    TScoreList List;
    for (const auto& [Name, Score] : C.Entries) {
      auto Item = std::make_unique<TScoreListItem>();
      Item->SetName(Name);
      Item->SetScore(Score);
      List.InsertScore(std::move(Item));
    }
    const std::vector<TScoreRow> Rows = ScoreTableRows(List);
    ASSERT_EQ(Rows.size(), 10u);
    for (size_t I = 0; I < Rows.size(); ++I) {
      EXPECT_EQ(Rows[I].Place, C.Places[I]) << C.Entries.size() << " entries, row " << I;
      if (I < C.Entries.size()) {
        EXPECT_EQ(Rows[I].Name, List.Items(static_cast<int>(I)).Name());
        EXPECT_EQ(Rows[I].Score, std::to_string(C.Entries[I].second));
      } else {
        EXPECT_EQ(Rows[I].Name, "  -  -  -");
        EXPECT_EQ(Rows[I].Score, "");
      }
    }
  }
}

TEST_F(TextScreensTest, TheTopScoresShowTheDefaultsUntilEscapeAndLeaveThemInAFile) {
  const TBitmap Own = Show->ShowPanel->Picture().Bitmap();
  bool Checked = false;
  At(5000, [&] {
    Checked = true;
    NoteTyped();
    EXPECT_TRUE(MainForm->Runs().TextScreenShown());
    EXPECT_EQ(Show->Headline(), "TopScores");
    EXPECT_EQ(Show->ShowPanel->Parent(), Main->FramePanel());
    EXPECT_EQ(Show->ShowPanel->Left(), 16);
    EXPECT_EQ(Show->ShowPanel->Top(), 80);
    EXPECT_TRUE(Show->ShowPanel->Showing());
    ASSERT_EQ(Main->ScoreList->Count(), 10);
    EXPECT_EQ(Main->ScoreList->Items(0).Name(), "ZKR");
    EXPECT_EQ(Main->ScoreList->Items(9).Score(), 1000);
    // The other entries stay available while it is up (each closes it first).
    EXPECT_TRUE(Main->ShowTopscoresItem->Enabled());
    EXPECT_TRUE(Main->ShowCreditsItem->Enabled());
    EXPECT_TRUE(Main->ShowOptionsItem->Enabled());
    Headless().QueueKey(VK_ESCAPE);
  });
  Choose("Game/Show Topscores");
  EXPECT_TRUE(Checked);
  EXPECT_EQ(Typed, (std::vector<std::string>{"TopScores", ""}));
  EXPECT_FALSE(MainForm->Runs().TextScreenShown());
  EXPECT_FALSE(Show->ShowPanel->Visible());
  EXPECT_TRUE(Main->ShowTopscoresItem->Enabled());
  EXPECT_TRUE(Main->TintleTimer->Enabled());
  // The panel has its own picture back, without the table.
  EXPECT_EQ(Show->ShowPanel->Picture().Bitmap().Width(), Own.Width());
  EXPECT_FALSE(InkIn(Show->ShowPanel->Picture().Bitmap(), Own, {0, 0, 160, 320}));
  EXPECT_EQ(std::filesystem::file_size(ScoreFile()), 5200u);
}

TEST_F(TextScreensTest, RowsCome150MsApartUntilAClickBringsTheRestAtOnce) {
  WriteFileBytes(ScoreFile(), ScoreFileBytes(Defaults()));
  for (bool Click : {false, true}) {
    const TBitmap Own = Show->ShowPanel->Picture().Bitmap();
    const TColumns C = Columns();
    std::vector<uint32_t> RowTimes;
    const uintptr_t Watch = Backend().AddTimer(1, [&] {
      while (Show->ScreenShown() && RowTimes.size() < 10) {
        const int Y = 70 + static_cast<int>(RowTimes.size()) * C.RowHeight;
        if (!InkIn(Show->ShowPanel->Picture().Bitmap(), Own, {17, Y, C.NameX - 2, Y + C.RowHeight - 5})) return;
        RowTimes.push_back(Headless().GetTickCount());
        // A click on the panel once the third row is there.
        if (Click && RowTimes.size() == 3) Headless().QueueClick(16 + 80, 80 + 300);
        if (RowTimes.size() == 10) Headless().QueueKey(VK_ESCAPE);
      }
    });
    Choose("Game/Show Topscores");
    Backend().RemoveTimer(Watch);
    ASSERT_EQ(RowTimes.size(), 10u) << (Click ? "with" : "without") << " a click";
    // With the click, the row whose pause was running comes after it, and the rest
    // with it. (The first row is only seen together with the second: nothing looks
    // between its drawing and the pause after it.)
    for (size_t I = 2; I < RowTimes.size(); ++I) {
      if (Click && I >= 4)
        EXPECT_LE(RowTimes[I] - RowTimes[3], 1u) << "row " << I;
      else
        EXPECT_NEAR(RowTimes[I] - RowTimes[I - 1], 150, 1) << "row " << I;
    }
  }
}

TEST_F(TextScreensTest, ALongNameIsCutAtItsColumnOnScreenButStoredWhole) {
  const std::string Long = "WWWWWWWWWWWW";
  WriteFileBytes(ScoreFile(), ScoreFileBytes({{Long, 5000}, {"AB", 100}}));
  const TBitmap Own = Show->ShowPanel->Picture().Bitmap();
  TBitmap During;
  At(5000, [&] {
    During = Show->ShowPanel->Picture().Bitmap();
    Headless().QueueKey(VK_ESCAPE);
  });
  Choose("Game/Show Topscores");
  const TColumns C = Columns();
  // The name fills its column and stops at its edge; the gap before the score stays
  // clear, and the short name of the next row is there.
  EXPECT_TRUE(InkIn(During, Own, {C.NameX, 70, C.NameX + C.NameW, 70 + C.RowHeight}));
  EXPECT_FALSE(InkIn(During, Own, {C.NameX + C.NameW, 70, C.ScoreX, 70 + C.RowHeight}));
  EXPECT_TRUE(InkIn(During, Own, {C.ScoreX, 70, 160, 70 + C.RowHeight}));
  EXPECT_TRUE(InkIn(During, Own, {C.NameX, 70 + C.RowHeight, C.NameX + C.NameW, 70 + 2 * C.RowHeight}));
  EXPECT_EQ(Main->ScoreList->Items(0).Name(), Long);
}

TEST_F(TextScreensTest, TheNameEntryStoresWhatEnterOrSpaceConfirmAndEscapeStoresNothing) {
  const struct {
    const char* What;
    std::function<void()> Keys;
    bool Stored;
    std::string Name;
  } Cases[] = {
      {"Enter", [] { Headless().QueueKey(VK_RETURN); }, true, "XXX"},
      {"Space", [] { Headless().QueueKey(VK_SPACE); }, true, "XXX"},
      {"typed", [] {
         for (const char* C : {"J", "o", "e", "y"}) {
           Headless().QueueKey(static_cast<uint16_t>(std::toupper(C[0])));
           Headless().QueueChar(C);
         }
         Headless().QueueKey(VK_RETURN);
       }, true, "Joe"},
      {"Escape", [] { Headless().QueueKey(VK_ESCAPE); }, false, ""},
  };
  for (const auto& C : Cases) {
    WriteFileBytes(ScoreFile(), ScoreFileBytes(Defaults()));
    Show->NameEdit->SetText("XXX");
    Typed.clear();
    const int Tables = EnterScore(7500, C.Keys);
    EXPECT_EQ(Typed, (std::vector<std::string>{"Oh la'la'", "", "You've beaten", "the 4. place", "on the list!", "",
                                                "Please, what's", "your name?"}))
        << C.What;
    EXPECT_FALSE(Show->NameEdit->Visible()) << C.What;
    EXPECT_FALSE(Main->KeyPreview) << C.What;
    EXPECT_FALSE(Show->ScreenShown()) << C.What;
    // The table shows the new name in its place, and only then.
    EXPECT_EQ(Tables, C.Stored ? 1 : 0) << C.What;
    const std::string File = ReadFileBytes(ScoreFile());
    ASSERT_EQ(File.size(), 5200u) << C.What;
    TScoreListItem::TRecord Record;
    std::copy_n(File.begin() + 3 * 520, 520, Record.begin());
    const TScoreListItem Fourth(Record);
    if (C.Stored) {
      EXPECT_EQ(Fourth.Name(), C.Name) << C.What;
      EXPECT_EQ(Fourth.Score(), 7500) << C.What;
      EXPECT_EQ(Fourth.Date(), "05/03/26") << C.What;
      // The seconds from the game's start to the name's confirmation.
      EXPECT_NEAR(Fourth.Seconds(), (KeysAt - GameStartTick) / 1000.0, 1) << C.What;
      EXPECT_GE(Fourth.Seconds(), 42) << C.What;
    } else {
      EXPECT_EQ(Fourth.Score(), 7000) << C.What;
    }
  }
  // The box offers the last name typed the next time.
  EXPECT_EQ(Show->NameEdit->Text(), "XXX");
}

// A player whose desktop speaks German, French or Spanish reads the entry screen in
// that language; the screen keeps its name, and the entry goes into the file as in
// English.
TEST_F(TextScreensTest, TheNameEntryInAnotherLanguageIsTypedInItAndStoredAsInEnglish) {
  const struct {
    const char* Language;
    std::vector<std::string> Lines;
  } Cases[] = {
      {"de", {"Oh là là!", "", "Du hast den", "4. Platz der", "Liste erobert!", "", "Verrätst du", "deinen Namen?"}},
      {"fr", {"Bravo\u00a0!", "", "Tu décroches", "la place n°4", "du palmarès\u00a0!", "", "Dis-moi, quel",
              "est ton nom\u00a0?"}},
      {"es", {"¡Bravo!", "", "¡Has logrado", "el puesto 4", "de la lista!", "", "Dime, ¿cómo", "te llamas?"}},
  };
  for (const auto& C : Cases) {
    WriteFileBytes(ScoreFile(), ScoreFileBytes(Defaults()));
    Show->NameEdit->SetText("Ann");
    Typed.clear();
    std::string Headline;
    {
      TInLanguage Language(C.Language);
      EnterScore(7500, [&] {
        Headline = Show->Headline();
        Headless().QueueKey(VK_RETURN);
      });
    }
    EXPECT_EQ(Typed, C.Lines) << C.Language;
    EXPECT_EQ(Headline, "Oh la'la'") << C.Language;
    const std::string File = ReadFileBytes(ScoreFile());
    ASSERT_EQ(File.size(), 5200u) << C.Language;
    TScoreListItem::TRecord Record;
    std::copy_n(File.begin() + 3 * 520, 520, Record.begin());
    const TScoreListItem Fourth(Record);
    EXPECT_EQ(Fourth.Name(), "Ann") << C.Language;
    EXPECT_EQ(Fourth.Score(), 7500) << C.Language;
    EXPECT_EQ(Fourth.Date(), "05/03/26") << C.Language;
  }
}

// Every line the text screens type, headlines and the table's headers included, lies
// inside the panel in every language the game speaks: a translation that is too long
// for its place fails here.
TEST_F(TextScreensTest, EveryTextScreenFitsItsPanelInEveryLanguage) {
  Rules->ResetBoard();
  Board->GamePanel->Wiper().WipeType = wtNone;
  Board->GamePanel->Show();
  Headless().ProcessMessages();
  const TPoint OnPanel{16 + 80, 80 + 150};
  const struct {
    const char* Name;
    std::function<void()> Screen;
  } Screens[] = {
      {"credits", [&] {
         At(3000, [&] { Headless().QueueClick(OnPanel.X, OnPanel.Y); });
         At(30000, [&] { Headless().QueueClick(OnPanel.X, OnPanel.Y); });
         Show->ShowCredits();
       }},
      {"clean round", [&] { Show->ShowCleanRoundText(); }},
      {"time round", [&] { Show->ShowTimeRoundText(); }},
      {"top scores", [&] {
         At(5000, [] { Headless().QueueKey(VK_ESCAPE); });
         Show->ShowTopScores();
       }},
      {"name entry", [&] {
         WriteFileBytes(ScoreFile(), ScoreFileBytes(Defaults()));
         // The tenth place: the longest place number.
         EnterScore(1500, [] { Headless().QueueKey(VK_ESCAPE); });
       }},
  };
  for (const char* Language : {"en", "de", "fr", "es"}) {
    TInLanguage Speaking(Language);
    // The score table's headers: the name's ends before the score's column, the score's
    // inside the panel.
    TCanvas Measure(&Show->ShowPanel->Picture().Bitmap());
    Measure.Font = Show->SmallFont->Font;
    const TColumns Table = Columns();
    EXPECT_LT(Table.NameX + Measure.TextWidth(_("Name")), Table.ScoreX) << Language;
    EXPECT_LE(Table.ScoreX + Measure.TextWidth(_("Score")), Show->ShowPanel->Width()) << Language;
    for (const auto& S : Screens) {
      std::vector<std::string> Lines;
      std::vector<TTyper::TExtent> Extents;
      const uintptr_t Watch = Backend().AddTimer(50, [&] {
        if (!Show->Typer()) return;
        Lines = Show->Typer()->Lines();
        Extents = Show->Typer()->Extents();
      });
      S.Screen();
      Backend().RemoveTimer(Watch);
      ASSERT_EQ(Lines.size(), Extents.size());
      EXPECT_FALSE(Lines.empty()) << Language << ", " << S.Name;
      for (size_t I = 0; I < Lines.size(); ++I) {
        // The characters' cells lie inside the panel (their ink keeps two pixels from its
        // frame, which FrameMarginsTest measures).
        EXPECT_GE(Extents[I].Left, 0) << Language << ", " << S.Name << ": \"" << Lines[I] << "\"";
        EXPECT_LE(Extents[I].Right, Show->ShowPanel->Width())
            << Language << ", " << S.Name << ": \"" << Lines[I] << "\"";
      }
    }
  }
}

TEST_F(TextScreensTest, AtTheEndOfAGameEscapeEndsThePauseOrLeavesTheNameEntryAndEnterKeepsTheName) {
  // Every game earns a place on this list.
  TEntries Low;
  for (int K = 10; K >= 1; --K) Low.push_back({"LOW", K});
  const struct {
    const char* What;
    uint16_t PauseKey;  // pressed during the "Game Over" pause, or 0
    uint16_t BoxKey;    // pressed in the name box
    bool Stored;
  } Cases[] = {
      {"Escape during the pause, Enter in the box", VK_ESCAPE, VK_RETURN, true},
      {"Escape in the box", 0, VK_ESCAPE, false},
      {"Enter in the box", 0, VK_RETURN, true},
  };
  // The same whether or not a text screen has been shown before in the run: Escape
  // during the pause never costs the player the entry.
  Headless().SetIdleLimit(10 * 60 * 1000);
  for (const auto& C : Cases) {
    WriteFileBytes(ScoreFile(), ScoreFileBytes(Low));
    bool PauseKeyPressed = false, BoxKeyPressed = false;
    uint32_t PauseKeyAt = 0, OpenedAt = 0;
    int Tables = 0;
    const uintptr_t Watch = Backend().AddTimer(10, [&] {
      if (Show->Headline() == "TopScores" && Tables == 0) {
        // The table after a new entry: Enter hurries its rows, and leaves it once
        // they are all there.
        ++Tables;
        At(2000, [] { Headless().QueueKey(VK_RETURN); });
        At(6000, [] { Headless().QueueKey(VK_RETURN); });
      }
      if (C.PauseKey && !PauseKeyPressed && Board->GameOverLabel->Visible()) {
        PauseKeyPressed = true;
        PauseKeyAt = Backend().GetTickCount();
        // The board still lies under the screen, as it ended.
        EXPECT_TRUE(Main->BoardVisible()) << C.What;
        Headless().QueueKey(C.PauseKey);
      }
      if (!OpenedAt && Show->Headline() == "Oh la'la'") OpenedAt = Backend().GetTickCount();
      if (!BoxKeyPressed && Show->NameEdit->Visible()) {
        BoxKeyPressed = true;
        Headless().QueueKey(C.BoxKey);
      }
    });
    TAutoPlayer Auto;
    Auto.GiveUpAfterBricks = 3;
    Rules->SelectLevel(4);
    Auto.Start();
    Headless().QueueMenu("Game/New");
    Headless().ProcessMessages();
    Auto.Stop();
    Backend().RemoveTimer(Watch);
    EXPECT_TRUE(Rules->TheGame->GameOver()) << C.What;
    EXPECT_FALSE(MainForm->Runs().InProgress()) << C.What;
    EXPECT_TRUE(BoxKeyPressed) << C.What << ": the name is always asked for";
    if (C.PauseKey) {
      EXPECT_LT(OpenedAt - PauseKeyAt, 1500u) << C.What << ": the pause ends at the key";
    }
    EXPECT_EQ(Tables, C.Stored ? 1 : 0) << C.What;
    const std::string File = ReadFileBytes(ScoreFile());
    if (C.Stored) {
      EXPECT_EQ(File.substr(1, 3), "XXX") << C.What;
    } else {
      EXPECT_EQ(File, ScoreFileBytes(Low)) << C.What;
    }
  }
}

TEST_F(TextScreensTest, ACleanGameShowsItsMessageOverTheBoardBetweenRounds) {
  UnreachableScores();
  std::vector<std::string> Headlines;
  const uintptr_t Watch = Backend().AddTimer(20, [&] {
    if (!Show->ScreenShown() || (!Headlines.empty() && Headlines.back() == Show->Headline())) return;
    Headlines.push_back(Show->Headline());
    EXPECT_EQ(Show->ShowPanel->Parent(), Board->GamePanel);
    EXPECT_TRUE(MainForm->Runs().InProgress());
  });
  int Rounds = 0;
  Rules->TheGame->OnRoundCompleted = [&Rounds, Done = Rules->TheGame->OnRoundCompleted](TObject* S) {
    ++Rounds;
    Done(S);
  };
  TAutoPlayer Auto;
  Auto.GiveUpAfterBricks = 80;
  Rules->SetGameType(gtClean);
  Rules->SelectLevel(0);
  PlayerSettings().Game.Speed = 0;
  Auto.Start();
  Headless().QueueMenu("Game/New");
  Headless().ProcessMessages();
  Auto.Stop();
  Backend().RemoveTimer(Watch);
  ASSERT_GE(Rounds, 1);
  EXPECT_EQ(Headlines, std::vector<std::string>(Rounds, "Cleaned"));
  EXPECT_FALSE(Show->ShowPanel->Visible());
}

TEST_F(TextScreensTest, NoEntryScreenForAScoreThatEarnsNoPlace) {
  WriteFileBytes(ScoreFile(), ScoreFileBytes(Defaults()));
  for (int Score : {0, 999}) {
    const uint32_t Start = Headless().GetTickCount();
    bool Asked = false;
    EXPECT_EQ(EnterScore(Score, [&] { Asked = true; }), 0);
    EXPECT_FALSE(Asked) << Score;
    EXPECT_EQ(Headless().GetTickCount(), Start) << Score;
    EXPECT_EQ(ReadFileBytes(ScoreFile()), ScoreFileBytes(Defaults())) << Score;
  }
}

TEST_F(TextScreensTest, RoundMessagesAreTypedOverTheBoardAndGoAfterThreeSeconds) {
  Rules->ResetBoard();
  Board->GamePanel->Wiper().WipeType = wtNone;
  Board->GamePanel->Show();
  Headless().ProcessMessages();
  const TBitmap BoardPicture = Board->GamePanel->Picture().Bitmap();
  const TBitmap Own = Show->ShowPanel->Picture().Bitmap();
  const struct {
    std::function<void()> Screen;
    std::vector<std::string> Lines;
  } Cases[] = {
      {[this] { Show->ShowCleanRoundText(); }, {"Cleaned", "", "", "Can you do the", "next one too?"}},
      {[this] { Show->ShowTimeRoundText(); }, {"Puh...", "", "", "Are you", "fast enough", "to continue?"}},
  };
  for (const auto& C : Cases) {
    bool Checked = false;
    const uintptr_t Watch = Backend().AddTimer(50, [&] {
      if (!Show->ScreenShown()) return;
      NoteTyped();
      if (Checked) return;
      Checked = true;
      EXPECT_EQ(Show->ShowPanel->Parent(), Board->GamePanel);
      EXPECT_EQ(Show->ShowPanel->Left(), 0);
      EXPECT_EQ(Show->ShowPanel->Top(), 0);
      // Below the text the board shows through: the message's picture is the board's.
      EXPECT_EQ(Show->ShowPanel->Picture().Bitmap().Pixel(150, 310), BoardPicture.Pixel(150, 310));
    });
    const uint32_t Start = Headless().GetTickCount();
    C.Screen();
    Backend().RemoveTimer(Watch);
    const uint32_t Elapsed = Headless().GetTickCount() - Start;
    EXPECT_TRUE(Checked);
    EXPECT_EQ(Typed, C.Lines);
    // One second after the headline, the typing, and three seconds to read.
    EXPECT_GE(Elapsed, 4000u);
    EXPECT_LT(Elapsed, 9000u);
    EXPECT_FALSE(Show->ShowPanel->Visible());
    EXPECT_FALSE(InkIn(Show->ShowPanel->Picture().Bitmap(), Own, {0, 0, 160, 320}));
  }
}

TEST_F(TextScreensTest, TheCreditsWaitForTheSecondClick) {
  const std::vector<std::string> Credits = {"Credits",         "",           "Based on the",  "original idea by",
                                            "Orvan Delisk",    "",           "Design, gfx &", "programming by",
                                            "Teodor Vanke",    "Ilmarsson",  "",              "Thanks to",
                                            "Mirela for",      "testing (a lot!)"};
  // The first click hurries the typing; the screen stays until the second.
  const TPoint OnPanel{16 + 80, 80 + 150};
  At(3000, [&] { Headless().QueueClick(OnPanel.X, OnPanel.Y); });
  bool Up = false;
  At(60000, [&] {
    Up = Show->ScreenShown();
    NoteTyped();
    Headless().QueueClick(OnPanel.X, OnPanel.Y);
  });
  const uint32_t Start = Headless().GetTickCount();
  Choose("Help/Show Credits");
  EXPECT_TRUE(Up);
  EXPECT_EQ(Typed, Credits);
  EXPECT_LT(Headless().GetTickCount() - Start, 61000u);
  EXPECT_FALSE(MainForm->Runs().TextScreenShown());

  // Without input they go after a hundred seconds.
  const uint32_t Again = Headless().GetTickCount();
  Choose("Help/Show Credits");
  EXPECT_GE(Headless().GetTickCount() - Again, 100000u);
  EXPECT_LT(Headless().GetTickCount() - Again, 130000u);
}

TEST_F(TextScreensTest, AnExceptionThroughAScreenStillHandsThePanelBack) {
  const TBitmap Own = Show->ShowPanel->Picture().Bitmap();
  // Something fails while the credits are being typed, sparkles still playing.
  At(2500, [] { throw EHeadlessScript("the test pulls the plug"); });
  EXPECT_THROW(Show->ShowCredits(), EHeadlessScript);
  EXPECT_FALSE(Show->ShowPanel->Visible());
  EXPECT_EQ(Show->Typer(), nullptr);
  EXPECT_EQ(Show->Headline(), "");
  EXPECT_EQ(SparkleTable().Active, 0);
  for (TSprite* Sparkle : SparkleTable()) EXPECT_FALSE(Sparkle->Enabled);
  EXPECT_FALSE(InkIn(Show->ShowPanel->Picture().Bitmap(), Own, {0, 0, 160, 320}));
  // And the next screen works as ever.
  At(4000, [] { Headless().QueueKey(VK_ESCAPE); });
  Show->ShowCredits();
  EXPECT_FALSE(Show->ShowPanel->Visible());
}

}  // namespace

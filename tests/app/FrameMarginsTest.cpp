// The room around texts: every caption, digit and typed line keeps at least two clear
// pixels between its ink and the frame drawn around it, measured on the rendered
// screens, with the longest texts each place can be given, in every language.
#include <algorithm>
#include <functional>
#include <sstream>

#include "InLanguage.h"
#include "ScreensFixture.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "app/Typer.h"
#include "game/BoardForm.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreList.h"
#include "support/Translation.h"

namespace {

// A frame as the lines it is drawn with: the columns Left and Right, the rows Top and
// Bottom.
struct TFrameLines {
  int Left, Top, Right, Bottom;
};

// The box around the pixels where After differs visibly from Before (Right and Bottom
// one past the last); Found is false when nothing differs.
struct TInkBox {
  bool Found = false;
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

int Channel(TColor C, int Shift) { return static_cast<int>((C >> Shift) & 0xFF); }

// A faint blend at a glyph's edge that nobody sees is not counted as ink.
bool Visibly(TColor A, TColor B) {
  int Most = 0;
  for (const int Shift : {0, 8, 16}) Most = std::max(Most, std::abs(Channel(A, Shift) - Channel(B, Shift)));
  return Most >= 24;
}

TInkBox InkBetween(const TBitmap& Before, const TBitmap& After, int OffsetX = 0, int OffsetY = 0) {
  TInkBox Ink;
  for (int Y = 0; Y < After.Height(); ++Y)
    for (int X = 0; X < After.Width(); ++X) {
      if (!Visibly(Before.Pixel(X, Y), After.Pixel(X, Y))) continue;
      const int PX = X - OffsetX, PY = Y - OffsetY;
      if (!Ink.Found) Ink = {true, PX, PY, PX + 1, PY + 1};
      Ink.Left = std::min(Ink.Left, PX);
      Ink.Top = std::min(Ink.Top, PY);
      Ink.Right = std::max(Ink.Right, PX + 1);
      Ink.Bottom = std::max(Ink.Bottom, PY + 1);
    }
  return Ink;
}

// The fewest clear pixels between the ink and the frame's lines, on any side.
int Clearance(const TInkBox& Ink, const TFrameLines& Frame) {
  return std::min({Ink.Left - Frame.Left - 1, Ink.Top - Frame.Top - 1, Frame.Right - Ink.Right,
                   Frame.Bottom - Ink.Bottom});
}

std::string Describe(const TInkBox& Ink) {
  std::ostringstream S;
  S << "ink " << Ink.Left << ".." << Ink.Right - 1 << " x " << Ink.Top << ".." << Ink.Bottom - 1;
  return S.str();
}

double Brightness(TColor C) { return (Channel(C, 0) + Channel(C, 8) + Channel(C, 16)) / 3.0; }

class FrameMarginsTest : public ScreensTest {
 protected:
  // The main window's frame panel as the player sees it now.
  TBitmap PanelShot() {
    Main->PaintPending();
    const TBitmap Window = Shot();
    const TRect P = Main->FramePanel()->BoundsRect();
    TBitmap Panel(P.Right - P.Left, P.Bottom - P.Top);
    Panel.Canvas().CopyRect({0, 0, Panel.Width(), Panel.Height()}, Window, P);
    return Panel;
  }

  // The ink Control adds to the frame panel.
  TInkBox InkOf(TControl* Control) {
    Control->Hide();
    const TBitmap Without = PanelShot();
    Control->Show();
    return InkBetween(Without, PanelShot());
  }
};

// The boxes at the top of the window (the score plate and the next brick's well) and
// the level tiles below them.
const TFrameLines ScorePlate{0, 0, 108, 47}, NextBrickWell{110, 0, 177, 47};
TFrameLines LevelTile(int Level) { return {24 + 30 * Level, 49, 47 + 30 * Level, 72}; }

// Every side of the top boxes is drawn: along the straight part of each side the frame's
// line stands out from the plate two pixels inside it.
TEST_F(FrameMarginsTest, TheTopBoxesHaveAllFourEdges) {
  const TBitmap Art = PanelShot();
  for (const auto& [Name, Box] : {std::pair{"score plate", ScorePlate}, std::pair{"next brick's well", NextBrickWell}}) {
    struct TSide {
      const char* Name;
      int X0, Y0, DX, DY, InX, InY, Length;
    };
    const int W = Box.Right - Box.Left, H = Box.Bottom - Box.Top;
    const TSide Sides[] = {
        {"top", Box.Left + 8, Box.Top, 1, 0, 0, 2, W - 16},
        {"bottom", Box.Left + 8, Box.Bottom, 1, 0, 0, -2, W - 16},
        {"left", Box.Left, Box.Top + 8, 0, 1, 2, 0, H - 16},
        {"right", Box.Right, Box.Top + 8, 0, 1, -2, 0, H - 16},
    };
    for (const TSide& S : Sides) {
      double Edge = 0, Inside = 0;
      for (int K = 0; K < S.Length; ++K) {
        const int X = S.X0 + S.DX * K, Y = S.Y0 + S.DY * K;
        Edge += Brightness(Art.Pixel(X, Y));
        Inside += Brightness(Art.Pixel(X + S.InX, Y + S.InY));
      }
      EXPECT_GE((Edge - Inside) / S.Length, 12) << Name << ", " << S.Name << " edge";
    }
  }
}

TEST_F(FrameMarginsTest, TheScoreItsHeadingAndTheLevelDigitsKeepClearOfTheirBoxes) {
  for (const char* Language : {"en", "de", "fr", "es"}) {
    TInLanguage Speaking(Language);
    // The heading is made with the window: a fresh one in each language.
    Main->Plate->ScoreLabelText->SetCaption(C_("score display", "Score"));
    const TInkBox Heading = InkOf(Main->Plate->ScoreLabelText);
    ASSERT_TRUE(Heading.Found) << Language;
    EXPECT_GE(Clearance(Heading, ScorePlate), 2) << Language << ": the heading, " << Describe(Heading);
  }
  // From the first points to more than any game has made, and the largest score a
  // score file can hold.
  for (const int Score : {0, 7, 88888, 999999, 2147483647}) {
    Main->ShowScore(Score);
    const TInkBox Digits = InkOf(Main->Plate->ScoreLabel);
    ASSERT_TRUE(Digits.Found) << Score;
    EXPECT_GE(Clearance(Digits, ScorePlate), 2) << Score << ": " << Describe(Digits);
    const TInkBox Heading = InkOf(Main->Plate->ScoreLabelText);
    EXPECT_LE(Heading.Bottom, Digits.Top) << Score << ": the digits run into the heading";
  }
  const TScorePlate& Plate = *Main->Plate;
  TLabel* const Levels[] = {Plate.Level0Label, Plate.Level1Label, Plate.Level2Label, Plate.Level3Label, Plate.Level4Label};
  for (int Level = 0; Level < 5; ++Level) {
    const TInkBox Digit = InkOf(Levels[Level]);
    ASSERT_TRUE(Digit.Found) << Level;
    EXPECT_GE(Clearance(Digit, LevelTile(Level)), 2) << "level " << Level + 1 << ": " << Describe(Digit);
  }
}

// The lines of every text screen, on the main window or over the board, with the
// longest names and scores the table can be given and the longest place number.
TEST_F(FrameMarginsTest, EveryTextScreenLineKeepsClearOfThePanelsFrame) {
  Rules->ResetBoard();
  Board->GamePanel->Wiper().WipeType = wtNone;
  Board->GamePanel->Show();
  Headless().ProcessMessages();
  const TPoint OnPanel{16 + 80, 80 + 150};
  // The full list for the name entry at the tenth place, and a table whose names and
  // scores are as wide as they come (names are cut at their column, scores never).
  const std::vector<std::pair<std::string, int>> Full = {
      {"ZKR", 10000}, {"ZKR", 9000}, {"ZKR", 8000}, {"ZKR", 7000}, {"ZKR", 6000},
      {"ZKR", 5000},  {"ZKR", 4000}, {"ZKR", 3000}, {"ZKR", 2000}, {"ZKR", 1000}};
  const std::vector<std::pair<std::string, int>> Widest = {
      {"WWWWWWWW", 2147483647}, {"MMMMMMMM", 1234567890}, {"WWW", 99999999}, {"MMM", 9999999},
      {"@@@", 999999},          {"WMW", 99999},           {"ÄÖÜ", 8888},     {"ÉÈÊ", 777},
      {"W", 1}};
  const struct {
    const char* Name;
    bool OverBoard;
    std::function<void()> Screen;
  } Screens[] = {
      {"credits", false, [&] {
         At(3000, [&] { Headless().QueueClick(OnPanel.X, OnPanel.Y); });
         At(30000, [&] { Headless().QueueClick(OnPanel.X, OnPanel.Y); });
         Show->ShowCredits();
       }},
      {"clean round", true, [&] { Show->ShowCleanRoundText(); }},
      {"time round", true, [&] { Show->ShowTimeRoundText(); }},
      {"top scores", false, [&] {
         WriteFileBytes(ScoreFile(), ScoreFileBytes(Widest));
         At(8000, [] { Headless().QueueKey(VK_ESCAPE); });
         Show->ShowTopScores();
       }},
      {"name entry", false, [&] {
         WriteFileBytes(ScoreFile(), ScoreFileBytes(Full));
         bool Left = false;
         const uintptr_t Leave = Backend().AddTimer(500, [&] {
           if (Left || !Show->NameEdit->Visible()) return;
           Left = true;
           Headless().QueueKey(VK_ESCAPE);
         });
         TGameResult Result;
         Result.Score = 1500;
         Show->EnterTopScore(Result);
         Backend().RemoveTimer(Leave);
       }},
  };
  const TFrameLines PanelFrame{-1, -1, Show->ShowPanel->Width(), Show->ShowPanel->Height()};
  for (const char* Language : {"en", "de", "fr", "es"}) {
    TInLanguage Speaking(Language);
    for (const auto& S : Screens) {
      // The panel's picture with nothing typed on it, and as it was last seen with the
      // screen's lines (all typed, their sparkles gone, just before it closes).
      const TBitmap Before = S.OverBoard ? Board->GamePanel->Picture().Bitmap() : Show->ShowPanel->Picture().Bitmap();
      TBitmap Typed;
      size_t Lines = 0;
      const uintptr_t Watch = Backend().AddTimer(50, [&] {
        if (!Show->Typer()) return;
        Typed = Show->ShowPanel->Picture().Bitmap();
        Lines = Show->Typer()->Lines().size();
      });
      S.Screen();
      Backend().RemoveTimer(Watch);
      ASSERT_GE(Lines, 2u) << Language << ", " << S.Name;
      const TInkBox Ink = InkBetween(Before, Typed);
      ASSERT_TRUE(Ink.Found) << Language << ", " << S.Name;
      EXPECT_GE(Clearance(Ink, PanelFrame), 2) << Language << ", " << S.Name << ": " << Describe(Ink);
    }
  }
}

}  // namespace

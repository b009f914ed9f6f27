// The typewriter on the text screens' panel: its pace, the hurried typing on a skip or
// escape request, alignment, shadows, empty lines and the sparkles.
#include <map>
#include <optional>

#include "ScreensFixture.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "app/Typer.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ErrorReports.h"
#include "support/RandomGen.h"
#include "support/SkipAndEscape.h"

namespace {

// Seed after Draws draws of the program's generator.
uint32_t SeedAfter(uint32_t S, int Draws) {
  for (int I = 0; I < Draws; ++I) S = S * 134775813u + 1u;
  return S;
}

class TyperTest : public ScreensTest {
 protected:
  TGfxPanel* Panel = nullptr;
  std::unique_ptr<TTyper> Typer;

  void SetUp() override {
    ScreensTest::SetUp();
    // The menu's sparkles draw from the same generator; a screen stops them first.
    Main->StopSparkles();
    // The panel lent to the main window as a screen lends it, on plain black, shown
    // without its wipe.
    Panel = Show->ShowPanel;
    Panel->SetParent(Main->FramePanel());
    Panel->SetBounds(16, 80, 160, 320);
    Panel->SetPicture(TBitmap(160, 320, clBlack));
    Panel->Wiper().WipeType = wtNone;
    Panel->Show();
    Headless().ProcessMessages();
    Typer = std::make_unique<TTyper>();
    Typer->SetPanel(Panel);
    TyperFont() = Show->MainTextFont->Font;
    EnableSkipAndEscape();
    ClearRequests();
  }
  void TearDown() override {
    Typer.reset();
    ScreensTest::TearDown();
  }

  // The tick at which each character of the line being typed was seen first, looking
  // every millisecond (so up to a millisecond late).
  std::vector<uint32_t> TypeTimed(const std::string& Line) {
    std::vector<uint32_t> Times;
    size_t Seen = 0;
    const uintptr_t Watch = Backend().AddTimer(1, [&] {
      if (Typer->Lines().empty()) return;
      for (; Seen < Typer->Lines().back().size(); ++Seen) Times.push_back(Headless().GetTickCount());
    });
    Typer->TypeLn(Line);
    Backend().RemoveTimer(Watch);
    return Times;
  }

  // Where the pixels of Picture differ from Before, as (x, y) -> colour.
  static std::map<std::pair<int, int>, TColor> Ink(const TBitmap& Picture, const TBitmap& Before) {
    std::map<std::pair<int, int>, TColor> Result;
    for (int Y = 0; Y < Picture.Height(); ++Y)
      for (int X = 0; X < Picture.Width(); ++X)
        if (Picture.Pixel(X, Y) != Before.Pixel(X, Y)) Result[{X, Y}] = Picture.Pixel(X, Y);
    return Result;
  }
};

TEST_F(TyperTest, EachCharacterFollows75MsAfterThePreviousOneBeganWithOneSparkleEach) {
  Seed = 777;
  const uint32_t Start = Headless().GetTickCount();
  const std::vector<uint32_t> Times = TypeTimed("Kubelio");
  ASSERT_EQ(Times.size(), 7u);
  for (size_t I = 1; I < Times.size(); ++I) EXPECT_NEAR(Times[I] - Times[I - 1], 75, 1) << I;
  // The line ends once the last sparkle has played (its four frames at 36 a second).
  const uint32_t Elapsed = Headless().GetTickCount() - Start;
  EXPECT_GE(Elapsed, 7u * 75u);
  EXPECT_LE(Elapsed, 7u * 75u + 450u);
  EXPECT_EQ(SparkleTable().Active, 0);
  // A sparkle per character, three draws each; the kind alternated seven times.
  EXPECT_EQ(Seed, SeedAfter(777, 21));
  EXPECT_TRUE(SparkleTable().Toggle);
  for (TSprite* Sparkle : SparkleTable()) {
    EXPECT_FALSE(Sparkle->Enabled);
    EXPECT_FALSE(Sparkle->Visible());
  }
}

TEST_F(TyperTest, ASkipRequestHurriesTheRestUntilItIsCleared) {
  Seed = 5;
  const uint32_t Start = Headless().GetTickCount();
  // The request comes while the third character waits out its 75 ms.
  At(160, [] { RequestSkip(); });
  const std::vector<uint32_t> Times = TypeTimed("Credits");
  ASSERT_EQ(Times.size(), 7u);
  EXPECT_NEAR(Times[0] - Start, 0, 1);
  EXPECT_NEAR(Times[1] - Start, 75, 1);
  EXPECT_NEAR(Times[2] - Start, 150, 1);
  for (size_t I = 3; I < Times.size(); ++I) EXPECT_EQ(Times[I], Times[3]) << I;
  EXPECT_NEAR(Times[3] - Start, 225, 1);
  EXPECT_EQ(Seed, SeedAfter(5, 9));
  EXPECT_TRUE(SparkleTable().Toggle);  // flipped for the three unhurried characters only

  // The next line is hurried as well, without sparkles or waiting.
  const uint32_t Before = Headless().GetTickCount();
  Typer->TypeLn("on the list!");
  EXPECT_EQ(Headless().GetTickCount(), Before);
  EXPECT_EQ(Seed, SeedAfter(5, 9));
  // Once cleared, typing keeps its pace again.
  ClearSkip();
  const std::vector<uint32_t> Again = TypeTimed("ab");
  ASSERT_EQ(Again.size(), 2u);
  EXPECT_NEAR(Again[1] - Again[0], 75, 1);
}

TEST_F(TyperTest, AnEscapeRequestHurriesToo) {
  At(10, [] { RequestEscape(); });
  const std::vector<uint32_t> Times = TypeTimed("Puh...");
  ASSERT_EQ(Times.size(), 6u);
  EXPECT_EQ(Times.back(), Times[1]);
}

TEST_F(TyperTest, AlignmentsPlaceTheSameLineShiftedByItsWidth) {
  const TBitmap Black(160, 320, clBlack);
  const std::string Line = "Tjeck!";
  TCanvas Measure(&Panel->Picture().Bitmap());
  Measure.Font = TyperFont();
  const int W = Measure.TextWidth(Line);

  auto TypeWith = [&](uint8_t Alignment, int X) {
    Panel->SetPicture(Black);
    Panel->SaveBackground();
    Typer->Alignment = Alignment;
    Typer->X = X;
    Typer->Y = 100;
    Typer->TypeLn(Line);
    return Ink(Panel->Picture().Bitmap(), Black);
  };
  const auto Left = TypeWith(0, 10);
  ASSERT_FALSE(Left.empty());
  // The text goes into the clean background too, so sprites passing over keep it.
  EXPECT_EQ(Ink(Panel->Background(), Black), Left);
  const struct {
    uint8_t Alignment;
    int X, AreaWidth, Shift;
  } Cases[] = {
      {2, 150, 640, 150 - W - 10},
      {1, 4, 166, 4 + 166 / 2 - W / 2 - 10},
      {1, 4, 165, 4 + 165 / 2 - W / 2 - 10},
  };
  for (const auto& C : Cases) {
    Typer->AreaWidth = C.AreaWidth;
    const auto Placed = TypeWith(C.Alignment, C.X);
    std::map<std::pair<int, int>, TColor> Shifted;
    for (const auto& [P, Colour] : Left) Shifted[{P.first + C.Shift, P.second}] = Colour;
    EXPECT_EQ(Placed, Shifted) << "alignment " << int(C.Alignment) << " at " << C.X;
  }
  // Under the face lies the dark red shadow, one pixel down and right.
  int Shadow = 0;
  for (const auto& [P, Colour] : Left) Shadow += Colour == RGB(128, 0, 0);
  EXPECT_GE(Shadow, 5);
  EXPECT_EQ(Typer->Y, 100 + Measure.TextHeight("Tjeck") + 1);
}

// With a room, a line is centred in it by its ink, shadow included; one too wide for it is
// typed smaller, inside it, and the next line comes where it would have come anyway.
TEST_F(TyperTest, ARoomCentresLinesAndTypesTooWideOnesSmaller) {
  const TBitmap Black(160, 320, clBlack);
  TCanvas Measure(&Panel->Picture().Bitmap());
  Measure.Font = TyperFont();
  const int H = Measure.TextHeight("Tjeck") + Typer->LineSpacing;
  const struct {
    std::string Line;
    TTyper::TRoom Room;
    bool Smaller;
  } Cases[] = {
      {"Tjeck!", {2, 158}, false},
      {"Tjeck!", {40, 120}, false},
      {"original idea by", {2, 158}, true},
      {"WWWWWWWWWWWWWWWWWWWW", {10, 150}, true},
  };
  // The box of the line's ink, typed at y 100 with Room.
  struct TBox {
    int Left = 1000, Top = 1000, Right = -1, Bottom = -1;
  };
  auto TypeIn = [&](const std::string& Line, std::optional<TTyper::TRoom> Room) {
    Panel->SetPicture(Black);
    Panel->SaveBackground();
    Typer->SetPosition({4, 100});
    Typer->AreaWidth = 152;
    Typer->Room = Room;
    Typer->TypeLn(Line);
    TBox Box;
    for (const auto& [P, Colour] : Ink(Panel->Picture().Bitmap(), Black)) {
      Box.Left = std::min(Box.Left, P.first);
      Box.Top = std::min(Box.Top, P.second);
      Box.Right = std::max(Box.Right, P.first + 1);
      Box.Bottom = std::max(Box.Bottom, P.second + 1);
    }
    return Box;
  };
  for (const auto& C : Cases) {
    const TBox Free = TypeIn(C.Line, std::nullopt);
    const TBox Box = TypeIn(C.Line, C.Room);
    ASSERT_GE(Box.Right, 0) << C.Line;
    EXPECT_GE(Box.Left, C.Room.Left) << C.Line;
    EXPECT_LE(Box.Right, C.Room.Right) << C.Line;
    // Centred: the two sides' gaps differ by a pixel at most.
    EXPECT_LE(std::abs((Box.Left - C.Room.Left) - (C.Room.Right - Box.Right)), 1) << C.Line;
    EXPECT_EQ(Box.Bottom - Box.Top < Free.Bottom - Free.Top, C.Smaller) << C.Line;
    // A smaller line stays within its line's usual height, and the next one comes where
    // it always does.
    EXPECT_GE(Box.Top, Free.Top) << C.Line;
    EXPECT_LE(Box.Bottom, Free.Bottom) << C.Line;
    EXPECT_EQ(Typer->Y, 100 + H) << C.Line;
  }
}

TEST_F(TyperTest, AnEmptyLineMovesDownHalfALineAndDrawsNothing) {
  const TBitmap Before = Panel->Picture().Bitmap();
  Typer->SetPosition({4, 10});
  TCanvas Measure(&Panel->Picture().Bitmap());
  Measure.Font = TyperFont();
  const int H = Measure.TextHeight("Tjeck") + Typer->LineSpacing;
  const uint32_t Start = Headless().GetTickCount();
  Typer->TypeLn("");
  EXPECT_EQ(Typer->Y, 10 + H / 2);
  EXPECT_TRUE(Ink(Panel->Picture().Bitmap(), Before).empty());
  EXPECT_EQ(Headless().GetTickCount(), Start);
  Typer->TypeLn("x");
  EXPECT_EQ(Typer->Y, 10 + H / 2 + H);
}

TEST_F(TyperTest, SparklesComeInTableOrderAndNoneIsLeftWhenAllSixAreBusy) {
  // A paused panel plays no sparkle to its end.
  Panel->SetFramesPerSec(0);
  const TSparkleTable& Table = SparkleTable();
  const std::vector<TSprite*> Order = {Show->TyperVorlapA1, Show->TyperVorlapB3, Show->TyperVorlapA2,
                                       Show->TyperVorlapB2, Show->TyperVorlapA3, Show->TyperVorlapB1};
  EXPECT_EQ(std::vector<TSprite*>(Table.begin(), Table.end()), Order);
  for (int I = 0; I < 6; ++I) {
    // The place: X + 6 - random(8), Y + 8 - random(16), drawn in this order, and a
    // third draw for the frame.
    const uint32_t Before = Seed;
    const int DX = Random(8), DY = Random(16);
    Random(1);
    const uint32_t After = Seed;
    Seed = Before;
    Typer->StartVorlap(50, 60, I % 2);
    EXPECT_EQ(Seed, After);
    EXPECT_TRUE(Order[I]->Enabled);
    EXPECT_TRUE(Order[I]->Visible());
    EXPECT_EQ(Order[I]->Left(), 56 - DX);
    EXPECT_EQ(Order[I]->Top(), 68 - DY);
    EXPECT_EQ(Order[I]->Animation().CurrentFrame, 0);
    EXPECT_EQ(SparkleTable().Active, I + 1);
  }
  const uint32_t Busy = Seed;
  Typer->StartVorlap(50, 60, 0);
  EXPECT_EQ(SparkleTable().Active, 6);
  EXPECT_EQ(Seed, Busy);
  // Finished sparkles are free again.
  TyperVorlapA1AnimFinished(Show->TyperVorlapB3);
  EXPECT_EQ(SparkleTable().Active, 5);
  EXPECT_FALSE(Show->TyperVorlapB3->Enabled);
  Typer->StartVorlap(50, 60, 1);
  EXPECT_TRUE(Show->TyperVorlapB3->Enabled);
}

TEST_F(TyperTest, BrokenAssumptionsAreAskedAboutAndSurvived) {
  // A kind other than 0 or 1, and a typer without a panel.
  Typer->StartVorlap(10, 10, 2);
  TTyper Lost;
  Lost.TypeLn("nowhere");
  const auto& Boxes = Headless().MessageBoxes();
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_NE(Boxes[0].Text.find("StartVorlap"), std::string::npos);
  EXPECT_NE(Boxes[1].Text.find("TTyper.TypeLn"), std::string::npos);
  EXPECT_TRUE(Lost.Lines().empty());
}

}  // namespace

// The statistics screen: a game's figures, worked out from its recording (the last
// game's, or the one kept with a top-score entry), and on its second page the figures
// over all games by type. Left and Right (or a click on the page's name) turn the
// page; Enter, Escape or a click elsewhere leave.
#include <algorithm>

#include "app/AllGamesStats.h"
#include "app/KeptGames.h"
#include "app/TextScreenForm.h"
#include "game/GameStats.h"
#include "game/ShellLink.h"
#include "gfx/GfxPanel.h"
#include "platform/Application.h"
#include "platform/FormBuilder.h"
#include "support/FileUtils.h"
#include "support/OnExit.h"
#include "support/ScoreList.h"
#include "support/SkipAndEscape.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace {

constexpr int PanelWidth = 160;
constexpr int Left = 4;
constexpr int Right = PanelWidth - 4;
constexpr int LineHeight = 14;
const TColor Gold = RGB(240, 192, 64);

TFont Sans(int Height, TColor Color) { return MakeFont("Arial", Height, true, Color); }

// Drawing on the page, line by line.
class TPage {
 public:
  TPage(TBitmap& Bitmap, int Top) : FCanvas(&Bitmap), FY(Top) { FCanvas.Brush.Style = TBrushStyle::Clear; }

  // Text at X (right-aligned at X when Align is 1, centred when 0 with X the centre),
  // cut to MaxWidth by a smaller size where it would not fit.
  void Text(int X, int Y, const std::string& S, TColor Color, int Align = -1, int MaxWidth = PanelWidth - 8,
            int Height = 11) {
    FCanvas.Font = Sans(Height, Color);
    for (int Size = Height - 1; Size >= 7 && FCanvas.TextWidth(S) > MaxWidth; --Size) FCanvas.Font = Sans(Size, Color);
    const int W = FCanvas.TextWidth(S);
    FCanvas.TextOut(Align < 0 ? X : Align > 0 ? X - W : X - W / 2, Y, S);
  }
  // A label on the left and its value on the right.
  void Line(const std::string& Label, const std::string& Value) {
    Text(Left, FY, Label, clSilver, -1, 110);
    Text(Right, FY, Value, clWhite, 1, 40);
    FY += LineHeight;
  }
  void Skip(int Pixels) { FY += Pixels; }
  int Y() const { return FY; }
  TCanvas& Canvas() { return FCanvas; }

 private:
  TCanvas FCanvas;
  int FY;
};

std::string TypeName(int Type) { return Type >= 0 && Type <= LastTableView ? TableViewName(Type) : _("unknown type"); }

// Minutes and seconds, or hours and minutes from an hour on.
std::string Duration(int64_t Seconds) {
  if (Seconds >= 3600) return std::to_string(Seconds / 3600) + "h" + ZeroPad(static_cast<int>(Seconds / 60 % 60), 2);
  return MinutesAndSeconds(Seconds);
}

// A count short enough for a narrow column: thousands as "k" from 100000, millions as
// "M" from 100 millions.
std::string Count(int64_t N) {
  if (N >= 100000000) return std::to_string(N / 1000000) + "M";
  if (N >= 100000) return std::to_string(N / 1000) + "k";
  return std::to_string(N);
}

// Each kind of brick, small, with how many of it settled.
void DrawBrickCounts(TPage& Page, const TGameStats& Stats) {
  constexpr int Cell = 4;
  constexpr int Column = (PanelWidth - 2 * Left) / BrickKinds;
  TCanvas& Canvas = Page.Canvas();
  for (int Kind = 0; Kind < BrickKinds; ++Kind) {
    const int X = Left + Kind * Column;
    const int Side = BrickCells(Kind);
    Canvas.Brush.Style = TBrushStyle::Solid;
    Canvas.Brush.Color = Gold;
    for (int J = 0; J < Side; ++J)
      for (int I = 0; I < Side; ++I)
        if (BrickCellSolid(Kind, 0, I, J)) {
          const int CellX = X + (Column - Side * Cell) / 2 + I * Cell, CellY = Page.Y() + J * Cell;
          Canvas.FillRect({CellX, CellY, CellX + Cell - 1, CellY + Cell - 1});
        }
    Canvas.Brush.Style = TBrushStyle::Clear;
    Page.Text(X + Column / 2, Page.Y() + 12, std::to_string(Stats.Bricks[static_cast<size_t>(Kind)]), clWhite, 0, Column);
  }
  Page.Skip(28);
}

void DrawGameStats(TPage& Page, const TGameStats& Stats) {
  Page.Line(_("Game type"), TypeName(Stats.GameType));
  Page.Line(_("Score"), std::to_string(Stats.Score));
  Page.Line(_("Time played"), Duration(Stats.SecondsPlayed()));
  Page.Line(_("Start level"), std::to_string(Stats.StartLevel + 1));
  Page.Line(_("Highest level"), std::to_string(Stats.HighestLevel + 1));
  Page.Line(_("Rounds completed"), std::to_string(Stats.RoundsCompleted));
  Page.Line(_("Bricks"), std::to_string(Stats.TotalBricks()));
  const int Tenths = Stats.BricksPerMinuteTenths();
  Page.Line(_("Bricks a minute"), std::to_string(Tenths / 10) + "." + std::to_string(Tenths % 10));
  Page.Skip(3);
  DrawBrickCounts(Page, Stats);
  Page.Line(_("Rows"), std::to_string(Stats.TotalRows()));
  for (int N = 1; N <= 4; ++N)
    Page.Line(FillIn(N == 1 ? _("1 row at once") : _("%1 rows at once"), {std::to_string(N)}),
              std::to_string(Stats.RowClears[static_cast<size_t>(N - 1)]));
}

void DrawAllGames(TPage& Page, const TGameTotals& Totals) {
  // A label column and one column a type.
  constexpr int LabelWidth = 56;
  constexpr int TypeColumn = (Right - Left - LabelWidth) / TGameTotals::Types;
  const auto Row = [&](const std::string& Label, auto Value) {
    Page.Text(Left, Page.Y(), Label, clSilver, -1, LabelWidth - 2);
    for (int Type = 0; Type < TGameTotals::Types; ++Type)
      Page.Text(Left + LabelWidth + (Type + 1) * TypeColumn, Page.Y(), Value(Totals.ByType[static_cast<size_t>(Type)]),
                clWhite, 1, TypeColumn - 2);
    Page.Skip(LineHeight + 2);
  };
  for (int Type = 0; Type < TGameTotals::Types; ++Type)
    Page.Text(Left + LabelWidth + (Type + 1) * TypeColumn, Page.Y(), TableViewName(Type), Gold, 1, TypeColumn, 10);
  Page.Skip(LineHeight + 4);
  Row(_("Games"), [](const TTypeTotals& T) { return Count(T.Games); });
  Row(_("Rows"), [](const TTypeTotals& T) { return Count(T.Rows); });
  Row(_("Bricks"), [](const TTypeTotals& T) { return Count(T.Bricks); });
  Row(_("Time"), [](const TTypeTotals& T) { return Duration(T.Seconds); });
  Row(_("Best score"), [](const TTypeTotals& T) { return Count(T.BestScore); });
  Row(_("Best level"), [](const TTypeTotals& T) { return T.BestLevel > 0 ? std::to_string(T.BestLevel) : "-"; });
}

std::string ReadWhole(const std::string& File) {
  std::string Data;
  return ReadFileContents(File, Data) == 0 ? Data : std::string();
}

}  // namespace

void TShowForm::ShowStatistics(int Row) {
  std::string Recording;
  if (Row < 0) {
    if (LastGameRecording) Recording = LastGameRecording();
  } else if (ScoreList) {
    ScoreList->Open();
    const std::string File = Row < ScoreList->Count() ? KeptGameFile(*ScoreList, Row) : "";
    ScoreList->Close();
    if (!File.empty()) Recording = ReadWhole(File);
  }
  TOnExit Close([this] { CloseScreen(); });
  OpenScreen(N_("Stats"), Shell().FramePanel(), FrameHostPos, false);
  const TBitmap Base = ShowPanel->Picture().Bitmap();
  FStatsPage = 0;
  while (!Application->Terminated()) {
    ShowPanel->Picture().Bitmap() = Base;
    DrawStatsPage(Recording);
    RepaintPanel();
    ClearSkip();
    const int Page = FStatsPage;
    Wait(1000);
    // A page turned goes on showing; anything else leaves.
    if (EscapeRequested() || FStatsPage == Page) break;
  }
}

void TShowForm::DrawStatsPage(const std::string& Recording) {
  TPage Page(ShowPanel->Picture().Bitmap(), StatsPageNameTop + LineHeight + 6);
  const std::string Name = FStatsPage == 0 ? _("This game") : _("All games");
  Page.Text(PanelWidth / 2, StatsPageNameTop, "< " + Name + " >", Gold, 0);
  if (FStatsPage == 1) {
    if (AllGames) DrawAllGames(Page, AllGames->Totals());
    return;
  }
  if (Recording.empty()) {
    Page.Text(PanelWidth / 2, Page.Y(), _("No game played yet"), clSilver, 0);
    return;
  }
  const std::optional<TGameStats> Stats = GameStatsOfRecording(Recording);
  if (!Stats) {
    Page.Text(PanelWidth / 2, Page.Y(), _("The game's recording is damaged"), clSilver, 0);
    return;
  }
  DrawGameStats(Page, *Stats);
}

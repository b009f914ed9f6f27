// The top-score table's rows, its views by game type, the marks of the entries with a
// kept game, the pick and the row under the pointer, and the hint that says what a
// click or a key does with them.
#include <algorithm>

#include "app/TextFit.h"
#include "app/TextScreenForm.h"
#include "gfx/GfxPanel.h"
#include "platform/FormBuilder.h"
#include "support/ScoreList.h"
#include "support/SkipAndEscape.h"
#include "support/Translation.h"

namespace {

constexpr int PanelWidth = 160;
// The gold of the marks of entries with a kept game and of the pick; a darker gold for
// the row under the pointer; grey for an entry of unknown type.
const TColor KeptGameGold = RGB(240, 192, 64);
const TColor HoverGold = RGB(150, 116, 40);
const TColor UnknownGrey = RGB(128, 128, 128);
// The hint's lines keep two pixels from the panel's edges.
constexpr int LineMargin = 2;

// The initial of each game type on the marks: the types' names are the same in every
// language.
const char* const TypeInitials[] = {"S", "T", "C"};

TFont SmallSans(int Height, TColor Color) { return MakeFont("Arial", Height, true, Color); }

// Writes Text centred on the panel at Y, in the largest of the sizes from Height down
// to 8 pixels at which it fits between the margins.
void CentredLine(TBitmap& Bitmap, int Y, const std::string& Text, int Height, TColor Color) {
  TCanvas Canvas(&Bitmap);
  Canvas.Brush.Style = TBrushStyle::Clear;
  Canvas.Font = SmallSans(Height, Color);
  for (int Size = Height - 1; Size >= 8 && Canvas.TextWidth(Text) > PanelWidth - 2 * LineMargin; --Size)
    Canvas.Font = SmallSans(Size, Color);
  Canvas.TextOut(std::max(LineMargin, (PanelWidth - Canvas.TextWidth(Text)) / 2), Y, Text);
}

// The mark before an entry: the type's initial over the start level (shown from 1), in
// gold for a kept game; a grey "?" for an entry whose type is not known.
void DrawTypeMark(TBitmap& Bitmap, int Top, int Height, const TTableRow& Row) {
  TCanvas Canvas(&Bitmap);
  Canvas.Brush.Style = TBrushStyle::Clear;
  const bool Known = Row.Facts.Type >= 0;
  Canvas.Font = SmallSans(9, Row.HasGame ? KeptGameGold : UnknownGrey);
  if (!Known) {
    Canvas.TextOut(8 - Canvas.TextWidth("?") / 2, Top + (Height - Canvas.TextHeight("?")) / 2 - 2, "?");
    return;
  }
  const std::string Initial = TypeInitials[Row.Facts.Type];
  const std::string Level = std::to_string(Row.Facts.StartLevel + 1);
  Canvas.TextOut(8 - Canvas.TextWidth(Initial) / 2, Top - 3, Initial);
  Canvas.TextOut(8 - Canvas.TextWidth(Level) / 2, Top + 6, Level);
}

}  // namespace

void TShowForm::TableText(TBitmap& Bitmap, const TFont& Font, int X, int Y, int Right, const std::string& Text, const TRect* Clip) {
  // One canvas per clip: the names are cut at their column's edge.
  const TFittedText Fitted = FitTextKeepingFoot(Font, Text, Right - X);
  TCanvas Canvas;
  Canvas.SetTarget(&Bitmap, {0, 0}, Clip ? *Clip : TRect{});
  Canvas.Font = Fitted.Font;
  Canvas.Brush.Style = TBrushStyle::Clear;
  Canvas.TextOut(X, Y + Fitted.Down, Text);
}

void TShowForm::DrawTableRows(bool Slowly) {
  TBitmap& Bitmap = ShowPanel->Picture().Bitmap();
  if (!Slowly) Bitmap = FTableBase;
  const TFont Font = SmallFont->Font;
  const auto TextAt = [&](int X, int Y, const std::string& Text, const TRect* Clip) {
    TableText(Bitmap, Font, X, Y, FColumns.Right, Text, Clip);
  };
  FRowTops.clear();
  FRowHasGame.clear();
  FRowEntry.clear();
  const int FirstRowTop = 70;
  int Y = FirstRowTop;
  const std::vector<TTableRow> Rows = ScoreTableView(FAllRows, FView);
  for (const TTableRow& Row : Rows) {
    FRowTops.push_back(Y);
    FRowHasGame.push_back(Row.HasGame);
    FRowEntry.push_back(Row.Entry);
    if (Row.Entry >= 0) DrawTypeMark(Bitmap, Y, FRowHeight, Row);
    TextAt(FColumns.PlaceX, Y, Row.Text.Place, nullptr);
    if (Row.Text.Score.empty()) {
      TextAt(FColumns.NameX, Y, Row.Text.Name, nullptr);
    } else {
      const TRect NameClip{FColumns.NameX, Y, FColumns.NameX + FColumns.NameW, Y + FRowHeight};
      TextAt(FColumns.NameX, Y, Row.Text.Name, &NameClip);
      // Names are cut at their column's edge; a score is always shown whole.
      const TRect ScoreClip{FColumns.ScoreX, Y, FColumns.Right, Y + FRowHeight};
      TextAt(FColumns.ScoreX, Y, Row.Text.Score, &ScoreClip);
    }
    if (Slowly) {
      RepaintPanel();
      // The rows come one by one; a click makes the rest come at once.
      if (!SkipOrEscapeRequested()) Delay(150);
    }
    Y += FRowHeight;
  }
  if (Rows.empty()) CentredLine(Bitmap, FirstRowTop + 4, _("No kept game of this type"), 11, clSilver);
  FFooterTop = FirstRowTop + static_cast<int>(FAllRows.size()) * FRowHeight;
  if (Slowly) return;
  FTablePicture = Bitmap;
  FPick = -1;
  FHover = -1;
  DrawPick();
}

bool TShowForm::TableHasKeptGames() const {
  return std::any_of(FAllRows.begin(), FAllRows.end(), [](const TTableRow& Row) { return Row.HasGame; });
}

void TShowForm::DrawTableFooter(TBitmap& Bitmap) {
  // A list without kept games (an old one) offers no views and no picks.
  if (!TableHasKeptGames()) return;
  CentredLine(Bitmap, FFooterTop, "< " + TableViewName(FView) + " >", 11, KeptGameGold);
  std::string Hint = _("Gold rows can be watched");
  const auto HasGame = [this](int Row) { return Row >= 0 && Row < static_cast<int>(FRowHasGame.size()) && FRowHasGame[static_cast<size_t>(Row)]; };
  if (HasGame(FHover))
    Hint = _("Click: watch, right-click: more");
  else if (FHover >= 0 && FRowEntry[static_cast<size_t>(FHover)] >= 0)
    Hint = _("Unknown type: no game kept");
  else if (HasGame(FPick))
    Hint = _("Enter: watch, S: statistics");
  CentredLine(Bitmap, FFooterTop + 14, Hint, 10, clSilver);
}

void TShowForm::DrawPick() {
  TBitmap& Bitmap = ShowPanel->Picture().Bitmap();
  Bitmap = FTablePicture;
  TCanvas Canvas(&Bitmap);
  const auto Frame = [&](int Row, TColor Color) {
    if (Row < 0 || Row >= static_cast<int>(FRowTops.size())) return;
    Canvas.Pen.Color = Color;
    const int Top = FRowTops[static_cast<size_t>(Row)] - 2;
    Canvas.FrameRect({2, Top, PanelWidth - 2, Top + FRowHeight});
  };
  // A darker frame around the watchable row under the pointer, a thin gold one around
  // the picked row.
  if (FHover != FPick && FHover >= 0 && FRowHasGame[static_cast<size_t>(FHover)]) Frame(FHover, HoverGold);
  Frame(FPick, KeptGameGold);
  DrawTableFooter(Bitmap);
  RepaintPanel();
}

int TShowForm::RowAt(int Y) const {
  for (size_t Row = 0; Row < FRowTops.size(); ++Row)
    if (Y >= FRowTops[Row] - 2 && Y < FRowTops[Row] + FRowHeight - 2) return static_cast<int>(Row);
  return -1;
}

void TShowForm::ShowPanelMouseMove(TObject*, TShiftState, int, int Y) {
  if (!FTableReady) return;
  const int Row = RowAt(Y);
  if (Row == FHover) return;
  FHover = Row;
  DrawPick();
}

void TShowForm::SetTableView(int View) {
  if (!FTableReady || View == FView) return;
  FView = View;
  DrawTableRows(false);
}

bool TShowForm::ShowRowStatistics(int Row) {
  if (!FTableReady || Row < 0 || Row >= static_cast<int>(FRowHasGame.size()) || !FRowHasGame[static_cast<size_t>(Row)])
    return false;
  FPick = Row;
  DrawPick();
  FTableReady = false;
  if (OnStatsEntry) OnStatsEntry(FRowEntry[static_cast<size_t>(Row)]);
  return true;
}

/*
 * TEdit keeps UTF-8 text with an anchor and caret in byte offsets, stepped by the helpers so they
 * stay on character boundaries. While it is the form's active control it receives keys and typed
 * characters; these move the selection through SetSelection or replace it through
 * ReplaceSelection, and both invalidate the box. A backend timer toggles the caret while focused
 * and is removed on focus loss or destruction. Paint clips to the frame's inside, scrolls so the
 * caret stays in view and draws the selection in swapped colours.
 */
#include "platform/Edit.h"

#include "platform/ControlCanvas.h"

namespace {

// The text is UTF-8; the selection and the caret always sit on character boundaries.
bool IsContinuation(char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; }

// Steps one byte, then past continuation bytes (10xxxxxx): from the start of a two-byte character
// it moves two bytes. At or past the end it answers the size.
int NextChar(const std::string& S, int I) {
  const int Size = static_cast<int>(S.size());
  if (I >= Size) return Size;
  ++I;
  while (I < Size && IsContinuation(S[I])) ++I;
  return I;
}

int PrevChar(const std::string& S, int I) {
  if (I <= 0) return 0;
  --I;
  while (I > 0 && IsContinuation(S[I])) --I;
  return I;
}

// Counts only the lead bytes, one per character.
int CharCount(const std::string& S) {
  int Count = 0;
  for (char C : S) Count += IsContinuation(C) ? 0 : 1;
  return Count;
}

// The first Count characters of S.
std::string FirstChars(const std::string& S, int Count) {
  // NextChar stops at the size, so a Count beyond the text returns all of S.
  int End = 0;
  for (int I = 0; I < Count; ++I) End = NextChar(S, End);
  return S.substr(0, End);
}

constexpr int kMargin = 2;          // pixels between the frame and the text
constexpr uint32_t kBlinkMs = 530;  // the caret's blink period

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 121;
  FHeight = 21;
}

// The timer's callback holds this, so it must be removed before the box dies.
TEdit::~TEdit() { StopBlink(); }

void TEdit::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  const int End = static_cast<int>(FText.size());
  // New text puts the caret at its end with nothing selected.
  SetSelection(End, End);
  if (OnChange) OnChange(this);
}

void TEdit::SelectAll() { SetSelection(0, static_cast<int>(FText.size())); }

void TEdit::SetSelection(int Anchor, int Caret) {
  FAnchor = Anchor;
  FCaret = Caret;
  FSelStart = std::min(Anchor, Caret);
  // The anchor may follow the caret: anchor 5, caret 2 gives start 2, length 3.
  FSelLength = std::abs(Caret - Anchor);
  // Every selection change shows the caret at once; the timer keeps running.
  FCaretShown = true;
  Invalidate();
}

void TEdit::SetFocus() {
  TForm* Form = ParentForm();
  // A box without a form, not showing or disabled cannot take the focus.
  if (!Form || !Showing() || !Enabled) return;
  Form->SetActiveControl(this);
  StartBlink();
}

bool TEdit::Focused() const {
  TForm* Form = ParentForm();
  return Form && Form->ActiveControl() == this;
}

void TEdit::FocusLost() {
  StopBlink();
  Invalidate();
  if (OnExit) OnExit(this);
}

void TEdit::SetVisible(bool Value) {
  // Hiding goes through the form, which takes the focus away (and so sends OnExit).
  TWinControl::SetVisible(Value);
}

void TEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::Left && Enabled) {
    SetFocus();
    TCanvas& Measure = MeasureCanvas();
    Measure.Font = Font;
    // The click in text pixels: X 30 with 10 scrolled gives 30 - 2 + 10 = 38.
    const int Target = X - kMargin + FScroll;
    int Best = 0, BestDistance = std::abs(Target);
    // Tries each character boundary; for empty text the first boundary is 0 and the loop does not
    // run. A strict comparison keeps the earlier boundary on ties.
    for (int I = NextChar(FText, 0); I > Best; I = NextChar(FText, I)) {
      const int Distance = std::abs(Measure.TextWidth(FText.substr(0, I)) - Target);
      if (Distance < BestDistance) BestDistance = Distance, Best = I;
      if (I == static_cast<int>(FText.size())) break;
    }
    // Shift-click keeps the old anchor and extends the selection to the click.
    SetSelection((Shift & ssShift) ? FAnchor : Best, Best);
  }
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TEdit::StartBlink() {
  FCaretShown = true;
  if (FBlinkTimer) return;
  FBlinkTimer = Backend().AddTimer(kBlinkMs, [this] {
    if (!Focused()) return;  // the focus left; FocusLost stops the timer
    FCaretShown = !FCaretShown;
    Invalidate();
  });
}

void TEdit::StopBlink() {
  if (!FBlinkTimer) return;
  Backend().RemoveTimer(FBlinkTimer);
  FBlinkTimer = 0;
}

void TEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  const bool Extend = (Shift & ssShift) != 0;
  const int End = static_cast<int>(FText.size());
  // With Shift the anchor stays and the selection grows; without it the selection collapses onto
  // the caret.
  auto MoveTo = [&](int Caret) { SetSelection(Extend ? FAnchor : Caret, Caret); };
  switch (Key) {
    case VK_LEFT:
      // Without Shift a selection collapses to its start instead of moving one character.
      MoveTo(!Extend && FSelLength ? FSelStart : PrevChar(FText, FCaret));
      break;
    case VK_RIGHT:
      MoveTo(!Extend && FSelLength ? FSelStart + FSelLength : NextChar(FText, FCaret));
      break;
    case VK_HOME:
      MoveTo(0);
      break;
    case VK_END:
      MoveTo(End);
      break;
    case VK_BACK:
      // With no selection, Backspace first selects the previous character, so one ReplaceSelection
      // call handles both cases.
      if (!FSelLength && FCaret > 0) SetSelection(PrevChar(FText, FCaret), FCaret);
      if (FSelLength) ReplaceSelection("");
      break;
    case VK_DELETE:
      if (!FSelLength && FCaret < End) SetSelection(FCaret, NextChar(FText, FCaret));
      if (FSelLength) ReplaceSelection("");
      break;
    case 'A':
      if (Shift & ssCtrl) SelectAll();
      return;
    default:
      return;
  }
  // A cleared Key tells the form the box used it; unhandled keys return above with Key unchanged.
  Key = 0;
}

void TEdit::KeyPress(const std::string& Utf8Char) {
  std::string Typed;
  for (char C : Utf8Char) {
    const auto B = static_cast<unsigned char>(C);
    // UTF-8 bytes of multi-byte characters are 0x80 or higher, so only control bytes are dropped.
    if (B >= 0x20 && B != 0x7F) Typed += C;  // control characters are keys, not text
  }
  if (Typed.empty()) return;
  if (MaxLength > 0) {
    // Typing replaces the selection, so the selected characters make room.
    const int Kept = CharCount(FText) - CharCount(FText.substr(FSelStart, FSelLength));
    const int Room = MaxLength - Kept;
    if (Room <= 0) return;
    Typed = FirstChars(Typed, Room);
  }
  ReplaceSelection(Typed);
}

void TEdit::ReplaceSelection(const std::string& Utf8) {
  FText.replace(FSelStart, FSelLength, Utf8);
  const int Caret = FSelStart + static_cast<int>(Utf8.size());
  SetSelection(Caret, Caret);
  if (OnChange) OnChange(this);
}

void TEdit::Paint(TCanvas& Canvas) {
  const TRect R = ClientRect();
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Brush.Color = Color;
  Canvas.FillRect(R);
  Canvas.Pen.Color = clBlack;
  Canvas.FrameRect(R);

  // The text keeps inside the frame.
  const TRect Inner{kMargin, 1, FWidth - kMargin, FHeight - 1};
  const TRect OldClip = Canvas.ClipRect();
  // The clip shrinks to inside the frame so scrolled text cannot cover the border; the old clip is
  // restored at the end.
  Canvas.SetTarget(Canvas.Target(), Canvas.Origin(), OldClip.Intersect(Inner));
  Canvas.Font = Font;
  // Empty text is measured as a space so the caret still has a height.
  const int TextH = Canvas.TextHeight(FText.empty() ? " " : FText);
  const int Y = (FHeight - TextH) / 2;
  // Scroll so that the caret stays in view.
  const int CaretX = Canvas.TextWidth(FText.substr(0, FCaret));
  const int InnerW = Inner.Width();
  // Example: inner width 100, CaretX 150, scroll 0: scroll becomes 51 and the caret sits at 2 - 51
  // + 150 = 101, the last inner column.
  if (CaretX - FScroll > InnerW - 1) FScroll = CaretX - InnerW + 1;
  if (CaretX < FScroll) FScroll = CaretX;
  const int X0 = kMargin - FScroll;

  const bool Focus = Focused();
  Canvas.Brush.Style = TBrushStyle::Clear;
  if (Focus && FSelLength) {
    // The selection shows in swapped colours, only while the box has the focus.
    const std::string Before = FText.substr(0, FSelStart), Selected = FText.substr(FSelStart, FSelLength);
    const int SelX = X0 + Canvas.TextWidth(Before), SelW = Canvas.TextWidth(Selected);
    Canvas.TextOut(X0, Y, Before);
    Canvas.Brush.Style = TBrushStyle::Solid;
    Canvas.Brush.Color = Font.Color;
    // The selection box takes the font colour and its text the box colour.
    Canvas.FillRect(Bounds(SelX, Y, SelW, TextH));
    Canvas.Brush.Style = TBrushStyle::Clear;
    Canvas.Font.Color = Color;
    Canvas.TextOut(SelX, Y, Selected);
    Canvas.Font.Color = Font.Color;
    Canvas.TextOut(SelX + SelW, Y, FText.substr(FSelStart + FSelLength));
  } else {
    Canvas.TextOut(X0, Y, FText);
  }
  // The caret is one pixel wide, drawn only while focused, in its shown phase and with no
  // selection.
  if (Focus && FCaretShown && !FSelLength) {
    Canvas.Brush.Style = TBrushStyle::Solid;
    Canvas.Brush.Color = Font.Color;
    Canvas.FillRect(Bounds(X0 + CaretX, Y, 1, TextH));
  }
  Canvas.SetTarget(Canvas.Target(), Canvas.Origin(), OldClip);
}

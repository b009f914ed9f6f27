#include "app/Typer.h"

#include <vector>

#include "app/TextFit.h"
#include "app/TextScreenForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/Controls.h"
#include "support/ErrorReports.h"
#include "support/Host.h"
#include "support/PumpUntil.h"
#include "support/RandomGen.h"
#include "support/SkipAndEscape.h"


namespace {

// The colour of the shadow under every character.
constexpr TColor ShadowColor = RGB(128, 0, 0);

bool IsContinuation(char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; }

// The characters of Line (UTF-8), each as its own string.
std::vector<std::string> Characters(const std::string& Line) {
  std::vector<std::string> Result;
  for (size_t I = 0; I < Line.size();) {
    size_t End = I + 1;
    while (End < Line.size() && IsContinuation(Line[End])) ++End;
    Result.push_back(Line.substr(I, End - I));
    I = End;
  }
  return Result;
}

// Where each character of Line goes from the line's start: the characters overlap by
// one pixel.
struct TPlacedCharacter {
  std::string Text;
  int X, Width;
};
std::vector<TPlacedCharacter> PlaceCharacters(TCanvas& Canvas, const std::string& Line) {
  std::vector<TPlacedCharacter> Placed;
  int X = 0;
  for (std::string& C : Characters(Line)) {
    const int W = Canvas.TextWidth(C);
    Placed.push_back({std::move(C), X, W});
    X += W - 1;
  }
  return Placed;
}

// The ink of Line as the typer types it in Font, shadows included.
TInk TypedInk(const TFont& Font, const std::string& Line) {
  TBitmap Unused(1, 1);
  TCanvas Measure(&Unused);
  Measure.Font = Font;
  const std::vector<TPlacedCharacter> Placed = PlaceCharacters(Measure, Line);
  const int Advance = Placed.empty() ? 0 : Placed.back().X + Placed.back().Width + 1;
  return MeasureInk(Font, Advance, [&](TCanvas& Canvas, int X, int Y) {
    for (const TPlacedCharacter& C : Placed) {
      Canvas.TextOut(X + C.X + 1, Y + 1, C.Text);
      Canvas.TextOut(X + C.X, Y, C.Text);
    }
  });
}

bool TableEmpty() {
  for (TSprite* Sprite : SparkleTable())
    if (Sprite) return false;
  return true;
}

// Lets messages run until the tick count is at least Pace past Start.
void WaitUntilPast(uint32_t Start, uint32_t Pace) {
  host::PumpUntilTick([=] { return host::Host().GetTickCount() - Start >= Pace; }, Start + Pace);
}

// The sparkles play on the panel's frames; a panel that shows no frames (hidden,
// paused) would keep them from ever finishing.
bool PanelAnimates(const TGfxPanel* Panel) {
  return Panel && Panel->Showing() && Panel->FramesPerSec() > 0;
}

}  // namespace

TSparkleTable& SparkleTable() {
  static TSparkleTable Table{};
  return Table;
}

TFont& TyperFont() {
  static TFont Fallback;
  if (Application && Application->MainForm()) return Application->MainForm()->Font;
  return Fallback;
}

TTyper::TTyper() {
  if (TableEmpty() && ShowForm) {
    SparkleTable().Sprites = {ShowForm->TyperVorlapA1, ShowForm->TyperVorlapB3, ShowForm->TyperVorlapA2,
                      ShowForm->TyperVorlapB2, ShowForm->TyperVorlapA3, ShowForm->TyperVorlapB1};
  }
}

void TTyper::SetPanel(TGfxPanel* Panel) {
  FPanel = Panel;
  for (TSprite* Sprite : SparkleTable())
    if (Sprite) Sprite->SetParent(Panel);
}

void TTyper::SetPosition(TPoint P) {
  X = P.X;
  Y = P.Y;
}

void TTyper::StartVorlap(int AX, int AY, int Kind) {
  Precondition(Kind == 0 || Kind == 1, "StartVorlap");
  TSprite* Sparkle = nullptr;
  for (TSprite* Sprite : SparkleTable()) {
    if (Sprite && !Sprite->Enabled) {
      Sparkle = Sprite;
      break;
    }
  }
  if (!Sparkle) return;
  ++SparkleTable().Active;
  // The draws come in this order; a replay of a game with round messages depends on it.
  const int Left = AX + 6 - Random(8);
  const int Top = AY + 8 - Random(16);
  Sparkle->SetBounds(Left, Top, Sparkle->Width(), Sparkle->Height());
  Sparkle->Animation().CurrentFrame = Random(1);
  Sparkle->Enabled = true;
  Sparkle->Show();
}

void TTyper::TypeLn(const std::string& Line) {
  Precondition(FPanel != nullptr, "TTyper.TypeLn");
  if (!FPanel) return;
  host::IHost& Host = host::Host();
  TCanvas& Front = FPanel->Picture().Bitmap().Canvas();
  Front.Brush.Style = TBrushStyle::Clear;
  Front.Font = TyperFont();
  const int H = Front.TextHeight("Tjeck") + LineSpacing;

  // A line that would leave its room is typed smaller, in the middle of its usual height.
  TFont LineFont = Front.Font;
  int CharY = Y;
  if (Room) {
    LineFont = FitFont(Front.Font, [&](const TFont& F) { return TypedInk(F, Line).Width() <= Room->Right - Room->Left; });
    Front.Font = LineFont;
    CharY += (H - LineSpacing - Front.TextHeight("Tjeck")) / 2;
  }
  const int W = Front.TextWidth(Line);
  const std::vector<TPlacedCharacter> Placed = PlaceCharacters(Front, Line);
  int CharX = X;
  if (Room) {
    const TInk Ink = TypedInk(LineFont, Line);
    CharX = Ink.Empty() ? (Room->Left + Room->Right) / 2
                        : std::max(Room->Left - Ink.Left, (Room->Left + Room->Right - Ink.Left - Ink.Right) / 2);
  } else {
    switch (Alignment) {
      case 0:
        break;
      case 2:
        CharX = X - W;
        break;
      default:
        CharX = X + AreaWidth / 2 - W / 2;
        break;
    }
  }
  const int LineX = CharX;
  FLines.emplace_back();
  FExtents.push_back({CharX, CharX});

  for (const TPlacedCharacter& P : Placed) {
    const std::string& C = P.Text;
    CharX = LineX + P.X;
    const bool Normal = !SkipOrEscapeRequested();
    uint32_t Start = 0;
    if (Normal) {
      Start = Host.GetTickCount();
      StartVorlap(CharX + 2, CharY, SparkleTable().Toggle ? 0 : 1);
    }
    // The waits let messages run, and the panel's background may have been saved
    // afresh meanwhile (when it is revealed): the canvases are fetched for every
    // character and given the font again.
    TCanvas& F = FPanel->Picture().Bitmap().Canvas();
    TCanvas& B = FPanel->Background().Canvas();
    const TFont& Font = LineFont;
    for (TCanvas* Canvas : {&F, &B}) {
      Canvas->Brush.Style = TBrushStyle::Clear;
      Canvas->Font = Font;
    }
    const int CW = P.Width;
    for (TCanvas* Canvas : {&F, &B}) {
      Canvas->Font.Color = ShadowColor;
      Canvas->TextOut(CharX + 1, CharY + 1, C);
    }
    for (TCanvas* Canvas : {&F, &B}) {
      Canvas->Font.Color = Font.Color;
      Canvas->TextOut(CharX, CharY, C);
    }
    // The shadow lies a pixel beside the character, and an italic one leans out of its
    // cell.
    const int Lean = Font.Italic ? H / 4 : 0;
    FPanel->InvalidatePictureRect({CharX - Lean, CharY, CharX + 1 + CW + Lean, CharY + 1 + H});
    FLines.back() += C;
    FExtents.back().Right = CharX + CW;
    if (Normal) {
      SparkleTable().Toggle = !SparkleTable().Toggle;
      if (!SkipOrEscapeRequested()) WaitUntilPast(Start, TypingPaceMs);
    }
  }

  host::PumpUntil([this] { return SparkleTable().Active <= 0 || !PanelAnimates(FPanel); }, 100);
  Host.ProcessMessages();
  if (TForm* Form = FPanel->ParentForm()) Form->PaintPending();

  Y += Line.empty() ? H / 2 : H;
}

void TyperVorlapA1AnimFinished(TObject* Sender) {
  auto* Sparkle = dynamic_cast<TSprite*>(Sender);
  if (!Sparkle) return;
  --SparkleTable().Active;
  Sparkle->Enabled = false;
  Sparkle->Hide();
  Sparkle->Animation().Reset();
}

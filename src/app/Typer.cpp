#include "app/Typer.h"

#include <vector>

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

  const int W = Front.TextWidth(Line);
  int CharX = X;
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
  const int CharY = Y;
  const int H = Front.TextHeight("Tjeck") + LineSpacing;
  FLines.emplace_back();
  FExtents.push_back({CharX, CharX});

  for (const std::string& C : Characters(Line)) {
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
    const TFont& Font = TyperFont();
    for (TCanvas* Canvas : {&F, &B}) {
      Canvas->Brush.Style = TBrushStyle::Clear;
      Canvas->Font = Font;
    }
    const int CW = F.TextWidth(C);
    for (TCanvas* Canvas : {&F, &B}) {
      Canvas->Font.Color = ShadowColor;
      Canvas->TextOut(CharX + 1, CharY + 1, C);
    }
    FPanel->InvalidatePictureRect({CharX + 1, CharY + 1, CharX + 1 + CW, CharY + 1 + H});
    for (TCanvas* Canvas : {&F, &B}) {
      Canvas->Font.Color = Font.Color;
      Canvas->TextOut(CharX, CharY, C);
    }
    FPanel->InvalidatePictureRect({CharX, CharY, CharX + CW, CharY + H});
    FLines.back() += C;
    FExtents.back().Right = CharX + CW;
    // Characters overlap by one pixel.
    CharX += CW - 1;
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

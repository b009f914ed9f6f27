#include "app/UrlLabel.h"

#include "app/Cursors.h"
#include "platform/FormBuilder.h"
#include "platform/Resources.h"
#include "support/Translation.h"

const char* const HomePageUrl = "https://kubelio.example.org/vorlap/Kubelio/Kubelio.htm";
const char* const SupportMailUrl = "mailto:support@kubelio.example.org?subject=Kubelio";

namespace {

// Blanks and control characters at either end do not count.
std::string Trimmed(const std::string& S) {
  size_t Begin = 0, End = S.size();
  while (Begin < End && static_cast<unsigned char>(S[Begin]) <= ' ') ++Begin;
  while (End > Begin && static_cast<unsigned char>(S[End - 1]) <= ' ') --End;
  return S.substr(Begin, End - Begin);
}

// The hand the links show, from the embedded cursor "HAND", into its slot; a missing
// cursor leaves the slot with the default pointer.
void LoadHandCursor() {
  if (!Screen) return;
  const TResourceEntry* Entry = FindResource("CURSOR_HAND");
  if (!Entry) Entry = FindResource("HAND");
  TBitmap Picture, Mask;
  TPoint HotSpot;
  if (Entry && DecodeCursor(Entry->Data, Entry->Size, Picture, Mask, HotSpot))
    Screen->SetCursorShape(crLinkHand, Picture, Mask, HotSpot);
}

}  // namespace

TUrlLabel::TUrlLabel(TComponent* AOwner) : TLabel(AOwner) {
  LoadHandCursor();
  SetCursor(crLinkHand);
  ActiveColor = clPurple;
  Font.Color = clBlue;
  Font.Underline = true;
  FPopupMenu = new TMenuItem(this);
  FPopupMenu->Name = "PopupMenu";
  auto* Copy = new TMenuItem(this);
  Copy->Name = "CopyItem";
  Copy->SetCaption(_("Copy"));
  Copy->OnClick = [this](TObject* Sender) { CopyItemClick(Sender); };
  FPopupMenu->Add(Copy);
}

TUrlLabel::~TUrlLabel() {
  // The menu and its item are owned components and go with the label.
  DestroyComponents();
}

std::string TUrlLabel::Target() const { return Trimmed(URL).empty() ? Caption() : URL; }

void TUrlLabel::Click() {
  TLabel::Click();
  // The target is opened as it stands; only the test for "nothing" ignores the blanks.
  const std::string Link = Target();
  if (Trimmed(Link).empty()) return;
  // Whether the desktop could open it is not reported, as a link that goes nowhere
  // leaves nothing the player could do about it.
  Backend().OpenUri(Link);
}

void TUrlLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::Left) {
    if (!FPressed) FSavedColor = Font.Color;
    FPressed = true;
    Font.Color = ActiveColor;
    Invalidate();
  } else if (Button == TMouseButton::Right) {
    TForm* Form = ParentForm();
    if (Form && Form->NativeWindow()) {
      const TPoint O = FormOrigin();
      Form->NativeWindow()->PopupMenu(*FPopupMenu, O.X + X, O.Y + Y);
    }
  }
  TLabel::MouseDown(Button, Shift, X, Y);
}

void TUrlLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::Left && FPressed) {
    FPressed = false;
    Font.Color = FSavedColor;
    Invalidate();
  }
  TLabel::MouseUp(Button, Shift, X, Y);
}

void TUrlLabel::CopyItemClick(TObject*) { Backend().SetClipboardText(Caption()); }

TUrlLabel* PlaceHelpLink(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Top,
                         const std::string& Caption, const std::string& Url) {
  auto* Label = Place<TUrlLabel>(Owner, Parent, Name, 0, Top, 192, 12);
  Label->Alignment = TAlignment::Center;
  Label->AutoSize = false;
  Label->SetFont(MakeFont("Arial", 9, false, clWhite));
  Label->Transparent = true;
  Label->SetCaption(Caption);
  Label->URL = Url;
  Label->Enabled = false;
  Label->Hide();
  return Label;
}

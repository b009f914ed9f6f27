/*
 * Checks at start-up that the display shows enough colours, asking the host to terminate when it
 * does not or when the user declines 256-colour mode, and provides a form that can go full screen
 * and back. GoFullScreen records the window's state, border, menu, size and position into fields
 * that BackToWindow reads back, so BackToWindow is only meaningful after GoFullScreen. Activation
 * or deactivation of the application or of the form repaints the whole form.
 */
#include "gfx/FullScreenForm.h"

#include "gfx/BitmapHelpers.h"
#include "support/ErrorReports.h"
#include "support/Translation.h"

namespace {

const char* const CrLf = "\r\n";

std::string TooFewColoursText() {
  return std::string(_("Sorry, but this program demands a 256 color display as a minimum.")) + CrLf +
         _("If possible, change the display mode to preferable truecolor mode (16 or 24 bits) or 256 color mode.") +
         CrLf;
}

std::string TwoFiftySixColoursQuestion() {
  // TRANSLATORS: the second and the third line are one sentence, broken in two.
  return std::string(_("This program was made for truecolor display.")) + CrLf +
         _("It can however be runned in 256 color mode, but with a loss") + CrLf + _("in picture quality.") + CrLf +
         _("If possible, change the display mode to truecolor mode (16 or 24 bits).") + CrLf + CrLf +
         _("Continue in 256 color mode?");
}

}  // namespace

void CheckDisplayMode() {
  host::IHost& Host = host::Host();
  // Below 8 bits per pixel the program stops after the error box; at exactly 8 it asks, and any
  // answer but Yes stops it.
  if (!HasAtLeast256Colors()) {
    Host.MessageBox(_("Error"),
                    FillIn(_("from %1"), {Host.ApplicationTitle()}) + CrLf + CrLf + TooFewColoursText() + CrLf,
                    host::TMsgButtons::OK, host::TMsgIcon::Error);
    Host.Terminate();
  } else if (Is256ColorDisplay()) {
    const host::TMsgResult Answer = Host.MessageBox(_("Information"), TwoFiftySixColoursQuestion() + CrLf,
                                                    host::TMsgButtons::YesNo, host::TMsgIcon::Information);
    if (Answer != host::TMsgResult::Yes) Host.Terminate();
  }
}

TVorlapMMForm::TVorlapMMForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(TBorderStyle::Single);
  SetCaption(" ");
  SetClientSize(127, 79);
  Color = clWhite;
  Position = TPosition::ScreenCenter;
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
  // Deactivation uses the same handler, so losing focus repaints just as gaining it does.
  OnDeactivate = [this](TObject* Sender) { FormActivate(Sender); };
}

void TVorlapMMForm::FormCreate(TObject*) {
  if (!Application) return;
  // The application's handlers call whatever the form's handlers hold when they fire, so a later
  // change to OnActivate is still followed.
  Application->OnActivate = [this](TObject* Sender) {
    if (OnActivate) OnActivate(Sender);
  };
  Application->OnDeactivate = [this](TObject* Sender) {
    if (OnDeactivate) OnDeactivate(Sender);
  };
}

void TVorlapMMForm::FormActivate(TObject*) { Invalidate(); }

void TVorlapMMForm::GoFullScreen() {
  // Everything is read before anything is changed, so the saved values are the windowed ones.
  FSavedWindowState = WindowState();
  FSavedBorderStyle = BorderStyle();
  FSavedMenu = Menu();
  FSavedWidth = Width();
  FSavedHeight = Height();
  FSavedLeft = Left();
  FSavedTop = Top();
  SetWindowState(TWindowState::Maximized);
  SetBorderStyle(TBorderStyle::None);
  SetMenu(nullptr);
  FFullScreen = true;
}

void TVorlapMMForm::BackToWindow() {
  Precondition(FFullScreen, "TvorlapMMForm.BackToWindow");
  // Outside full screen nothing was saved: restoring would shrink the window to
  // nothing, so a window that was never in full screen stays as it is.
  if (!FFullScreen) return;
  SetWidth(FSavedWidth);
  SetHeight(FSavedHeight);
  SetLeft(FSavedLeft);
  SetTop(FSavedTop);
  SetMenu(FSavedMenu);
  SetBorderStyle(FSavedBorderStyle);
  SetWindowState(FSavedWindowState);
  FFullScreen = false;
}

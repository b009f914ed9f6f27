// The headless windows, message boxes, dialogs and the desktop's services: what the
// program shows and asks is recorded, and scripted answers are given.
#include "platform/headless/HeadlessBackend.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/Controls.h"
#include "platform/DialogModel.h"
#include "platform/headless/HeadlessWindow.h"

// --- windows --------------------------------------------------------------------------

std::unique_ptr<INativeWindow> THeadlessBackend::CreateNativeWindow(TForm& Form) {
  // The caller owns the window through the returned pointer; the backend keeps only a raw pointer
  // in its live list until WindowDestroyed removes it.
  auto Window = std::make_unique<THeadlessWindow>(*this, Form);
  FWindows.push_back(Window.get());
  return Window;
}

void THeadlessBackend::WindowShown(THeadlessWindow* Window) {
  // Erasing first moves a window shown again to the top without listing it twice.
  std::erase(FShown, Window);
  FShown.push_back(Window);
  // The window system activates a new window a moment later, as a message.
  Queue({}, [this, Window] { Activate(Window); }, false);
}

void THeadlessBackend::WindowHidden(THeadlessWindow* Window) {
  std::erase(FShown, Window);
  if (Window != FActive) return;
  // Only hiding the active window passes activation on, to the window shown last among those still
  // shown, or to none.
  THeadlessWindow* Next = FShown.empty() ? nullptr : FShown.back();
  Queue({}, [this, Next] { Activate(Next); }, false);
}

void THeadlessBackend::WindowDestroyed(THeadlessWindow* Window) {
  std::erase(FWindows, Window);
  std::erase(FShown, Window);
  // No activation message is queued here, and the form of the destroyed window hears no
  // deactivation.
  if (FActive == Window) FActive = nullptr;
}

void THeadlessBackend::Activate(THeadlessWindow* Window) {
  // Activation runs later as a message, so by then the window may be gone or hidden again; such a
  // request is dropped.
  if (Window && (std::find(FWindows.begin(), FWindows.end(), Window) == FWindows.end() || !Window->Visible)) return;
  if (Window == FActive) return;
  THeadlessWindow* Old = FActive;
  FActive = Window;
  // The old form hears its deactivation before the new one hears its activation.
  if (Old && std::find(FWindows.begin(), FWindows.end(), Old) != FWindows.end()) Old->Form().HandleActivate(false);
  if (Window) Window->Form().HandleActivate(true);
}

THeadlessWindow* THeadlessBackend::WindowOf(const TForm& Form) {
  return dynamic_cast<THeadlessWindow*>(Form.NativeWindow());
}

TBitmap THeadlessBackend::Shot(const TForm& Form) { return Form.Surface(); }

// --- boxes, dialogs and the desktop ---------------------------------------------------

namespace {

// A modal box or dialog takes the keyboard, as on a desktop: the main window hears no
// release of the keys held when it opens.
void KeyboardTakenFromMainForm() {
  // Does nothing when there is no application or no main form yet.
  if (TForm* Main = Application ? Application->MainForm() : nullptr) Main->HandleKeysLost();
}

}  // namespace

host::TMsgResult THeadlessBackend::MessageBox(const std::string& Caption, const std::string& Text,
                                              host::TMsgButtons Buttons, host::TMsgIcon Icon) {
  using host::TMsgResult;
  KeyboardTakenFromMainForm();
  std::vector<TMsgResult> Allowed;
  switch (Buttons) {
    case host::TMsgButtons::OK:
      Allowed = {TMsgResult::OK};
      break;
    case host::TMsgButtons::YesNo:
      Allowed = {TMsgResult::Yes, TMsgResult::No};
      break;
    case host::TMsgButtons::OKAbort:
      Allowed = {TMsgResult::OK, TMsgResult::Abort};
      break;
  }
  // Without a queued answer the box takes its first button: OK for OK and OKAbort, Yes for YesNo.
  TMsgResult Answer = Allowed.front();
  if (!FAnswers.empty()) {
    Answer = FAnswers.front();
    FAnswers.erase(FAnswers.begin());
    // The answer has already been taken from the queue, so it is used up even when this throws.
    if (std::find(Allowed.begin(), Allowed.end(), Answer) == Allowed.end()) {
      throw EHeadlessScript("headless: the queued answer fits no button of the box \"" + Caption + "\"");
    }
  }
  // Only answered boxes are recorded; a box whose queued answer fits no button is not.
  FMessageBoxes.push_back({Caption, Text, Buttons, Icon, Answer});
  return Answer;
}

bool THeadlessBackend::RunDialog(TDialogModel& Model) {
  KeyboardTakenFromMainForm();
  bool Accepted = false;
  if (!FDialogScripts.empty()) {
    TDialogScript Script = std::move(FDialogScripts.front());
    FDialogScripts.erase(FDialogScripts.begin());
    Accepted = Script(Model);
  }
  // A dialog that had no script is recorded as well, as not accepted.
  FDialogs.push_back({Model.Name, Model.Caption, Accepted});
  return Accepted;
}

std::string THeadlessBackend::ChooseFile(const TFileChoice& Choice) {
  FFileChoices.push_back(Choice);
  // Every chooser is recorded before it is answered; the empty string stands for cancel.
  if (FFileAnswers.empty()) return {};
  std::string Answer = std::move(FFileAnswers.front());
  FFileAnswers.erase(FFileAnswers.begin());
  return Answer;
}

void THeadlessBackend::ShowAbout(const TAboutFacts& Facts) {
  FAbout = Facts;
  ++FAboutShown;
}

void THeadlessBackend::ShowShortcuts(const std::vector<TShortcutGroup>& Groups) {
  FShortcuts = Groups;
  ++FShortcutsShown;
}

bool THeadlessBackend::OpenUri(const std::string& Uri) {
  FOpenedUris.push_back(Uri);
  return FOpenUriResult;
}

void THeadlessBackend::SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot) {
  (void)Picture;
  (void)Mask;
  FCursorShapes[Slot] = HotSpot;
}

void THeadlessBackend::Halt(int ExitCode) {
  // Exit follows even when the handler returns, so Halt only leaves by an exception or by ending
  // the process.
  if (FHaltHandler) FHaltHandler(ExitCode);
  std::exit(ExitCode);
}

std::string THeadlessBackend::ExecutablePath() {
  if (!FExecutablePath.empty()) return FExecutablePath;
  char Buffer[PATH_MAX];
  // readlink does not end the text with a null character, so the string is built from the returned
  // length. A failure (-1) or an empty result gives an empty path.
  const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
  return Length > 0 ? std::string(Buffer, static_cast<size_t>(Length)) : std::string();
}

std::string THeadlessBackend::ApplicationTitle() { return Application ? Application->Title : "Kubelio"; }

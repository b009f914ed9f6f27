/*
 * Records in public fields what the program asks of a form's window, and tells the backend when
 * the window is shown, hidden or destroyed.
 */
#include "platform/headless/HeadlessWindow.h"

#include "platform/Controls.h"
#include "platform/InputLatency.h"
#include "platform/headless/HeadlessBackend.h"

THeadlessWindow::THeadlessWindow(THeadlessBackend& Backend, TForm& Form) : FBackend(Backend), FForm(Form) {}

THeadlessWindow::~THeadlessWindow() { FBackend.WindowDestroyed(this); }

void THeadlessWindow::Show() {
  Visible = true;
  // A window shown again no longer reads as closed.
  Closed = false;
  FBackend.WindowShown(this);
}

void THeadlessWindow::Hide() {
  Visible = false;
  FBackend.WindowHidden(this);
}

void THeadlessWindow::SetClientSize(int Width, int Height) {
  ClientWidth = Width;
  ClientHeight = Height;
}

void THeadlessWindow::Present(const TRect& Rect) {
  // At 16384 entries the oldest are erased down to 8192. That keeps at least the last MaxPresented
  // and erases only once every 8192 presents.
  if (Presented.size() >= 2 * MaxPresented) Presented.erase(Presented.begin(), Presented.end() - MaxPresented);
  Presented.push_back(Rect);
  InputLatency().Presented(FBackend.NowMicroseconds());
}

void THeadlessWindow::Close() {
  Closed = true;
  Hide();
}

bool THeadlessWindow::ChoosePopupItem(const std::string& PathOrName) {
  if (Popups.empty() || !Popups.back().Menu) return false;
  TMenuItem* Item = Popups.back().Menu->Find(PathOrName);
  // The menu counts as closed even when the item is missing or disabled, so a second choice
  // returns false.
  Popups.back().Menu = nullptr;
  if (!Item || !Item->Enabled() || !Item->Visible()) return false;
  Item->Click();
  return true;
}

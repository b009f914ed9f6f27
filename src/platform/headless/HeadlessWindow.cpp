#include "platform/headless/HeadlessWindow.h"

#include "platform/headless/HeadlessBackend.h"

THeadlessWindow::THeadlessWindow(THeadlessBackend& Backend, TForm& Form) : FBackend(Backend), FForm(Form) {}

THeadlessWindow::~THeadlessWindow() { FBackend.WindowDestroyed(this); }

void THeadlessWindow::Show() {
  Visible = true;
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

void THeadlessWindow::Close() {
  Closed = true;
  Hide();
}

#include <algorithm>

#include "platform/Application.h"
#include "support/SysUtils.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) {
  if (!Application) Application = this;
}

TApplication::~TApplication() {
  // Every form hears OnDestroy while all forms are still whole; then the owned forms
  // go, last created first.
  for (size_t I = FForms.size(); I-- > 0;) {
    if (I < FForms.size()) FForms[I]->BeforeDestruction();
  }
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::RegisterForm(TForm* Form) {
  if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

void TApplication::UnregisterForm(TForm* Form) {
  std::erase(FForms, Form);
  if (FMainForm == Form) FMainForm = nullptr;
}

void TApplication::ProcessMessages() { Backend().ProcessMessages(); }

void TApplication::Terminate() { Backend().Terminate(); }

bool TApplication::Terminated() const { return Backend().Terminated(); }

void TApplication::Run() {
  // A program that made its forms without CreateForm still has a main form: the first.
  if (!FMainForm && !FForms.empty()) FMainForm = FForms.front();
  if (!FMainForm) return;
  FMainForm->Show();
  // No deadline of its own: the loop sleeps until something happens.
  while (FMainForm && !FMainForm->Closed() && !Terminated()) {
    Backend().WaitForEvent(Backend().GetTickCount() + 0x7FFFFFFFu);
  }
}

void TApplication::ShowException(const std::exception& E) {
  if (dynamic_cast<const EAbort*>(&E)) return;
  Backend().MessageBox(Title, E.what(), host::TMsgButtons::OK, host::TMsgIcon::Error);
}

void TApplication::PaintPendingForms() {
  // By index: a form's painting may pump messages that create or free forms.
  for (size_t I = 0; I < FForms.size(); ++I) FForms[I]->PaintPending();
}

bool TApplication::HasPendingPaint() const {
  return std::any_of(FForms.begin(), FForms.end(), [](const TForm* F) { return F->HasPendingPaint(); });
}

#pragma once
// The application: its forms, the main form, the message loop and the default
// display of an exception.
#include <exception>
#include <string>
#include <vector>

#include "platform/Form.h"

class TApplication : public TComponent {
 public:
  // The first application made becomes the global Application.
  TApplication();
  ~TApplication() override;
  std::string Title = "Kubelio";
  TForm* MainForm() const { return FMainForm; }
  const std::vector<TForm*>& Forms() const { return FForms; }

  // Creates a form owned by the application; the first one becomes the main form.
  template <class F>
  F* CreateForm() {
    F* Form = new F(this);
    if (!FMainForm) FMainForm = Form;
    return Form;
  }
  void RegisterForm(TForm* Form);
  void UnregisterForm(TForm* Form);

  void ProcessMessages();
  void Terminate();
  bool Terminated() const;
  // Runs the message loop until the main form has closed or termination was asked.
  void Run();
  // The default display of an exception that reached the message loop: an error box
  // with the application title as caption. The silent EAbort shows nothing.
  void ShowException(const std::exception& E);
  // Repaints every form's invalidated areas (called by the backends when idle).
  void PaintPendingForms();
  // Some visible form has rectangles waiting to be repainted.
  bool HasPendingPaint() const;

  TNotifyEvent OnActivate, OnDeactivate;

 private:
  TForm* FMainForm = nullptr;
  std::vector<TForm*> FForms;
};

// The one application object of the process. Global because every form registers
// with it when it is made and the backends' message loops and windows find the main
// form through it; no single owner could hand it to all of them.
extern TApplication* Application;

#pragma once
// The main window: caption "Kubelio", black, with the main menu.
#include "platform/Controls.h"

class TMainForm : public TForm {
 public:
  explicit TMainForm(TComponent* AOwner);

  TMainMenu* MainMenu1;
  TMenuItem* Game1;
  TMenuItem* Exit1;

  void Exit1Click(TObject* Sender);
};

extern TMainForm* MainForm;

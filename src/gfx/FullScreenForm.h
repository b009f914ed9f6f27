#pragma once
// The base form of the main window, which can switch to full screen and back, and the
// start-up check of the display's colour depth.
#include "platform/Controls.h"

// The program needs at least 256 colours: fewer end it after an error box, exactly 256
// asks whether to go on. Ending means asking the application to terminate; start-up
// checks that request before it creates its windows.
void CheckDisplayMode();

class TVorlapMMForm : public TForm {
 public:
  explicit TVorlapMMForm(TComponent* AOwner);

  // Routes the application's activate and deactivate notifications to this form.
  void FormCreate(TObject* Sender);
  // Repaints the whole form.
  void FormActivate(TObject* Sender);

  // Saves the window's state, border, menu, size and position, then shows the form
  // maximised without border and menu.
  void GoFullScreen();
  // Restores what GoFullScreen saved. Only meaningful in full screen; called outside
  // it, the check is reported and the window is left as it is.
  void BackToWindow();
  bool FullScreen() const { return FFullScreen; }

 private:
  TWindowState FSavedWindowState = TWindowState::Normal;
  TBorderStyle FSavedBorderStyle = TBorderStyle::Single;
  TMainMenu* FSavedMenu = nullptr;
  bool FFullScreen = false;
  int FSavedWidth = 0, FSavedHeight = 0, FSavedLeft = 0, FSavedTop = 0;
};

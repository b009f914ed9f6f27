#pragma once
// The options dialog: rotation direction, "Nastiness", pausing when the window is
// left, the board's looks (grid lines, landing spot, brick symbols, calm screen), the
// window size, sound effects and the player's own keys.
// The form is created once at start-up and never shown as a window of ours: each
// showing hands its controls, as a dialog model, to the platform, which shows a native
// modal dialog (or, in scripted runs, answers it from the script). The controls keep
// their state between showings except for what showing sets from the settings.
#include <optional>
#include <string>

#include "app/KeyBindings.h"
#include "platform/Controls.h"
#include "platform/DialogModel.h"

class TOptionsForm : public TForm {
 public:
  explicit TOptionsForm(TComponent* AOwner);

  // Shows the dialog modally: FormShow, the dialog itself, FormClose. True when it was
  // left with OK.
  bool ShowModal();

  // Controls from the settings variables.
  void FormShow(TObject* Sender);
  // Variables from the controls, only when the dialog was left with OK; then the board
  // and the sound follow the new settings at once.
  void FormClose(bool Ok);

  // The dialog's controls (the names the platform and the scripts know them by).
  TDialogModel& Model() { return FModel; }
  TDialogControl& Control(const std::string& Name);
  // The name of the keys page's entry Slot (0..2) of Action ("KeyRotate1").
  static std::string KeyEntryName(TBoardAction Action, int Slot);
  // The player pressed Key on a key entry of the keys page: taken, or refused with a
  // word on the page when another command has it already or the menus need it and the
  // command would take it from them. 0 empties the entry.
  void ChooseKey(TDialogControl& Entry, int Key);

 private:
  TDialogModel FModel;
  void BuildModel();
  void ShowKeys(const TKeyBindings& Bindings);
  // The command whose key entry Entry is.
  static std::optional<TBoardAction> ActionOfEntry(const TDialogControl& Entry);
  TKeyBindings ShownKeys();
};

// The options dialog, made at start-up.
// Global because it is one of the program's named forms: start-up, the whole-program
// tools and the tests find the form by this name. Inside the program only its own
// layer reads it; the other layers are handed the form when the forms are joined.
extern TOptionsForm* OptionsForm;

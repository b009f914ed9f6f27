#pragma once
// A dialog described as data, shown by the backend as a native modal dialog (GTK) or
// answered by the script (headless). The backend writes the user's choices back into
// the model when the dialog closes with OK.
#include <functional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

struct TDialogControl {
  // A Label shows its caption. A KeyEntry shows the key in Key; the player clicks it
  // and presses a key to change it (the model's OnKeyChosen decides).
  enum class TKind { GroupBox, ToggleButton, RadioGroup, CheckBox, Button, DropDownList, Label, KeyEntry };
  TKind Kind = TKind::CheckBox;
  std::string Name;     // the component's name, used by scripts ("ClockwiseButton")
  std::string Caption;  // "&" marks the access key
  TRect Bounds;         // position inside its page, in dialog pixels
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;             // check boxes, toggle buttons (pressed)
  int GroupIndex = 0;               // toggle buttons: exactly one of a group is pressed
  TBitmap Glyph;                    // toggle buttons: the picture
  std::vector<std::string> Items;   // radio groups, drop-down lists
  int ItemIndex = -1;               // radio groups, drop-down lists
  int Key = 0;                      // key entries: a virtual-key code, 0 for none
  std::string KeyText;              // key entries: how the key is shown
  // Buttons: what a click does to the model; the dialog then shows the model again.
  std::function<void()> OnClick;
};

struct TDialogPage {
  std::string Caption;
  std::vector<TDialogControl> Controls;
};

struct TDialogModel {
  std::string Name;  // "OptionsForm"
  std::string Caption;
  int ClientWidth = 0, ClientHeight = 0;
  std::vector<TDialogPage> Pages;
  std::string OkCaption = "OK", CancelCaption = "Cancel";
  // The player pressed Key (a virtual-key code; 0 clears the entry) on the key entry
  // Entry. The owner of the model takes the key or refuses it, changing the model as
  // it sees fit; the dialog then shows the model again.
  std::function<void(TDialogControl& Entry, int Key)> OnKeyChosen;

  TDialogControl* Find(const std::string& ControlName);
};

#pragma once
// A dialog described as data, shown by the backend as a native modal dialog (GTK) or
// answered by the script (headless). The backend writes the user's choices back into
// the model when the dialog closes with OK.
#include <string>
#include <vector>

#include "platform/Bitmap.h"

struct TDialogControl {
  enum class TKind { GroupBox, ToggleButton, RadioGroup, CheckBox, Button, DropDownList };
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

  TDialogControl* Find(const std::string& ControlName);
};

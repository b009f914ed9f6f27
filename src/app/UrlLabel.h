#pragma once
// A label that opens a link when clicked: a web page, a mail link, or any document the
// desktop knows how to open. It looks like a link (blue, underlined, hand cursor),
// shows its active colour while the left button is held on it, and offers a "Copy"
// context menu that puts its caption on the clipboard.
#include <string>

#include "platform/Controls.h"

// The cursor slot of the link labels (the game's own cursors use 0 to 4).
constexpr int crLinkHand = 5;

class TUrlLabel;

// The targets of the Help menu's links.
extern const char* const HomePageUrl;
extern const char* const SupportMailUrl;

// A link label of the main window's Help menu on Parent at Top: hidden and disabled,
// white Arial of 9 pixels without underline, centred across the window; the menu item
// clicks it.
TUrlLabel* PlaceHelpLink(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Top,
                         const std::string& Caption, const std::string& Url);

class TUrlLabel : public TLabel {
 public:
  explicit TUrlLabel(TComponent* AOwner);
  ~TUrlLabel() override;

  // The link to open; when it is empty or only blanks, the caption is opened instead.
  std::string URL;
  // The font colour while the left button is down on the label.
  TColor ActiveColor = clPurple;

  // OnClick, then opens the link through the desktop. Also works on a hidden or
  // disabled label when called by the program.
  void Click() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

  // The context menu: one item, "Copy".
  TMenuItem& PopupMenu() const { return *FPopupMenu; }
  // What a click opens: URL unless it is blank, otherwise the caption.
  std::string Target() const;

 private:
  TMenuItem* FPopupMenu = nullptr;  // owned by the label, with its item
  TColor FSavedColor = clBlue;
  bool FPressed = false;
  void CopyItemClick(TObject* Sender);
};

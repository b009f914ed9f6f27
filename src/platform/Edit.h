#pragma once
// A one-line edit box.
#include <cstdint>
#include <string>

#include "platform/WinControl.h"

// A one-line edit box drawn by us: flat, in its own colours, with a caret and a
// selection. It gets text and editing keys while it has the focus.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* AOwner);
  ~TEdit() override;
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int MaxLength = 0;  // characters; 0 is unlimited
  void SelectAll();
  void SetFocus();
  bool Focused() const;
  TNotifyEvent OnExit;  // the edit box lost the focus
  TNotifyEvent OnChange;

  void Paint(TCanvas& Canvas) override;
  void SetVisible(bool Value) override;  // hiding takes the focus away
  // Called by the form for the focused control.
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(const std::string& Utf8Char);
  void FocusLost();
  // A left click takes the focus and puts the caret at the nearest character edge.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The selection in bytes of Text (always on character boundaries).
  int SelStart() const { return FSelStart; }
  int SelLength() const { return FSelLength; }

 private:
  std::string FText;
  int FSelStart = 0, FSelLength = 0;
  int FAnchor = 0, FCaret = 0;  // the fixed and the moving end of the selection, bytes
  int FScroll = 0;               // pixels of text scrolled out on the left
  bool FCaretShown = true;
  uintptr_t FBlinkTimer = 0;
  void SetSelection(int Anchor, int Caret);
  void ReplaceSelection(const std::string& Utf8);
  void StartBlink();
  void StopBlink();
};

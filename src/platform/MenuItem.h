#pragma once
// A menu entry: caption with access key, check mark, radio group, sub-items.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

// A key that chooses a menu item from anywhere in its window: a typed character with
// modifiers (ssCtrl), so that Ctrl+? is found wherever the keyboard puts the "?".
struct TMenuShortCut {
  char32_t Character = 0;
  unsigned Shift = 0;
};

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }  // "&" marks the access key, "-" a separator
  void SetCaption(const std::string& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool RadioItem = false;
  // Shown beside the caption; nothing when Character is 0.
  TMenuShortCut ShortCut;
  int GroupIndex = 0;
  bool IsSeparator() const { return FCaption == "-"; }

  const std::vector<TMenuItem*>& Items() const { return FItems; }
  void Add(TMenuItem* Item);
  TMenuItem* ParentItem() const { return FParentItem; }
  // Finds an item by its path of captions without "&" ("Game/New") or by its Name.
  TMenuItem* Find(const std::string& PathOrName);

  TNotifyEvent OnClick;
  void Click();

  // Set by the menu owning the item; a change notifies the window showing it.
  std::function<void()> OnChange;

 private:
  std::string FCaption;
  bool FChecked = false, FEnabled = true, FVisible = true;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParentItem = nullptr;
  void Changed();
};

#include <algorithm>

#include "platform/MenuItem.h"

namespace {

// The caption as the user reads it: "&" marks the access key, "&&" is a literal "&".
std::string PlainCaption(const std::string& Caption) {
  std::string Result;
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&') {
      if (I + 1 < Caption.size() && Caption[I + 1] == '&') Result += '&', ++I;
      continue;
    }
    Result += Caption[I];
  }
  return Result;
}

TMenuItem* FindByName(const TMenuItem& Parent, const std::string& Name) {
  if (Name.empty()) return nullptr;
  for (TMenuItem* Child : Parent.Items()) {
    if (Child->Name == Name) return Child;
    if (TMenuItem* Found = FindByName(*Child, Name)) return Found;
  }
  return nullptr;
}

}  // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Items are freed by their owner; the tree only has to forget the links.
  if (FParentItem) std::erase(FParentItem->FItems, this);
  for (TMenuItem* Item : FItems) Item->FParentItem = nullptr;
}

void TMenuItem::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed();
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  // Checking a radio item unchecks the others of its group.
  if (Value && RadioItem && FParentItem) {
    for (TMenuItem* Sibling : FParentItem->FItems) {
      if (Sibling != this && Sibling->RadioItem && Sibling->GroupIndex == GroupIndex) Sibling->FChecked = false;
    }
  }
  Changed();
}

void TMenuItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed();
}

void TMenuItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed();
}

void TMenuItem::Add(TMenuItem* Item) {
  if (Item->FParentItem) std::erase(Item->FParentItem->FItems, Item);
  Item->FParentItem = this;
  FItems.push_back(Item);
  Changed();
}

TMenuItem* TMenuItem::Find(const std::string& PathOrName) {
  // First as a path of captions below this item.
  TMenuItem* Item = this;
  size_t Start = 0;
  while (Item && Start <= PathOrName.size()) {
    const size_t Slash = std::min(PathOrName.find('/', Start), PathOrName.size());
    const std::string Part = PathOrName.substr(Start, Slash - Start);
    auto It = std::find_if(Item->FItems.begin(), Item->FItems.end(),
                           [&](TMenuItem* I) { return PlainCaption(I->FCaption) == Part; });
    Item = It == Item->FItems.end() ? nullptr : *It;
    Start = Slash + 1;
  }
  if (Item) return Item;
  // Then as the name of an item anywhere below.
  return FindByName(*this, PathOrName);
}

void TMenuItem::Click() {
  if (!FEnabled || !OnClick) return;
  TNotifyEvent Handler = OnClick;
  Handler(this);
}

void TMenuItem::Changed() {
  for (TMenuItem* I = this; I; I = I->FParentItem) {
    if (I->OnChange) {
      I->OnChange();
      return;
    }
  }
}

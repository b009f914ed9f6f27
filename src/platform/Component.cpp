#include <strings.h>

#include <algorithm>

#include "platform/Component.h"

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (FOwner) std::erase(FOwner->FComponents, this);
}

void TComponent::DestroyComponents() {
  FDestroying = true;
  // Each component takes itself out of the list as it dies, so the list shrinks from
  // the end: the last created goes first.
  while (!FComponents.empty()) delete FComponents.back();
}

// Names compare without regard to case, as the layouts were written that way.
TComponent* TComponent::FindComponent(const std::string& Name) const {
  if (Name.empty()) return nullptr;
  for (TComponent* C : FComponents) {
    if (strcasecmp(C->Name.c_str(), Name.c_str()) == 0) return C;
  }
  return nullptr;
}

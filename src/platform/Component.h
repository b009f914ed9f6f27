#pragma once
// Components with owners and names: every control, menu and timer is one, and its
// owner frees it.
#include <string>
#include <vector>

#include "support/Classes.h"

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;  // frees the owned components, last created first
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  const std::vector<TComponent*>& Components() const { return FComponents; }
  TComponent* FindComponent(const std::string& Name) const;

  std::string Name;
  int Tag = 0;

  // Called once the component's layout values have been set (see the forms' builders).
  virtual void Loaded() { FLoading = false; }
  bool Loading() const { return FLoading; }
  bool Destroying() const { return FDestroying; }

 protected:
  bool FLoading = true;
  bool FDestroying = false;
  // Frees the owned components now, last created first. Derived destructors call it
  // first so that the components die while the whole owner is still intact.
  void DestroyComponents();

 private:
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
};

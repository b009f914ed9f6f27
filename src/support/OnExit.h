#pragma once
// Runs an action when the scope ends, however it ends (also when an exception passes):
//   TOnExit Close([this] { CloseScreen(); });
#include <utility>

template <class F>
class TOnExit {
 public:
  explicit TOnExit(F Action) : FAction(std::move(Action)) {}
  ~TOnExit() { FAction(); }
  TOnExit(const TOnExit&) = delete;
  TOnExit& operator=(const TOnExit&) = delete;

 private:
  F FAction;
};

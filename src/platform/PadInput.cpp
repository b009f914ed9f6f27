#include "platform/PadInput.h"

#include <algorithm>
#include <vector>

namespace {

constexpr TPadButton DirectionButtons[] = {TPadButton::Up, TPadButton::Down, TPadButton::Left, TPadButton::Right};

// Every controller's input, so that losing the focus lets go of all of them.
std::vector<TPadInput*>& Inputs() {
  static std::vector<TPadInput*> List;
  return List;
}

}  // namespace

TPadInput::TPadInput(std::function<void(TPadButton)> Press) : FPress(std::move(Press)) { Inputs().push_back(this); }

TPadInput::~TPadInput() { std::erase(Inputs(), this); }

void TPadInput::SetRepeat(uint32_t Delay, uint32_t Interval) {
  SharedDelay = Delay;
  // An interval of 0 would repeat at every tick; one press per tick is the most anyway.
  SharedInterval = std::max<uint32_t>(Interval, 1);
}

void TPadInput::ReleaseAll() {
  for (TPadInput* Input : Inputs()) Input->Reset();
}

int TPadInput::DirectionIndex(TPadButton Button) {
  for (int D = 0; D < Directions; ++D)
    if (DirectionButtons[D] == Button) return D;
  return -1;
}

void TPadInput::Button(TPadButton Button, bool Down, uint32_t Now) {
  const int D = DirectionIndex(Button);
  if (D >= 0) return Hold(D, true, Down, Now);
  if (Down && FPress) FPress(Button);
}

void TPadInput::Stick(bool Horizontal, int Value, uint32_t Now) {
  const int Negative = Horizontal ? 2 : 0, Positive = Horizontal ? 3 : 1;
  auto Update = [&](int D, int Push) {
    if (!FHeld[D].Stick && Push > StickPress) Hold(D, false, true, Now);
    else if (FHeld[D].Stick && Push < StickRelease) Hold(D, false, false, Now);
  };
  Update(Negative, -Value);
  Update(Positive, Value);
}

void TPadInput::Hold(int D, bool FromButton, bool Down, uint32_t Now) {
  THeld& H = FHeld[D];
  const bool WasHeld = H.Button || H.Stick;
  (FromButton ? H.Button : H.Stick) = Down;
  if (WasHeld || !Down) return;
  H.NextRepeat = Now + SharedDelay;
  if (FPress) FPress(DirectionButtons[D]);
}

void TPadInput::Tick(uint32_t Now) {
  for (int D = 0; D < Directions; ++D) {
    THeld& H = FHeld[D];
    // One press per tick at most: a late tick must not fire a burst of moves.
    if ((H.Button || H.Stick) && static_cast<int32_t>(Now - H.NextRepeat) >= 0) {
      H.NextRepeat = Now + SharedInterval;
      if (FPress) FPress(DirectionButtons[D]);
    }
  }
}

void TPadInput::Reset() { FHeld = {}; }

bool TPadInput::Holding() const {
  for (const THeld& H : FHeld)
    if (H.Button || H.Stick) return true;
  return false;
}

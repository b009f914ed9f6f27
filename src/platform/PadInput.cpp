#include "platform/PadInput.h"

namespace {

constexpr TPadButton DirectionButtons[] = {TPadButton::Up, TPadButton::Down, TPadButton::Left, TPadButton::Right};

}  // namespace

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
  H.NextRepeat = Now + RepeatDelay;
  if (FPress) FPress(DirectionButtons[D]);
}

void TPadInput::Tick(uint32_t Now) {
  for (int D = 0; D < Directions; ++D) {
    THeld& H = FHeld[D];
    // One press per tick at most: a late tick must not fire a burst of moves.
    if ((H.Button || H.Stick) && static_cast<int32_t>(Now - H.NextRepeat) >= 0) {
      H.NextRepeat = Now + RepeatInterval;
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

#pragma once
// Game controllers through SDL's game-controller support: plugged in and pulled out at
// any time, their buttons and left stick handed to the main form as TPadButton
// presses (see PadInput.h), held directions repeating. SDL is loaded only once a
// controller may be there: the input devices are looked at every two seconds, and SDL
// then watches for controllers itself.
#include <cstdint>
#include <memory>

class TPadInput;

class TGtkGamepad {
 public:
  TGtkGamepad();
  ~TGtkGamepad();
  TGtkGamepad(const TGtkGamepad&) = delete;
  TGtkGamepad& operator=(const TGtkGamepad&) = delete;

  // Starts watching for controllers; with Now, SDL's controller support starts at once
  // (for controllers that are no device file, such as SDL's virtual ones).
  void Start(bool Now = false);
  // SDL's controller support runs.
  bool Running() const { return FSdl != nullptr; }
  // Handles what SDL has to say at once (the poll timer does it otherwise).
  void Poll();

 private:
  struct TSdl;
  std::unique_ptr<TSdl> FSdl;
  std::unique_ptr<TPadInput> FInput;
  unsigned FWatch = 0, FPoller = 0;
  bool FStarted = false;

  bool StartSdl();
  static int WatchDevices(void* Self);
  static int PollTick(void* Self);
};

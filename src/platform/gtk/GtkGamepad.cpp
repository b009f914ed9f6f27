/*
 * Drives game controllers from GLib timers. Start either loads SDL at once or arms a two-second
 * watch that looks for joystick device files until one appears. StartSdl then binds the library's
 * functions, starts the game-controller subsystem and arms a 10 ms poll. Each poll drains SDL's
 * event queue, opens added controllers, closes removed ones, and passes buttons and left-stick
 * motion to the TPadInput, whose presses reach the main form. Both timer ids are kept so the
 * destructor can remove those sources.
 */
#include "platform/gtk/GtkGamepad.h"

#include <SDL.h>
#include <glib.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/Controls.h"
#include "platform/PadInput.h"
#include "platform/gtk/GtkMessages.h"
#include "platform/gtk/SdlLibrary.h"

namespace {

// A joystick's device file: the classic interface (js0) or an event device named so.
bool ControllerDeviceExists() {
  std::error_code Error;
  // The error_code overload turns a missing directory into an empty loop instead of an exception.
  // The same Error object is reused for the by-id scan.
  for (const auto& Entry : std::filesystem::directory_iterator("/dev/input", Error)) {
    const std::string Name = Entry.path().filename().string();
    if (Name.rfind("js", 0) == 0) return true;
  }
  for (const auto& Entry : std::filesystem::directory_iterator("/dev/input/by-id", Error)) {
    if (Entry.path().filename().string().find("-joystick") != std::string::npos) return true;
  }
  return false;
}

void PressOnMainForm(TPadButton Button) {
  // The form is looked up when the dispatched call runs, not now. With no Application or main form
  // at that time, the press is dropped.
  gtkmsg::Dispatch([Button] {
    if (TForm* Form = Application ? Application->MainForm() : nullptr) Form->HandlePadButton(Button);
  });
}

bool PadButtonOf(int SdlButton, TPadButton& Button) {
  switch (SdlButton) {
    case SDL_CONTROLLER_BUTTON_A: Button = TPadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: Button = TPadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: Button = TPadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: Button = TPadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_START: Button = TPadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_BACK: Button = TPadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: Button = TPadButton::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Button = TPadButton::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Button = TPadButton::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Button = TPadButton::Right; return true;
    default: return false;
  }
}

uint32_t Now() { return static_cast<uint32_t>(g_get_monotonic_time() / 1000); }

}  // namespace

// SDL is loaded by name, as for the sound, so that a machine without controllers
// never loads it for them.
struct TGtkGamepad::TSdl {
  TSdlLibrary Library;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_PollEvent) PollEvent = nullptr;
  decltype(&SDL_IsGameController) IsGameController = nullptr;
  decltype(&SDL_GameControllerOpen) ControllerOpen = nullptr;
  decltype(&SDL_GameControllerClose) ControllerClose = nullptr;
  decltype(&SDL_GameControllerGetJoystick) ControllerJoystick = nullptr;
  decltype(&SDL_JoystickInstanceID) JoystickInstance = nullptr;
  // Open controllers by their instance id.
  std::map<SDL_JoystickID, SDL_GameController*> Open;

  bool Load() {
    if (!Library.Open()) return false;
    // Every function must be found. One missing symbol closes the library again and leaves SDL
    // unused.
    const bool Found = Library.Find(SetHint, "SDL_SetHint") && Library.Find(InitSubSystem, "SDL_InitSubSystem") &&
                       Library.Find(QuitSubSystem, "SDL_QuitSubSystem") && Library.Find(PollEvent, "SDL_PollEvent") &&
                       Library.Find(IsGameController, "SDL_IsGameController") &&
                       Library.Find(ControllerOpen, "SDL_GameControllerOpen") &&
                       Library.Find(ControllerClose, "SDL_GameControllerClose") &&
                       Library.Find(ControllerJoystick, "SDL_GameControllerGetJoystick") &&
                       Library.Find(JoystickInstance, "SDL_JoystickInstanceID");
    if (!Found) Library.Close();
    return Found;
  }
  // The controllers close before the library goes.
  ~TSdl() {
    // A TSdl whose library never opened has no controllers to close and no subsystem to quit.
    if (!Library.IsOpen()) return;
    for (auto& Entry : Open) ControllerClose(Entry.second);
    QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
};

TGtkGamepad::TGtkGamepad() : FInput(std::make_unique<TPadInput>(PressOnMainForm)) {}

TGtkGamepad::~TGtkGamepad() {
  if (FWatch) g_source_remove(FWatch);
  if (FPoller) g_source_remove(FPoller);
}

void TGtkGamepad::Start(bool Now) {
  if (!FStarted) {
    FStarted = true;
    // Only the first call may defer to the watch. Later calls, and any call with Now, start SDL
    // directly unless it already runs.
    if (!Now && !ControllerDeviceExists()) {
      FWatch = g_timeout_add_seconds(2, reinterpret_cast<GSourceFunc>(WatchDevices), this);
      return;
    }
  }
  if (!Running()) StartSdl();
}

int TGtkGamepad::WatchDevices(void* Self) {
  auto* Pad = static_cast<TGtkGamepad*>(Self);
  if (!ControllerDeviceExists()) return G_SOURCE_CONTINUE;
  Pad->FWatch = 0;
  Pad->StartSdl();
  return G_SOURCE_REMOVE;
}

bool TGtkGamepad::StartSdl() {
  auto Sdl = std::make_unique<TSdl>();
  if (!Sdl->Load()) return false;
  // Keeps SDL from installing its own handlers for signals such as SIGINT.
  Sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The program has no SDL window: controller events must come whatever has the focus.
  Sdl->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // On failure FSdl stays null, so Running() is false and a later Start call tries again.
  if (Sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  FSdl = std::move(Sdl);
  // Controllers already there are reported as added at the first poll. A hundred polls
  // a second keep the controller as quick as the keyboard.
  FPoller = g_timeout_add(10, reinterpret_cast<GSourceFunc>(PollTick), this);
  return true;
}

int TGtkGamepad::PollTick(void* Self) {
  static_cast<TGtkGamepad*>(Self)->Poll();
  return G_SOURCE_CONTINUE;
}

void TGtkGamepad::Poll() {
  if (!FSdl) return;
  SDL_Event Event;
  while (FSdl->PollEvent(&Event)) {
    switch (Event.type) {
      case SDL_CONTROLLERDEVICEADDED:
        if (FSdl->IsGameController(Event.cdevice.which)) {
          // The map is keyed by joystick instance id because a removal event's which is an
          // instance id, while an added event's which is a device index.
          if (SDL_GameController* C = FSdl->ControllerOpen(Event.cdevice.which))
            FSdl->Open[FSdl->JoystickInstance(FSdl->ControllerJoystick(C))] = C;
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto Found = FSdl->Open.find(Event.cdevice.which);
        if (Found == FSdl->Open.end()) break;
        FSdl->ControllerClose(Found->second);
        FSdl->Open.erase(Found);
        // Held input is cleared before the form hears of the removal.
        FInput->Reset();
        PressOnMainForm(TPadButton::Removed);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        TPadButton Button;
        if (PadButtonOf(Event.cbutton.button, Button))
          FInput->Button(Button, Event.type == SDL_CONTROLLERBUTTONDOWN, Now());
        break;
      }
      case SDL_CONTROLLERAXISMOTION:
        if (Event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || Event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
          FInput->Stick(Event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX, Event.caxis.value, Now());
        break;
      default: break;
    }
  }
  // Repeats of a held button or direction come from this call, so they run at the 10 ms poll rate
  // rather than on SDL events.
  if (FInput->Holding()) FInput->Tick(Now());
}

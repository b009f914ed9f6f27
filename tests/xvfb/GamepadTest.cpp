// Game controllers through the real SDL: a virtual controller of SDL's own, which SDL
// takes for a game controller, pressed and pushed as a player would, and pulled out.
// The test loads SDL by name as the game does, so both use the one copy of the library
// (a test program linked against SDL would have it loaded before any sound asked for
// it, which the sound tests check does not happen).
#include <SDL.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GtkTestUtils.h"
#include "platform/Controls.h"
#include "platform/PadInput.h"
#include "platform/gtk/GtkGamepad.h"
#include "platform/gtk/SdlLibrary.h"

namespace {

struct TSdlCalls {
  decltype(&SDL_JoystickAttachVirtualEx) AttachVirtual = nullptr;
  decltype(&SDL_JoystickDetachVirtual) DetachVirtual = nullptr;
  decltype(&SDL_JoystickGetDeviceInstanceID) DeviceInstance = nullptr;
  decltype(&SDL_JoystickFromInstanceID) FromInstance = nullptr;
  decltype(&SDL_JoystickSetVirtualButton) SetButton = nullptr;
  decltype(&SDL_JoystickSetVirtualAxis) SetAxis = nullptr;
  decltype(&SDL_NumJoysticks) NumJoysticks = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;

  bool Load() {
    // Loaded once and kept for the rest of the test program, as a library the program
    // linked would be: what SDL keeps for the life of the process (its hints, the
    // controller mappings) is then no leak when the game lets go of it.
    static TSdlLibrary* const Kept = new TSdlLibrary;
    TSdlLibrary& Library = *Kept;
    return Library.Open() && Library.Find(AttachVirtual, "SDL_JoystickAttachVirtualEx") &&
           Library.Find(DetachVirtual, "SDL_JoystickDetachVirtual") &&
           Library.Find(DeviceInstance, "SDL_JoystickGetDeviceInstanceID") &&
           Library.Find(FromInstance, "SDL_JoystickFromInstanceID") &&
           Library.Find(SetButton, "SDL_JoystickSetVirtualButton") &&
           Library.Find(SetAxis, "SDL_JoystickSetVirtualAxis") && Library.Find(NumJoysticks, "SDL_NumJoysticks") &&
           Library.Find(InitSubSystem, "SDL_InitSubSystem") && Library.Find(QuitSubSystem, "SDL_QuitSubSystem");
  }
};

struct TGamepadTest : testing::Test {
  TSdlCalls Sdl;
  TForm* Form = nullptr;
  std::vector<TPadButton> Presses;
  std::vector<int64_t> PressTimes;  // when each press reached the form, milliseconds
  std::unique_ptr<TGtkGamepad> Pad;
  SDL_JoystickID Instance = -1;
  SDL_Joystick* Joystick = nullptr;
  bool OwnJoysticks = false;  // the test started SDL's joysticks itself

  void StartAndPlug() {
    Pad->Start(true);
    ASSERT_TRUE(Pad->Running());
    Plug();
  }

  void SetUp() override {
    if (!Sdl.Load()) GTEST_SKIP() << "SDL 2 with virtual joysticks is not installed";
    // The controller's presses go to the main form.
    ASSERT_EQ(Application->MainForm(), nullptr);
    Form = Application->CreateForm<TForm>();
    Form->OnPadButton = [this](TObject*, TPadButton Button) {
      Presses.push_back(Button);
      PressTimes.push_back(g_get_monotonic_time() / 1000);
    };
    Pad = std::make_unique<TGtkGamepad>();
  }
  void TearDown() override {
    Pad.reset();
    if (OwnJoysticks) Sdl.QuitSubSystem(SDL_INIT_JOYSTICK);
    if (Form) Form->BeforeDestruction();
    delete Form;
  }

  // Attaches a virtual controller with every button and axis SDL knows of a game
  // controller, and waits for the game to open it.
  void Plug() {
    Attach();
    // SDL opens the joystick under the controller the game opens.
    ASSERT_TRUE(PumpUntil([&] { return Sdl.FromInstance(Instance) != nullptr; }));
    Joystick = Sdl.FromInstance(Instance);
  }
  void Attach() {
    SDL_VirtualJoystickDesc Desc{};
    Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    Desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    Desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    Desc.name = "Kubelio test pad";
    const int Index = Sdl.AttachVirtual(&Desc);
    ASSERT_GE(Index, 0);
    Instance = Sdl.DeviceInstance(Index);
  }

  // Down and up again, and what arrived at the form meanwhile.
  std::vector<TPadButton> Press(SDL_GameControllerButton Button) {
    Presses.clear();
    Sdl.SetButton(Joystick, Button, SDL_PRESSED);
    EXPECT_TRUE(PumpUntil([&] { return !Presses.empty(); })) << "button " << Button;
    Sdl.SetButton(Joystick, Button, SDL_RELEASED);
    PumpFor(50);
    return Presses;
  }
  std::vector<TPadButton> Push(SDL_GameControllerAxis Axis, Sint16 Value) {
    Presses.clear();
    Sdl.SetAxis(Joystick, Axis, Value);
    EXPECT_TRUE(PumpUntil([&] { return !Presses.empty(); })) << "axis " << Axis;
    Sdl.SetAxis(Joystick, Axis, 0);
    PumpFor(50);
    return Presses;
  }
  // Where the virtual controller is in SDL's list of joysticks now.
  int DeviceIndex() {
    for (int I = 0; I < Sdl.NumJoysticks(); ++I)
      if (Sdl.DeviceInstance(I) == Instance) return I;
    return -1;
  }
  size_t Count(TPadButton Button) const { return std::count(Presses.begin(), Presses.end(), Button); }
};

using TPresses = std::vector<TPadButton>;

}  // namespace

// Names in failure messages.
void PrintTo(TPadButton Button, std::ostream* Out) {
  static const char* const Names[] = {"A", "B", "X", "Y", "Start", "Back", "Up", "Down", "Left", "Right", "Removed"};
  *Out << Names[static_cast<int>(Button)];
}

TEST_F(TGamepadTest, ButtonsAndTheLeftStickArriveAsThePadButtonsOfTheGame) {
  StartAndPlug();
  const std::pair<SDL_GameControllerButton, TPadButton> Buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, TPadButton::A},
      {SDL_CONTROLLER_BUTTON_B, TPadButton::B},
      {SDL_CONTROLLER_BUTTON_START, TPadButton::Start},
      {SDL_CONTROLLER_BUTTON_BACK, TPadButton::Back},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, TPadButton::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, TPadButton::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, TPadButton::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, TPadButton::Right},
  };
  for (const auto& [Sdl, Pad] : Buttons) EXPECT_EQ(Press(Sdl), TPresses{Pad}) << "button " << Sdl;
  // The stick counts once pushed well over, each way.
  EXPECT_EQ(Push(SDL_CONTROLLER_AXIS_LEFTX, -32768), TPresses{TPadButton::Left});
  EXPECT_EQ(Push(SDL_CONTROLLER_AXIS_LEFTX, 32767), TPresses{TPadButton::Right});
  EXPECT_EQ(Push(SDL_CONTROLLER_AXIS_LEFTY, -32768), TPresses{TPadButton::Up});
  EXPECT_EQ(Push(SDL_CONTROLLER_AXIS_LEFTY, 32767), TPresses{TPadButton::Down});
  // A light touch of the stick, the other stick and the guide button do nothing.
  Presses.clear();
  Sdl.SetAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, TPadInput::StickPress / 2);
  Sdl.SetAxis(Joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  Sdl.SetButton(Joystick, SDL_CONTROLLER_BUTTON_GUIDE, SDL_PRESSED);
  PumpFor(150);
  EXPECT_EQ(Presses, TPresses{});
}

TEST_F(TGamepadTest, AHeldDirectionRepeatsUntilLetGo) {
  StartAndPlug();
  Sdl.SetButton(Joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_PRESSED);
  ASSERT_TRUE(PumpUntil([&] { return !Presses.empty(); }));
  ASSERT_TRUE(PumpUntil([&] { return Count(TPadButton::Right) >= 5; })) << Presses.size() << " presses";
  EXPECT_EQ(Count(TPadButton::Right), Presses.size());
  // No repeat before the delay (measured from the presses' arrival, so that a busy
  // machine that runs this loop late does not count).
  EXPECT_GE(PressTimes[1] - PressTimes[0], TPadInput::RepeatDelay - 50);
  Sdl.SetButton(Joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_RELEASED);
  PumpFor(50);
  const size_t AtRelease = Presses.size();
  PumpFor(3 * TPadInput::RepeatInterval);
  EXPECT_EQ(Presses.size(), AtRelease);
}

TEST_F(TGamepadTest, PullingTheControllerOutIsReportedOnceAndLetsGoOfItsDirections) {
  StartAndPlug();
  // The stick is held over to the left when the cable comes out.
  Sdl.SetAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  ASSERT_TRUE(PumpUntil([&] { return !Presses.empty(); }));
  Presses.clear();
  ASSERT_EQ(Sdl.DetachVirtual(DeviceIndex()), 0);
  ASSERT_TRUE(PumpUntil([&] { return Count(TPadButton::Removed) > 0; }));
  PumpFor(TPadInput::RepeatDelay + 3 * TPadInput::RepeatInterval);
  // What came before the news may be a repeat of the held direction; nothing repeats
  // after it.
  ASSERT_EQ(Count(TPadButton::Removed), 1u);
  EXPECT_EQ(Presses.back(), TPadButton::Removed);
  EXPECT_EQ(Count(TPadButton::Left) + 1, Presses.size());
  // A controller plugged in again works as before.
  Plug();
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), TPresses{TPadButton::A});
}


TEST_F(TGamepadTest, AControllerPluggedInBeforeTheGameStartedWorks) {
  ASSERT_EQ(Sdl.InitSubSystem(SDL_INIT_JOYSTICK), 0);
  OwnJoysticks = true;
  Attach();
  Pad->Start(true);
  ASSERT_TRUE(PumpUntil([&] { return Sdl.FromInstance(Instance) != nullptr; }));
  Joystick = Sdl.FromInstance(Instance);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_START), TPresses{TPadButton::Start});
  Presses.clear();
  ASSERT_EQ(Sdl.DetachVirtual(DeviceIndex()), 0);
  ASSERT_TRUE(PumpUntil([&] { return Count(TPadButton::Removed) > 0; }));
  PumpFor(50);
  EXPECT_EQ(Presses, TPresses{TPadButton::Removed});
}

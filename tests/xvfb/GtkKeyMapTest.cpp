// The GTK backend's key map: GDK key values become the virtual-key codes the game
// reads, and modifiers and buttons its shift state.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include "platform/gtk/GtkKeyMap.h"

// Each case pairs a key value with its expected code: keypad and shifted forms (KP_Enter,
// ISO_Left_Tab, capitals) give the code of their main key, while KP_0 gives a code of its own, 96.
TEST(GtkKeyMap, KeysOfTheKeyHandlersGiveTheirVirtualKeyCodes) {
  const struct {
    unsigned Keyval;
    uint16_t Expected;
  } Cases[] = {
      {GDK_KEY_Return, 13}, {GDK_KEY_KP_Enter, 13}, {GDK_KEY_Escape, 27}, {GDK_KEY_space, 32},
      {GDK_KEY_Left, 37},   {GDK_KEY_Up, 38},       {GDK_KEY_Right, 39},  {GDK_KEY_Down, 40},
      {GDK_KEY_KP_Left, 37}, {GDK_KEY_KP_Down, 40}, {GDK_KEY_Delete, 46}, {GDK_KEY_KP_Delete, 46},
      {GDK_KEY_BackSpace, 8}, {GDK_KEY_Tab, 9},     {GDK_KEY_ISO_Left_Tab, 9}, {GDK_KEY_Shift_L, 16},
      {GDK_KEY_Shift_R, 16}, {GDK_KEY_Control_L, 17}, {GDK_KEY_End, 35},  {GDK_KEY_Home, 36},
      {GDK_KEY_a, 65},      {GDK_KEY_A, 65},        {GDK_KEY_p, 80},      {GDK_KEY_z, 90},
      {GDK_KEY_Z, 90},      {GDK_KEY_0, 48},        {GDK_KEY_9, 57},      {GDK_KEY_KP_0, 96},
      {GDK_KEY_F1, 112},    {GDK_KEY_F12, 123},     {GDK_KEY_comma, 188}, {GDK_KEY_minus, 189},
  };
  for (const auto& Case : Cases) {
    // The key's GDK name in the failure message shows which case went wrong.
    EXPECT_EQ(VirtualKeyFromKeyval(Case.Keyval), Case.Expected) << gdk_keyval_name(Case.Keyval);
  }
}

// A key value missing from the map yields zero instead of some nearby code.
TEST(GtkKeyMap, KeysWithoutACodeGiveZero) {
  EXPECT_EQ(VirtualKeyFromKeyval(GDK_KEY_VoidSymbol), 0);
  EXPECT_EQ(VirtualKeyFromKeyval(GDK_KEY_dead_acute), 0);
  EXPECT_EQ(VirtualKeyFromKeyval(GDK_KEY_exclam), 0);  // the caller passes the unshifted "1"
}

// Modifier masks and mouse button masks merge into a single set of flags, and masks of other keys
// add nothing.
TEST(GtkKeyMap, ModifiersAndButtonsBecomeTheShiftState) {
  EXPECT_EQ(ShiftStateFromGdk(0), 0u);
  EXPECT_EQ(ShiftStateFromGdk(GDK_SHIFT_MASK | GDK_CONTROL_MASK), ssShift | ssCtrl);
  EXPECT_EQ(ShiftStateFromGdk(GDK_MOD1_MASK | GDK_BUTTON1_MASK | GDK_BUTTON3_MASK), ssAlt | ssLeft | ssRight);
  EXPECT_EQ(ShiftStateFromGdk(GDK_MOD2_MASK), 0u);  // Num Lock is no shift key
}

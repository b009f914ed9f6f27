/*
 * Maps GDK key values to virtual-key codes. Ranges are tried first: letters of either case,
 * digits, keypad digits and F1 to F24. Everything else goes through a linear search of the table,
 * where the first matching entry wins. A second function folds a GDK modifier mask into
 * shift-state bits.
 */
#include "platform/gtk/GtkKeyMap.h"

#include <gdk/gdk.h>

namespace {

// One key value and the code it maps to; several key values may share one code.
struct TKeyPair {
  unsigned Keyval;
  uint16_t VirtualKey;
};

// Keys that are not letters, digits or function keys. The numeric keypad gives the
// same codes as the main keys when Num Lock is off, as it does on the system the
// key handlers were written for.
constexpr TKeyPair KeyTable[] = {
    {GDK_KEY_BackSpace, 8},     {GDK_KEY_Tab, 9},           {GDK_KEY_ISO_Left_Tab, 9},
    {GDK_KEY_KP_Tab, 9},        {GDK_KEY_Clear, 12},        {GDK_KEY_KP_Begin, 12},
    {GDK_KEY_Return, 13},       {GDK_KEY_KP_Enter, 13},     {GDK_KEY_ISO_Enter, 13},
    {GDK_KEY_Shift_L, 16},      {GDK_KEY_Shift_R, 16},      {GDK_KEY_Control_L, 17},
    {GDK_KEY_Control_R, 17},    {GDK_KEY_Alt_L, 18},        {GDK_KEY_Alt_R, 18},
    {GDK_KEY_Meta_L, 18},       {GDK_KEY_Meta_R, 18},       {GDK_KEY_ISO_Level3_Shift, 18},
    {GDK_KEY_Pause, 19},        {GDK_KEY_Caps_Lock, 20},    {GDK_KEY_Escape, 27},
    {GDK_KEY_space, 32},        {GDK_KEY_KP_Space, 32},     {GDK_KEY_Page_Up, 33},
    {GDK_KEY_KP_Page_Up, 33},   {GDK_KEY_Page_Down, 34},    {GDK_KEY_KP_Page_Down, 34},
    {GDK_KEY_End, 35},          {GDK_KEY_KP_End, 35},       {GDK_KEY_Home, 36},
    {GDK_KEY_KP_Home, 36},      {GDK_KEY_Left, 37},         {GDK_KEY_KP_Left, 37},
    {GDK_KEY_Up, 38},           {GDK_KEY_KP_Up, 38},        {GDK_KEY_Right, 39},
    {GDK_KEY_KP_Right, 39},     {GDK_KEY_Down, 40},         {GDK_KEY_KP_Down, 40},
    {GDK_KEY_Select, 41},       {GDK_KEY_Print, 44},        {GDK_KEY_Insert, 45},
    {GDK_KEY_KP_Insert, 45},    {GDK_KEY_Delete, 46},       {GDK_KEY_KP_Delete, 46},
    {GDK_KEY_Help, 47},         {GDK_KEY_Super_L, 91},      {GDK_KEY_Super_R, 92},
    {GDK_KEY_Menu, 93},         {GDK_KEY_KP_Multiply, 106}, {GDK_KEY_KP_Add, 107},
    {GDK_KEY_KP_Separator, 108}, {GDK_KEY_KP_Subtract, 109}, {GDK_KEY_KP_Decimal, 110},
    {GDK_KEY_KP_Divide, 111},   {GDK_KEY_Num_Lock, 144},    {GDK_KEY_Scroll_Lock, 145},
    {GDK_KEY_semicolon, 186},   {GDK_KEY_equal, 187},       {GDK_KEY_plus, 187},
    {GDK_KEY_comma, 188},       {GDK_KEY_minus, 189},       {GDK_KEY_period, 190},
    {GDK_KEY_slash, 191},       {GDK_KEY_grave, 192},       {GDK_KEY_bracketleft, 219},
    {GDK_KEY_backslash, 220},   {GDK_KEY_bracketright, 221}, {GDK_KEY_apostrophe, 222},
    {GDK_KEY_less, 226},
};

}  // namespace

uint16_t VirtualKeyFromKeyval(unsigned Keyval) {
  // Both cases give the same code: GDK_KEY_q and GDK_KEY_Q both give 'A' + 16 = 81.
  if (Keyval >= GDK_KEY_a && Keyval <= GDK_KEY_z) return static_cast<uint16_t>('A' + (Keyval - GDK_KEY_a));
  if (Keyval >= GDK_KEY_A && Keyval <= GDK_KEY_Z) return static_cast<uint16_t>('A' + (Keyval - GDK_KEY_A));
  if (Keyval >= GDK_KEY_0 && Keyval <= GDK_KEY_9) return static_cast<uint16_t>('0' + (Keyval - GDK_KEY_0));
  // Keypad digits get their own run starting at 96, so GDK_KEY_KP_3 gives 99, unlike the main
  // row's 3, which gives 51.
  if (Keyval >= GDK_KEY_KP_0 && Keyval <= GDK_KEY_KP_9) return static_cast<uint16_t>(96 + (Keyval - GDK_KEY_KP_0));
  // GDK's F1 to F24 key values are consecutive, so F5 gives 112 + 4 = 116.
  if (Keyval >= GDK_KEY_F1 && Keyval <= GDK_KEY_F24) return static_cast<uint16_t>(112 + (Keyval - GDK_KEY_F1));
  // A key value found in neither the ranges nor the table yields 0.
  for (const TKeyPair& Pair : KeyTable) {
    if (Pair.Keyval == Keyval) return Pair.VirtualKey;
  }
  return 0;
}

TShiftState ShiftStateFromGdk(unsigned GdkState) {
  TShiftState Shift = 0;
  if (GdkState & GDK_SHIFT_MASK) Shift |= ssShift;
  if (GdkState & GDK_CONTROL_MASK) Shift |= ssCtrl;
  if (GdkState & GDK_MOD1_MASK) Shift |= ssAlt;
  // Only the first and third pointer buttons are carried over. The middle button and the Super and
  // Meta modifiers are dropped.
  if (GdkState & GDK_BUTTON1_MASK) Shift |= ssLeft;
  if (GdkState & GDK_BUTTON3_MASK) Shift |= ssRight;
  return Shift;
}

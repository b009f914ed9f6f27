#pragma once
// The key codes the key handlers are written in.
#include <cstdint>

// Windows virtual-key codes, the codes the key handlers are written in.
enum : uint16_t {
  VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_PAUSE = 19, VK_ESCAPE = 27,
  VK_SPACE = 32, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
  VK_DOWN = 40, VK_DELETE = 46, VK_F10 = 121
};

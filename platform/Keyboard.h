#pragma once
// Key state by Windows virtual-key number. The window layer (and tests) report
// presses and releases; the game polls with GetAsyncKeyState.
#include <cstdint>

namespace platform {

constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
              VK_PAUSE = 0x13, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
              VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D,
              VK_DELETE = 0x2E, VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
              VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F4 = 0x73, VK_F12 = 0x7B;
// Digits and letters are their upper-case characters: '0'..'9', 'A'..'Z'.

// Bit 0x8000: the key is down now. Bit 1: it was pressed since the last query
// of this key (the query clears it). 0 for numbers outside 0..255.
int16_t GetAsyncKeyState(int vk);

void KeyPressed(int vk);
void KeyReleased(int vk);
// Every key up, every "pressed since" bit cleared.
void ClearKeyStates();

// The virtual key of an SDL key code (SDL_Keycode), 0 when it has none.
int VirtualKeyFromSdl(int32_t sdlKey);

}  // namespace platform

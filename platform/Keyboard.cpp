/*
 * Keeps a held bit and a pressed-since-last-poll bit per virtual key code in one shared table, and
 * maps SDL key codes to those codes. KeyPressed and KeyReleased update the table; GetAsyncKeyState
 * reads an entry and uses up its second bit. Codes outside 0 to 255 are ignored and read as 0.
 */
#include "platform/Keyboard.h"

#include <SDL2/SDL_keycode.h>

#include <array>
#include <atomic>

namespace platform {
namespace {

constexpr uint8_t kDown = 1;
constexpr uint8_t kPressedSince = 2;

// Atomic because input may be reported from a thread other than the poller's.
std::array<std::atomic<uint8_t>, 256>& States() {
  static std::array<std::atomic<uint8_t>, 256> states{};
  return states;
}

bool Valid(int vk) { return vk >= 0 && vk < 256; }

}  // namespace

int16_t GetAsyncKeyState(int vk) {
  if (!Valid(vk)) return 0;
  // Reading and clearing in one atomic step keeps a press reported meanwhile from being lost. A
  // tap between polls goes 3, then 2 on release, so this poll returns 1 and the next 0.
  const uint8_t state = States()[vk].fetch_and(static_cast<uint8_t>(~kPressedSince));
  int16_t result = 0;
  // The sign bit makes the result negative while the key is held.
  if (state & kDown) result = static_cast<int16_t>(0x8000);
  if (state & kPressedSince) result = static_cast<int16_t>(result | 1);
  return result;
}

void KeyPressed(int vk) {
  if (Valid(vk)) States()[vk].store(kDown | kPressedSince);
}

void KeyReleased(int vk) {
  // Leaves kPressedSince set so that a short tap still reaches the next poll.
  if (Valid(vk)) States()[vk].fetch_and(static_cast<uint8_t>(~kDown));
}

void ClearKeyStates() {
  for (auto& state : States()) state.store(0);
}

int VirtualKeyFromSdl(int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  // SDL numbers keypad 0 after 9, so it needs its own case below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    case SDLK_PAUSE:
      return VK_PAUSE;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_END:
      return VK_END;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_INSERT:
      return VK_INSERT;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_KP_0:
      return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDLK_KP_PLUS:
      return VK_ADD;
    case SDLK_KP_MINUS:
      return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
      return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
      return VK_DIVIDE;
    default:
      // Valid accepts 0 too, so passing this result on would touch entry 0.
      return 0;
  }
}

}  // namespace platform

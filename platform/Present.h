#pragma once
// The screen: the primary surface's pixels, shown by the window. DirectDraw registers
// the primary here and marks it written; the message pump presents at most once a
// round. Tests read the screen back without any window.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/PixelFormat.h"

namespace platform {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// The current primary surface (null when there is none). The block must stay put
// until it is replaced or cleared.
void SetScreenSource(const uint16_t* pixels, int width, int height);
const uint16_t* ScreenSourcePixels();
void MarkScreenWritten(const uint16_t* pixels);
bool ScreenWritten();

// Uploads the primary to the window and shows it when it was written since the last
// present; nothing without a window. Called once per message-pump round and after Flip.
void PresentPendingFrame();

// A copy of what the primary surface holds, in the display's format, and its size.
std::vector<uint16_t> ReadScreen(int* width = nullptr, int* height = nullptr);

// What is painted over the primary's picture before it is shown (the windows'
// controls): it gets a copy of the picture, rows `pitch` pixels apart. Null removes it.
using ScreenOverlay = std::function<void(uint16_t* pixels, int width, int height, int pitch)>;
void SetScreenOverlay(ScreenOverlay overlay);
// The picture as the next present shows it: the primary with the overlay over it.
std::vector<uint16_t> ComposeScreen(int* width = nullptr, int* height = nullptr);
// Something painted over the picture changed: show it again at the next present even
// when the primary was not written.
void RequestPresent();
// True once after each RequestPresent: for a program that composes and shows its
// picture itself (the starter), so that it shows it only when something changed.
bool TakePresentRequest();

// Full screen (desktop full screen showing a `width` x `height` picture) or back to
// the normal window. DirectDraw calls it when the display mode changes.
void SetScreenMode(bool fullScreen, int width, int height);
bool ScreenIsFullScreen();

}  // namespace platform

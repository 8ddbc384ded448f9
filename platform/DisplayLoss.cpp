#include "platform/DisplayLoss.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

namespace platform {

namespace {

// The X library's handler type; its argument (the display) is not looked at.
using TIoErrorHandler = int (*)(void*);
using TSetIoErrorHandler = TIoErrorHandler (*)(TIoErrorHandler);

[[noreturn]] int DisplayLost(void*) {
  // Nothing more is written: saved games and QEN.INI are replaced whole or not at
  // all, and whatever the program would still save after this is no safer than
  // what it has. Neither are the window or the sound torn down: the window's end
  // is what waits for ever on the dead connection, and the system frees the rest.
  char line[sizeof kDisplayLostText + 1];
  std::memcpy(line, kDisplayLostText, sizeof kDisplayLostText - 1);
  line[sizeof kDisplayLostText - 1] = '\n';
  const ssize_t written = ::write(STDERR_FILENO, line, sizeof kDisplayLostText);
  (void)written;
  ::_exit(kDisplayLostExitCode);
}

}  // namespace

void EndOnDisplayLoss() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // The X library SDL's driver runs on, whether SDL links it or loads it itself;
  // the handler is that library's one for every connection of the process.
  void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  if (auto set = reinterpret_cast<TSetIoErrorHandler>(::dlsym(x11, "XSetIOErrorHandler"))) set(DisplayLost);
  ::dlclose(x11);
}

}  // namespace platform

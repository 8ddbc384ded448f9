#pragma once
// Which of SDL's renderers shows the window's picture. The picture is composed in
// software at 800 x 600 and only copied to the window, so without a graphics card
// SDL's software renderer (the window's own surface) does it best: the OpenGL
// renderer would load a software GL driver of some 90 MB to copy the same pixels.
// (SDL backs even that with OpenGL unless its framebuffer acceleration is off.)
// With a card's driver (a DRM render node) SDL's first choice stands, which
// scales a full-screen picture on the card. ZAV_RENDERER names a renderer
// (`software`, `opengl`, `opengles2` ...), and SDL's own SDL_RENDER_DRIVER is
// honoured as SDL honours it.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct TRendererChoice {
  int Index = -1;      // SDL_CreateRenderer's index: -1 lets SDL choose
  uint32_t Flags = 0;  // SDL_RendererFlags
  // The software renderer draws into the window's surface, which SDL would put
  // on an OpenGL texture of its own unless told not to.
  bool PlainSurface = false;
  std::string Why;     // a word for the log when a name was not understood
};

// `asked`: ZAV_RENDERER's value (empty: none); `sdlHint`: SDL_RENDER_DRIVER's;
// `gpu`: a graphics card's driver is there. The driver names are SDL's, in its order.
TRendererChoice ChooseRenderer(const std::string& asked, const std::string& sdlHint, bool gpu,
                               const std::vector<std::string>& drivers);
// The choice for this machine and environment.
TRendererChoice ChooseRenderer();

}  // namespace platform

/*
 * Runs a table of renderer requests through ChooseRenderer and compares the whole choice. A name
 * from the user comes first, then SDL's own hint, and with neither the presence of a card decides.
 */
#include "platform/RendererChoice.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct TRendererCase {
  const char* Asked;  // ZAV_RENDERER
  const char* Hint;   // SDL_RENDER_DRIVER
  bool Gpu;
  // A place in the driver list, or -1 to leave the pick to SDL. "OpenGLES2" gives 1, as it matches
  // "opengles2" whatever its case.
  int Index;
  uint32_t Flags;
  bool PlainSurface;
  // True for "vulkan", which the list lacks: the rest of the choice is then the same as with no
  // name at all.
  bool Complains;
};

TEST(RendererChoice, SoftwareWithoutACardTheCardsRendererWithOneAndWhatTheUserNames) {
  const std::vector<std::string> drivers = {"opengl", "opengles2", "software"};
  const TRendererCase cases[] = {
      {"", "", false, -1, SDL_RENDERER_SOFTWARE, true, false},  // a virtual X server: no GL in software
      {"", "", true, -1, 0, false, false},                      // a card: SDL's first choice
      {"", "opengl", false, -1, 0, false, false},               // SDL's own hint: SDL chooses by it
      {"", "software", true, -1, 0, true, false},
      {"software", "", true, -1, SDL_RENDERER_SOFTWARE, true, false},
      {"OpenGLES2", "software", false, 1, 0, false, false},  // ours before SDL's hint
      {"vulkan", "", false, -1, SDL_RENDERER_SOFTWARE, true, true},
      {"vulkan", "", true, -1, 0, false, true},
  };
  for (const TRendererCase& c : cases) {
    SCOPED_TRACE(std::string(c.Asked) + "/" + c.Hint + "/" + (c.Gpu ? "card" : "no card"));
    const TRendererChoice choice = ChooseRenderer(c.Asked, c.Hint, c.Gpu, drivers);
    EXPECT_EQ(choice.Index, c.Index);
    EXPECT_EQ(choice.Flags, c.Flags);
    EXPECT_EQ(choice.PlainSurface, c.PlainSurface);
    EXPECT_EQ(!choice.Why.empty(), c.Complains);
  }
}

}  // namespace

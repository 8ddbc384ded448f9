#include "platform/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/TextCase.h"

namespace platform {

namespace {

std::string EnvText(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

// A card's driver offers a render node; a machine without one (a virtual X server,
// a remote display) would get OpenGL in software.
bool HaveRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace

TRendererChoice ChooseRenderer(const std::string& asked, const std::string& sdlHint, bool gpu,
                               const std::vector<std::string>& drivers) {
  TRendererChoice choice;
  const std::string name = AsciiLowerCase(asked);
  if (!name.empty() && name != "software") {
    const auto named = std::find(drivers.begin(), drivers.end(), name);
    if (named != drivers.end()) {
      choice.Index = int(named - drivers.begin());
      return choice;
    }
    choice.Why = "ZAV_RENDERER=" + asked + " ist keiner der Renderer von SDL";
  }
  // SDL's own choice stands when its hint names a renderer or a card is there.
  const bool software = name == "software" || (sdlHint.empty() && !gpu);
  if (software) choice.Flags = SDL_RENDERER_SOFTWARE;
  choice.PlainSurface = software || AsciiLowerCase(sdlHint) == "software";
  return choice;
}

TRendererChoice ChooseRenderer() {
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    drivers.push_back(SDL_GetRenderDriverInfo(i, &info) == 0 && info.name ? info.name : "");
  }
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return ChooseRenderer(EnvText("ZAV_RENDERER"), hint ? hint : "", HaveRenderNode(), drivers);
}

}  // namespace platform

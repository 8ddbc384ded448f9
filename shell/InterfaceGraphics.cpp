// The picture side of LoadInterfaceBitmaps, kept apart from the main window's
// controls.
#include <map>
#include <memory>

#include "graphics/SpriteTables.h"
#include "graphics/dx/DIB.h"
#include "graphics/dx/DXImageList.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/ResourceLoaders.h"
#include "shell/Support.h"
#include "world/DataPaths.h"

TDXImageList DXILBauSpr;
TDXImageList DXILLSPRSHD;
TDXImageList DxLandMoveS;

namespace {

std::map<std::string, std::unique_ptr<TDIB>>& Pictures() {
  static std::map<std::string, std::unique_ptr<TDIB>> pictures;
  return pictures;
}

TDXImageList* ImageList(const char* name) {
  if (platform::SameTextIgnoringCase(name, "DXILBauSpr")) return &DXILBauSpr;
  if (platform::SameTextIgnoringCase(name, "DXILLSPRSHD")) return &DXILLSPRSHD;
  return &DxLandMoveS;
}

}  // namespace

TDIB* InterfacePicture(const char* file) {
  const auto it = Pictures().find(file);
  return it == Pictures().end() ? nullptr : it->second.get();
}

void LoadInterfacePicture(const char* file, const std::string& path, int32_t& width, int32_t& height) {
  auto picture = std::make_unique<TDIB>();
  try {
    picture->LoadFromFile(platform::ResolvePath(path));
  } catch (const std::exception& e) {
    throw EResourceError(path + ": " + e.what());
  }
  width = picture->Width();
  height = picture->Height();
  Pictures()[file] = std::move(picture);
}

void LoadInterfaceCollections() {
  BuildingShadowList = &DXILBauSpr;
  MapObjectShadowList = &DXILLSPRSHD;
  MoveSpriteList = &DxLandMoveS;
  for (const TInterfaceCollection& c : InterfaceCollections) {
    PumpMessages(9);
    try {
      ImageList(c.ImageList)->Items().LoadFromFile(GetGraphicsPath(c.File));
    } catch (const std::exception& e) {
      throw EResourceError(e.what());
    }
  }
}

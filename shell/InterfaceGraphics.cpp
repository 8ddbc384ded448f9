// The picture side of LoadInterfaceBitmaps, kept apart from the main window's
// controls.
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

// Only the first two names are tested; anything else means DxLandMoveS, so a fourth collection
// needs its own line here.
TDXImageList* ImageList(const char* name) {
  if (platform::SameTextIgnoringCase(name, "DXILBauSpr")) return &DXILBauSpr;
  if (platform::SameTextIgnoringCase(name, "DXILLSPRSHD")) return &DXILLSPRSHD;
  return &DxLandMoveS;
}

}  // namespace

std::unique_ptr<TDIB> LoadInterfacePicture(const std::string& path) {
  auto picture = std::make_unique<TDIB>();
  try {
    // Whatever standard exception the reader throws is replaced by one that names the resolved
    // path, so callers handle a single kind of failure.
    picture->LoadFromFile(platform::ResolvePath(path));
  } catch (const std::exception&) {
    throw UnreadablePicture(platform::ResolvePath(path));
  }
  return picture;
}

void LoadInterfaceCollections() {
  // The drawing side's pointers are set before any file is read. If a collection fails, the loop
  // ends there: the pointers stay set, and the lists after it are not loaded.
  BuildingShadowList = &DXILBauSpr;
  MapObjectShadowList = &DXILLSPRSHD;
  MoveSpriteList = &DxLandMoveS;
  for (const TInterfaceCollection& c : InterfaceCollections) {
    PumpMessages(9);
    try {
      ImageList(c.ImageList)->Items().LoadFromFile(GetGraphicsPath(c.File));
    } catch (const std::exception&) {
      throw EResourceError(PicturePathOnDisk(c.File) + ": keine lesbare Bildsammlung");
    }
  }
}

/*
 * Lets the building page's header picture draw from the build menu's strip, so both share one
 * loaded bitmap.
 */
#include "shell/BuildingIcons.h"

#include <string_view>

#include "components/uiobj.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"

namespace {

constexpr std::string_view SmallPictures = "PicClipBauObj";  // the build menu's strip

}  // namespace

void LoadBuildingIconSurfaces(TMainForm& form) {
  auto* strip = dynamic_cast<TUiPicClip*>(form.FindComponent(std::string(SmallPictures)));
  TUiImage* header = form.GebaeudeImage;
  if (strip == nullptr || header == nullptr) return;
  // A strip that already has its picture is kept, so a second game start reads no file.
  if (!strip->Clip.HasPicture()) {
    for (const TInterfaceBitmap& b : InterfaceBitmaps)
      if (b.Target == SmallPictures) LoadStripPicture(strip->Clip, b.File, b.Rows, b.Columns);
  }
  header->SetClipControl(strip);
}

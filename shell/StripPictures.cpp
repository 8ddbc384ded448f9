#include "shell/StripPictures.h"

#include <stdexcept>

#include "platform/Paths.h"
#include "world/DataPaths.h"

std::unique_ptr<TDIB> LoadGraphicsPicture(const std::string& name) {
  const std::string path = GetGraphicsPath(name);
  auto picture = std::make_unique<TDIB>();
  try {
    picture->LoadFromFile(platform::ResolvePath(path));
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  return picture;
}

std::unique_ptr<TBitmap> LoadGraphicsBitmap(const std::string& name) {
  const std::unique_ptr<TDIB> picture = LoadGraphicsPicture(name);
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(picture->Width(), picture->Height());
  bitmap->Canvas()->Draw(0, 0, picture.get());
  return bitmap;
}

void LoadStripPicture(TUiPicClip& strip, const std::string& name, int32_t columns, int32_t rows) {
  const std::unique_ptr<TBitmap> bitmap = LoadGraphicsBitmap(name);
  if (columns <= 0 || rows <= 0 || bitmap->Width() % columns != 0 || bitmap->Height() % rows != 0)
    throw std::runtime_error(GetGraphicsPath(name) + ": " + std::to_string(bitmap->Width()) + " x " +
                             std::to_string(bitmap->Height()) + " is not a grid of " + std::to_string(columns) +
                             " x " + std::to_string(rows) + " cells");
  strip.Clip.SetBitmap(bitmap.get());
  strip.Clip.SetRows(uint16_t(rows));
  strip.Clip.SetColumns(uint16_t(columns));
}

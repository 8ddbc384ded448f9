/*
 * Turns a picture name into something a page can show: the file is read as a DIB, drawn onto a
 * bitmap, and that bitmap is set into a strip with its grid, from which image controls show cells.
 * Each loader builds on the one before, so an unreadable file surfaces as the same exception from
 * all of them.
 */
#include "shell/StripPictures.h"

#include <stdexcept>

#include "platform/Paths.h"
#include "shell/ResourceLoaders.h"
#include "world/DataPaths.h"

std::unique_ptr<TDIB> LoadGraphicsPicture(const std::string& name) {
  // Said as the game says it: the path as it stands on disk, in German.
  const std::string path = ExistingPicturePath(name);
  auto picture = std::make_unique<TDIB>();
  try {
    picture->LoadFromFile(path);
  } catch (const std::exception&) {
    throw UnreadablePicture(path);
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
  // The zero tests come first because the remainders would otherwise divide by zero. A picture 100
  // wide passes with 4 columns of 25 and fails with 3, and the strip is still untouched when this
  // throws.
  if (columns <= 0 || rows <= 0 || bitmap->Width() % columns != 0 || bitmap->Height() % rows != 0)
    throw std::runtime_error(PicturePathOnDisk(name) + ": " + std::to_string(bitmap->Width()) + " x " +
                             std::to_string(bitmap->Height()) + " lässt sich nicht in " + std::to_string(columns) +
                             " x " + std::to_string(rows) + " Felder teilen");
  strip.Clip.SetBitmap(bitmap.get());
  strip.Clip.SetRows(uint16_t(rows));
  strip.Clip.SetColumns(uint16_t(columns));
}

TUiImage* NewStripImage(TComponent* owner, TWinControl* parent, const std::string& name, TUiPicClip* strip, int32_t x,
                        int32_t y, int32_t width, int32_t height) {
  auto* image = new TUiImage(owner);
  image->SetName(name);
  image->SetBounds(x, y, width, height);
  image->SetParent(parent);
  image->SetClipControl(strip);
  return image;
}

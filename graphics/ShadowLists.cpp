/*
 * Looks up a picture in a shadow image list and reads its size or blends it, with one shared check
 * in front of both.
 */
#include "graphics/ShadowLists.h"

#include "graphics/dx/DXImageList.h"

namespace {
// Null stands for a missing list, an index outside it, or a picture not yet initialised. The range
// is tested before the list is indexed.
TPictureCollectionItem* Item(const TDXImageList* list, int32_t index) {
  if (list == nullptr || index < 0 || index >= list->Items().Count()) return nullptr;
  TPictureCollectionItem* item = list->Items().Items(index);
  return item != nullptr && item->Initialized() ? item : nullptr;
}
}  // namespace

bool ShadowPatternSize(const TDXImageList* list, int32_t index, int32_t& width, int32_t& height) {
  const TPictureCollectionItem* item = Item(list, index);
  if (item == nullptr) return false;
  width = item->PatternWidth();
  height = item->PatternHeight();
  return width > 0 && height > 0;
}

// A picture that cannot be found is silently not drawn.
void ShadowDrawAlpha(const TDXImageList* list, int32_t index, TDirectDrawSurface* dest, const platform::RECT& destRect,
                     const platform::RECT& sourceRect, int32_t alpha) {
  if (TPictureCollectionItem* item = Item(list, index)) item->DrawAlphaRect(dest, destRect, sourceRect, alpha);
}

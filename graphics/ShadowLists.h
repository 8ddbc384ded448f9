#pragma once
// The drawing unit's access to the shadow image lists: the pattern size of a
// picture and its blended copy onto a surface.
#include <cstdint>

#include "platform/WinTypes.h"

class TDXImageList;
class TDirectDrawSurface;

// Pattern size of picture `index`; false when the list or the picture is missing.
bool ShadowPatternSize(const TDXImageList* list, int32_t index, int32_t& width, int32_t& height);
// Blends the source rectangle of picture `index` onto `dest` at the destination rectangle.
void ShadowDrawAlpha(const TDXImageList* list, int32_t index, TDirectDrawSurface* dest, const platform::RECT& destRect,
                     const platform::RECT& sourceRect, int32_t alpha);

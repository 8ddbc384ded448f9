#include "graphics/ShadowLists.h"

// The image lists come with the picture collections; until then no shadow is found.
bool ShadowPatternSize(const TDXImageList*, int32_t, int32_t&, int32_t&) { return false; }
void ShadowDrawAlpha(const TDXImageList*, int32_t, TDirectDrawSurface*, const platform::RECT&, const platform::RECT&,
                     int32_t) {}

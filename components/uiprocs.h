#pragma once
// The library's drawing procedures: bevels and borders, pictures and masks, bitmap
// data, gradients, effect text and placement.
#include "components/uiprocsBevel.h"       // IWYU pragma: export
#include "components/uiprocsBitmapData.h"  // IWYU pragma: export
#include "components/uiprocsGradient.h"    // IWYU pragma: export
#include "components/uiprocsPicture.h"     // IWYU pragma: export
#include "components/uiprocsText.h"        // IWYU pragma: export

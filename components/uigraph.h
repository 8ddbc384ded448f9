#pragma once
// The library's drawing settings objects: bevel, gradient, caption effects,
// transparency and fills.
#include "components/uigraphBevel.h"     // IWYU pragma: export
#include "components/uigraphCaption.h"   // IWYU pragma: export
#include "components/uigraphFill.h"      // IWYU pragma: export
#include "components/uigraphGradient.h"  // IWYU pragma: export

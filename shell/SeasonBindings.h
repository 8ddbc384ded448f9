#pragma once
// The drawing side of the seasons: the next season's ground sheet copied into the
// live one, block by block or whole, and the wind arrow picture of the month.
class TDirectDrawSurface;

// The wind arrow of the month; null until the weather first asks for one.
extern TDirectDrawSurface* WindArrowSurface;

void BindSeasonSheets();

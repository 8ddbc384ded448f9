#pragma once
// The drawing side of the seasons: the next season's ground sheet copied into the
// live one, block by block or whole, and the wind arrow picture of the month.
// The wind arrow of the month goes into the map's ArrowSurface (graphics/SpriteTables.h).
void BindSeasonSheets();

/*
 * Moves a boat one pixel at a time while keeping the map's figure layer in step with it.
 * StepEdgeFigure turns a direction mask into one of the eight step functions; these all go through
 * StepBoat, which asks CanBoatEnter about the tile ahead, shifts the pixel offset and changes tile
 * when an edge is crossed. A refused step leaves the figure's place as it was. The report is
 * cleared at each call, so it must be read before the next one.
 */
#include "simulation/BoatSteps.h"

#include "world/MapLayers.h"
#include "world/ViewOutcalls.h"
#include "world/WorldData.h"

namespace {

// Per boat type (fishing, trade) and facing 1..8: four rows, y offsets 0..3, each
// a string of the x offsets 0..3.
constexpr const char* BoatFootprints[2][8][4] = {{{"0110", "1111", "0000", "0000"},
                                                  {"1110", "1110", "0000", "0000"},
                                                  {"0111", "0111", "0000", "0000"},
                                                  {"0000", "1110", "0110", "0000"},
                                                  {"0000", "0110", "1111", "0000"},
                                                  {"0000", "1110", "0110", "0000"},
                                                  {"1110", "1110", "0000", "0000"},
                                                  {"1110", "1110", "0000", "0000"}},
                                                 {{"0110", "0110", "0110", "0000"},
                                                  {"1000", "0100", "0010", "0000"},
                                                  {"0000", "0111", "0000", "0000"},
                                                  {"0000", "0100", "0010", "0001"},
                                                  {"0000", "0110", "0110", "0110"},
                                                  {"0000", "0010", "0100", "1000"},
                                                  {"0000", "1110", "0000", "0000"},
                                                  {"1000", "0100", "0010", "0000"}}};

constexpr int32_t TileWidth = 28, TileHeight = 20;  // pixel offsets run 0..27 and 0..19

// Moves the pixel offset one step; true when it crossed into the next tile.
int32_t Nudge(int32_t& offset, int32_t delta, int32_t size) {
  // The result is the shift in tiles: from 27 a step of +1 gives offset 0 and 1, from 0 a step of
  // -1 gives 27 and -1. Only single pixels fit, as any overshoot is dropped.
  offset += delta;
  if (offset >= size) {
    offset = 0;
    return 1;
  }
  if (offset < 0) {
    offset = size - 1;
    return -1;
  }
  return 0;
}

bool StepBoat(int32_t figure, int32_t dx, int32_t dy, int32_t facing, TBoatReport& report) {
  report = TBoatReport{};
  if (!IsFigureSlot(figure)) return false;
  auto& fig = Figures[figure];
  // Tests the tile alone, whatever the pixel offset, and comes before the footprint test, so a
  // refusal here leaves LeftMap false.
  if ((dx < 0 && fig.X <= 0) || (dx > 0 && fig.X >= 221) || (dy < 0 && fig.Y <= 0) || (dy > 0 && fig.Y >= 222))
    return false;
  // The footprint is tested on the tile ahead for every pixel, not just at the crossing: a boat at
  // X 10 heading east needs room at 11 before it moves at all.
  if (!CanBoatEnter(figure, facing, fig.X + dx, fig.Y + dy, report)) return false;
  // Kept to undo the shift, as the tile to be entered is looked at only after the offsets have
  // changed.
  const int32_t pixelX = fig.PixelX, pixelY = fig.PixelY;
  const int32_t tileX = dx != 0 ? Nudge(fig.PixelX, dx, TileWidth) : 0;
  const int32_t tileY = dy != 0 ? Nudge(fig.PixelY, dy, TileHeight) : 0;
  // On a diagonal the two edges are crossed independently, as a tile is 28 wide and 20 high, so
  // the boat may enter the tile beside it before the diagonal one.
  if (tileX != 0 || tileY != 0) {
    // Not every footprint covers the tile the boat stands on: one figure to a tile still holds.
    const uint16_t there = GetMapFigure(fig.X + tileX, fig.Y + tileY);
    if (there != 0 && there != figure) {
      fig.PixelX = pixelX;
      fig.PixelY = pixelY;
      return false;
    }
    // Clears the old tile only if it still holds this figure, so another figure's entry is not
    // wiped out.
    if (GetMapFigure(fig.X, fig.Y) == figure) SetMapFigure(fig.X, fig.Y, 0);
    fig.X += tileX;
    fig.Y += tileY;
    SetMapFigure(fig.X, fig.Y, static_cast<uint16_t>(figure));
  }
  return true;
}

}  // namespace

bool BoatFootprintCovers(int32_t type, int32_t facing, int32_t column, int32_t row) {
  // Any other type or facing covers no cell. The index below relies on the trade boat's type
  // following directly on the fishing boat's.
  if ((type != ftFischerboot && type != ftHandelsboot) || facing < 1 || facing > 8) return false;
  if (column < 0 || column > 3 || row < 0 || row > 3) return false;
  // Facing counts from 1, the table from 0: a fishing boat facing 1 has "0110" in row 0, so it
  // covers columns 1 and 2 there.
  return BoatFootprints[type - ftFischerboot][facing - 1][row][column] == '1';
}

bool CanBoatEnter(int32_t figure, int32_t facing, int32_t x, int32_t y, TBoatReport& report) {
  report = TBoatReport{};
  if (!IsFigureSlot(figure)) return false;
  const auto& boat = Figures[figure];
  // Goes row by row and stops at the first cell that refuses, so the report tells of that cell
  // alone, not of everything in the way.
  for (int32_t r = 0; r < 4; ++r) {
    for (int32_t c = 0; c < 4; ++c) {
      if (!BoatFootprintCovers(boat.Type, facing, c, r)) continue;
      const int32_t cx = x + c, cy = y + r;
      // Must come before the map is read at this cell.
      if (!InsideMap(cx, cy)) {
        report.LeftMap = true;
        return false;
      }
      // The boat's own entry does not count as an obstacle, since the footprint ahead can overlap
      // the tile it stands on.
      const uint16_t figureThere = GetMapFigure(cx, cy);
      const uint16_t building = GetMapBuilding(cx, cy);
      const bool blocked = GetMapGround(cx, cy) != OpenWaterGround || (figureThere != 0 && figureThere != figure) ||
                           building != NoBuilding;
      if (!blocked) continue;
      // The two flags are independent: one blocked cell can set both, or neither, as when plain
      // land or another figure refuses the boat.
      if (IsBuildingSlot(building) && Buildings[building].Owner == boat.Owner) report.OwnBuilding = true;
      if (GetMapObject(cx, cy) & 4096) report.Object = true;
      return false;
    }
  }
  return true;
}

int32_t DirectionToTarget(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
  // Opposite bits never meet, so the result is 0 or one of the eight masks StepEdgeFigure knows.
  // From (10, 10) to (12, 7) it is 2 + 4 = 6, north-east.
  int32_t mask = 0;
  if (targetX < x) mask |= 1;
  if (targetX > x) mask |= 2;
  if (targetY < y) mask |= 4;
  if (targetY > y) mask |= 8;
  return mask;
}

// The facing must agree with the shift, as it selects the footprint that is tested; y grows
// towards the south.
bool StepBoatWest(int32_t figure, TBoatReport& report) { return StepBoat(figure, -1, 0, 7, report); }
bool StepBoatEast(int32_t figure, TBoatReport& report) { return StepBoat(figure, 1, 0, 3, report); }
bool StepBoatNorth(int32_t figure, TBoatReport& report) { return StepBoat(figure, 0, -1, 1, report); }
bool StepBoatSouth(int32_t figure, TBoatReport& report) { return StepBoat(figure, 0, 1, 5, report); }
bool StepBoatNorthEast(int32_t figure, TBoatReport& report) { return StepBoat(figure, 1, -1, 2, report); }
bool StepBoatSouthEast(int32_t figure, TBoatReport& report) { return StepBoat(figure, 1, 1, 4, report); }
bool StepBoatNorthWest(int32_t figure, TBoatReport& report) { return StepBoat(figure, -1, -1, 8, report); }
bool StepBoatSouthWest(int32_t figure, TBoatReport& report) { return StepBoat(figure, -1, 1, 6, report); }

bool StepEdgeFigure(TEdgeFigureRecord& record, int32_t mask, TBoatReport& report) {
  report = TBoatReport{};
  struct TStep {
    int32_t Mask;
    bool (*Step)(int32_t, TBoatReport&);
    uint16_t Facing;
  };
  // Each facing repeats the one its step function passes on, and the two must stay equal, or the
  // boat would be shown facing another way than it was tested.
  static constexpr TStep Steps[] = {{1, StepBoatWest, 7},      {2, StepBoatEast, 3},      {4, StepBoatNorth, 1},
                                    {8, StepBoatSouth, 5},     {5, StepBoatNorthWest, 8}, {6, StepBoatNorthEast, 2},
                                    {9, StepBoatSouthWest, 6}, {10, StepBoatSouthEast, 4}};
  const int32_t f = record.Figure;
  if (!IsFigureSlot(f)) return false;
  for (const auto& step : Steps) {
    if (step.Mask != mask) continue;
    auto& fig = Figures[f];
    const int32_t oldX = fig.X, oldY = fig.Y;
    // A blocked boat keeps its old facing, and the record its last tile.
    if (!step.Step(f, report)) return false;
    fig.Direction = step.Facing;
    record.Facing = step.Facing;
    record.LastX = fig.X;
    record.LastY = fig.Y;
    // Both tiles are redrawn, the one entered and the one left; for a step within a tile they are
    // the same.
    ViewOutcalls.UpdateMiniMapArea(fig.X, fig.Y, 0, 0);
    ViewOutcalls.UpdateMiniMapArea(oldX, oldY, 0, 0);
    return true;
  }
  return false;
}

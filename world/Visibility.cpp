/*
 * Keeps one player or sector number per tile and treats a tile as seen when that number equals
 * LocalPlayer. Revealing writes the local number over a shape of tiles, hiding puts the sector
 * number back, and the shadow pass turns unseen neighbours into a mask that picks the kind of
 * shadow. Revealing and hiding both walk offset list 0, so the lists must be filled before either
 * has an effect.
 */
#include "world/Visibility.h"

#include <algorithm>
#include <cstring>

#include "world/WorldData.h"

namespace {

struct TOffsetListBuilder {
  int32_t (*Pairs)[2];
  int32_t Count = 0;
  void Add(int32_t dx, int32_t dy) {
    Pairs[Count][0] = dx;
    Pairs[Count][1] = dy;
    ++Count;
  }
};

}  // namespace

void InitVisibility() { std::memcpy(GameState.VisibilityLayer, SectorLayer.Cells, MapCells); }

void BuildRevealOffsets() {
  for (int32_t list = 0; list < RevealListCount; ++list) {
    const int32_t s = 5 + list;
    TOffsetListBuilder b{GameState.RevealOffsets[list]};
    // For list 0, s = 5 gives an 11 x 11 square, then shorter runs at distances 6, 7 and 8: 121 +
    // 36 + 28 + 10 = 195 pairs, last index 194.
    for (int32_t dx = -s; dx <= s; ++dx)
      for (int32_t dy = -s; dy <= s; ++dy) b.Add(dx, dy);
    for (int32_t k = -(s - 1); k <= s - 1; ++k) {
      b.Add(k, s + 1);
      b.Add(s + 1, k);
      b.Add(k, -(s + 1));
      b.Add(-(s + 1), k);
    }
    for (int32_t k = -(s - 2); k <= s - 2; ++k) {
      b.Add(k, s + 2);
      b.Add(s + 2, k);
      b.Add(k, -(s + 2));
      b.Add(-(s + 2), k);
    }
    for (int32_t k = -(s - 3); k <= s - 3; ++k) {
      b.Add(k, s + 3);
      b.Add(k, -(s + 3));
    }
    GameState.RevealOffsetLast[list] = b.Count - 1;
  }
}

int32_t RevealAround(int32_t x, int32_t y, int32_t countdown) {
  if (countdown != 0) return countdown - 1;
  const auto local = static_cast<uint8_t>(GameState.LocalPlayer);
  const auto& list = GameState.RevealOffsets[0];
  // A walking figure of the local player reveals on every tile it enters: the
  // store is made here rather than through the setter's call for each tile.
  const int32_t last = std::min(GameState.RevealOffsetLast[0], 1000);
  uint8_t* const layer = GameState.VisibilityLayer;
  for (int32_t i = 0; i <= last; ++i) {
    const int32_t tx = x + list[i][0], ty = y + list[i][1];
    // The layer is written directly, so this test is what keeps shape tiles beyond the map edge
    // from writing outside it.
    if (InsideMap(tx, ty)) layer[CellIndex(tx, ty)] = local;
  }
  return 0;
}

int32_t HideAround(int32_t x, int32_t y, int32_t countdown) {
  // Acts on 1, not on 0 as revealing does: a countdown of 0 becomes -1 and hides nothing.
  if (countdown != 1) return countdown - 1;
  const auto& list = GameState.RevealOffsets[0];
  for (int32_t i = 0; i <= GameState.RevealOffsetLast[0] && i < 1001; ++i) {
    const int32_t tx = x + list[i][0], ty = y + list[i][1];
    const uint8_t sector = GetMapSector(tx, ty);
    if (sector != GameState.LocalPlayer) SetMapVisibility(tx, ty, sector);
  }
  return 0;
}

uint8_t VisibilityEdgeMask(int32_t x, int32_t y) {
  static constexpr int32_t Neighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
  uint8_t mask = 0;
  for (int32_t bit = 0; bit < 8; ++bit) {
    const int32_t nx = x + Neighbours[bit][0], ny = y + Neighbours[bit][1];
    // At tile (0, 0) bits 0, 1, 2, 6 and 7 lie off the map, so the mask is at least 199 there.
    if (!InsideMap(nx, ny) || GetMapVisibility(nx, ny) != GameState.LocalPlayer)
      mask |= static_cast<uint8_t>(1u << bit);
  }
  return mask;
}

void DrawVisibilityEdges(const TViewWindow& view, const TVisibilityEdgePainter& paint) {
  // One column more than fits, because FineX shifts the tiles left by up to 27 pixels: at width
  // 800 columns 0..22 are visited, and the last still starts at 789 or later.
  const int32_t columns = (view.ScreenWidth - 200) / TileWidth + 1;
  const int32_t rows = (view.ScreenHeight - 40) / TileHeight + 1;
  for (int32_t i = 0; i <= columns; ++i) {
    for (int32_t j = 0; j <= rows; ++j) {
      const uint8_t mask = VisibilityEdgeMask(view.OriginX + i, view.OriginY + j);
      if (mask == 0) continue;
      const int32_t sx = 200 - view.FineX + TileWidth * i;
      const int32_t sy = 40 - view.FineY + TileHeight * j;
      if (mask == 255) {
        if (paint.Opaque) paint.Opaque(sx, sy);
      } else if (paint.Blended) {
        paint.Blended(sx, sy);
      }
    }
  }
}

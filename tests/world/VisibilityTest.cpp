/*
 * Checks which map tiles count as seen and how the borders of the seen area are shaded. A tile is
 * seen when its VisibilityLayer value equals the local player's number; RevealAround writes that
 * number over a precomputed offset list, and HideAround puts the sector value back. The edge mask
 * describes a tile's eight neighbours, and DrawVisibilityEdges reports opaque or blended shadows
 * through two callbacks. The offset lists have to be built before anything is revealed.
 */
#include "world/Visibility.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "world/WorldData.h"

namespace {

class VisibilityTest : public testing::Test {
 protected:
  void SetUp() override {
    BuildRevealOffsets();
    // 200 matches no player number used here, so after this no tile is seen and a changed tile
    // stands out.
    for (auto& v : GameState.VisibilityLayer) v = 200;
    for (auto& s : SectorLayer.Cells) s = 200;
    GameState.LocalPlayer = 0;
  }
  static int32_t SeenCount() {
    int32_t n = 0;
    for (const uint8_t v : GameState.VisibilityLayer) n += v == GameState.LocalPlayer;
    return n;
  }
};

TEST_F(VisibilityTest, OffsetListsHaveTheirSizesAndReach) {
  const int32_t sizes[RevealListCount] = {195, 263, 339, 423, 515};
  for (int32_t list = 0; list < RevealListCount; ++list) {
    EXPECT_EQ(GameState.RevealOffsetLast[list], sizes[list] - 1);
    // List 0 starts from a square reaching 5 tiles each way, and each further list reaches one
    // more. The rings added to it stretch that by 2 across and 3 down, for list 0 to 7 and 8.
    const int32_t s = 5 + list;
    std::set<std::pair<int32_t, int32_t>> pairs;
    int32_t reachX = 0, reachY = 0;
    for (int32_t i = 0; i < sizes[list]; ++i) {
      const int32_t dx = GameState.RevealOffsets[list][i][0], dy = GameState.RevealOffsets[list][i][1];
      pairs.insert({dx, dy});
      reachX = std::max(reachX, std::abs(dx));
      reachY = std::max(reachY, std::abs(dy));
    }
    EXPECT_EQ(static_cast<int32_t>(pairs.size()), sizes[list]) << "no pair twice in list " << list;
    EXPECT_EQ(reachX, 2 + s);
    EXPECT_EQ(reachY, 3 + s);
  }
  // The square comes first, column by column.
  EXPECT_EQ(GameState.RevealOffsets[0][0][0], -5);
  EXPECT_EQ(GameState.RevealOffsets[0][0][1], -5);
  EXPECT_EQ(GameState.RevealOffsets[0][1][1], -4);
  // Then the first ring of sides: (k, s + 1), (s + 1, k), ...
  EXPECT_EQ(GameState.RevealOffsets[0][121][0], -4);
  // The square of list 0 holds 11 * 11 = 121 pairs, entries 0 to 120, so entry 121 opens the ring.
  EXPECT_EQ(GameState.RevealOffsets[0][121][1], 6);
  EXPECT_EQ(GameState.RevealOffsets[0][122][0], 6);
  EXPECT_EQ(GameState.RevealOffsets[0][122][1], -4);
}

TEST_F(VisibilityTest, RevealAroundMarksListZeroForTheLocalPlayer) {
  GameState.LocalPlayer = 2;
  EXPECT_EQ(RevealAround(100, 100, 0), 0);
  EXPECT_EQ(GetMapVisibility(107, 100), 2);
  EXPECT_EQ(GetMapVisibility(100, 108), 2);
  EXPECT_EQ(GetMapVisibility(108, 100), 200);
  EXPECT_EQ(GetMapVisibility(100, 109), 200);
  EXPECT_EQ(SeenCount(), 195);
}

TEST_F(VisibilityTest, RevealAtTheCornerTouchesOnlyTheMap) {
  EXPECT_EQ(RevealAround(0, 0, 0), 0);
  int32_t inside = 0;
  // RevealOffsetLast is the index of the last entry, not a count, hence the <=.
  for (int32_t i = 0; i <= GameState.RevealOffsetLast[0]; ++i)
    inside += GameState.RevealOffsets[0][i][0] >= 0 && GameState.RevealOffsets[0][i][1] >= 0;
  EXPECT_EQ(SeenCount(), inside);
}

TEST_F(VisibilityTest, CountdownsCountDownAndChangeNothing) {
  // A countdown above the acting value is only lowered by one. Revealing acts at 0 and returns 0
  // again, while hiding acts on the step from 1 to 0 and returns -1 when called with 0.
  EXPECT_EQ(RevealAround(50, 50, 3), 2);
  EXPECT_EQ(HideAround(50, 50, 0), -1);
  EXPECT_EQ(HideAround(50, 50, 4), 3);
  EXPECT_EQ(SeenCount(), 0);
}

TEST_F(VisibilityTest, HideAroundGivesForeignTilesTheirSectorBack) {
  GameState.LocalPlayer = 1;
  RevealAround(100, 100, 0);
  SetMapSector(100, 100, 1);  // the local player's own tile stays seen
  SetMapSector(101, 100, 3);
  EXPECT_EQ(HideAround(100, 100, 1), 0);
  EXPECT_EQ(GetMapVisibility(100, 100), 1);
  EXPECT_EQ(GetMapVisibility(101, 100), 3);
  EXPECT_EQ(GetMapVisibility(99, 100), 200);
}

TEST_F(VisibilityTest, InitVisibilityCopiesTheSectors) {
  SetMapSector(3, 4, 2);
  InitVisibility();
  EXPECT_EQ(GetMapVisibility(3, 4), 2);
  EXPECT_EQ(GetMapVisibility(4, 4), 200);
}

TEST_F(VisibilityTest, EdgeMaskBits) {
  for (auto& v : GameState.VisibilityLayer) v = 0;
  // The neighbours in bit order, clockwise from the upper left; the one to the right is bit 3,
  // mask 8.
  const int32_t bitTiles[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
  for (int32_t bit = 0; bit < 8; ++bit) {
    SetMapVisibility(50 + bitTiles[bit][0], 50 + bitTiles[bit][1], 3);
    EXPECT_EQ(VisibilityEdgeMask(50, 50), 1 << bit) << bit;
    SetMapVisibility(50 + bitTiles[bit][0], 50 + bitTiles[bit][1], 0);
  }
  SetMapVisibility(50, 50, 3);  // the tile itself does not count
  EXPECT_EQ(VisibilityEdgeMask(50, 50), 0);
}

struct TShadow {
  bool Opaque;
  int32_t X, Y;
  bool operator<(const TShadow& o) const { return std::tie(Opaque, X, Y) < std::tie(o.Opaque, o.X, o.Y); }
  bool operator==(const TShadow& o) const { return Opaque == o.Opaque && X == o.X && Y == o.Y; }
};

std::vector<TShadow> DrawShadows(const TViewWindow& view) {
  std::vector<TShadow> shadows;
  TVisibilityEdgePainter paint;
  // Both callbacks refer to the local vector, so the painter must not be kept beyond this
  // function.
  paint.Opaque = [&](int32_t x, int32_t y) { shadows.push_back({true, x, y}); };
  paint.Blended = [&](int32_t x, int32_t y) { shadows.push_back({false, x, y}); };
  DrawVisibilityEdges(view, paint);
  return shadows;
}

TEST_F(VisibilityTest, ShadowPassDrawsOpaqueBlendedOrNothing) {
  for (auto& v : GameState.VisibilityLayer) v = 0;
  // A seen view with one unseen tile at (52, 42): its neighbours get blended
  // shadows; an unseen block 3 x 3 around (60, 45) makes its middle opaque.
  SetMapVisibility(52, 42, 9);
  for (int32_t x = 59; x <= 61; ++x)
    for (int32_t y = 44; y <= 46; ++y) SetMapVisibility(x, y, 9);
  const TViewWindow view{50, 40, 5, 3, 800, 600};
  const auto shadows = DrawShadows(view);
  // The screen position of a tile: the map starts at pixel (200, 40) and is shifted back by the
  // fine offsets 5 and 3. Tile (60, 45) lands at 195 + 280 = 475 and 37 + 100 = 137.
  auto at = [&](int32_t tx, int32_t ty) { return std::pair{200 - 5 + 28 * (tx - 50), 40 - 3 + 20 * (ty - 40)}; };
  std::set<TShadow> got(shadows.begin(), shadows.end());
  EXPECT_EQ(got.size(), shadows.size());
  EXPECT_TRUE(got.count({true, at(60, 45).first, at(60, 45).second}));
  EXPECT_TRUE(got.count({false, at(51, 41).first, at(51, 41).second}));
  EXPECT_TRUE(got.count({false, at(53, 43).first, at(53, 43).second}));
  EXPECT_FALSE(got.count({false, at(52, 42).first, at(52, 42).second}));  // itself: no unseen neighbour
  // 8 neighbours around the single tile, plus 5 x 5 for the block: its 9 tiles and the ring of 16
  // around them all have an unseen neighbour.
  EXPECT_EQ(got.size(), 8u + 5u * 5u);
}

TEST_F(VisibilityTest, MapEdgeLooksTheSameForEveryLocalPlayer) {
  const TViewWindow view{0, 0, 0, 0, 800, 600};
  std::vector<TShadow> first;
  for (int32_t local : {0, 1, 2}) {
    GameState.LocalPlayer = local;
    // Every tile on the map is seen, so the shadows come from neighbours outside it. Those must
    // count as unseen for any player number, 0 included.
    for (auto& v : GameState.VisibilityLayer) v = static_cast<uint8_t>(local);
    const auto shadows = DrawShadows(view);
    // The seen tiles along the top and left edges get blended shadows.
    EXPECT_FALSE(shadows.empty());
    for (const auto& s : shadows) EXPECT_FALSE(s.Opaque);
    if (first.empty()) first = shadows;
    EXPECT_EQ(shadows, first) << "local player " << local;
  }
}

}  // namespace

// Where the mouse meets a figure: where the map view draws it, and nowhere the view
// draws none.
#include "graphics/FigurePlace.h"

#include <gtest/gtest.h>

#include <vector>

#include "MapViewFixture.h"
#include "graphics/ScreenGeometry.h"

namespace {

class FigurePlace : public MapViewFixture {};

// The view draws a tile's figure from the figure layer: a record that names the
// tile while the layer holds another figure there (one that has moved on in the
// layer, a damaged record) is not drawn, and the mouse meets only the one drawn.
TEST_F(FigurePlace, OnlyTheFigureTheLayerHoldsIsMetOnItsTile) {
  Scroll(0, 0);
  FigurePicture(ftBauer, 0x3000);
  FigurePicture(ftHolzfaeller, 0x3100);
  PlaceFigure(1, 5, 12, 0, ftBauer);
  PlaceFigure(2, 5, 12, 0, ftHolzfaeller);  // the layer holds figure 2 now
  PlaceFigure(3, 9, 12, 1, ftBauer);
  SetMapFigure(9, 12, 0);  // and figure 3's tile holds none
  DrawMapObjects();
  const int32_t x = TileLeft(5) - 10, y = TileTop(12) - 10;
  ASSERT_EQ(At(x, y), 0x3100u);
  EXPECT_EQ(FiguresDrawnAt(x, y), (std::vector<int32_t>{2}));
  TFigureOnScreen frame;
  EXPECT_FALSE(FigureFrameOnScreen(1, frame));
  EXPECT_FALSE(FigureDrawnInside(1, 0, 0, ScreenWidth, ScreenHeight));
  EXPECT_TRUE(FigureDrawnInside(2, 0, 0, ScreenWidth, ScreenHeight));
  EXPECT_NE(At(TileLeft(9) - 10, TileTop(12) - 10), 0x3000u);
  EXPECT_TRUE(FiguresDrawnAt(TileLeft(9) - 10, TileTop(12) - 10).empty());
  EXPECT_FALSE(FigureFrameOnScreen(3, frame));
}

}  // namespace

// The mini-map picture cell by cell, the view's rectangle on the panel and the
// mouse on both maps, on the small world of the map-view tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MapViewFixture.h"
#include "graphics/ColourConstants.h"
#include "graphics/FrameRandom.h"
#include "graphics/MiniMap.h"
#include "graphics/Overview.h"
#include "graphics/PixelFormat16.h"
#include "world/MapLayers.h"

namespace {
constexpr uint32_t Mark = 0x1234;  // what the picture holds before an update

// Every test starts with a 565 pixel format, both map modes off, a picture filled with Mark and
// the view scrolled to the origin. A pixel that still holds Mark was not drawn.
class MiniMapTest : public MapViewFixture {
 protected:
  void SetUp() override {
    MapViewFixture::SetUp();
    Use(true);
    MiniMap = TMiniMapState{};
    MiniMapPicture = Make(MiniMapPictureSize, MiniMapPictureSize);
    MiniMapPicture->Fill(Mark);
    Scroll(0, 0);
  }
  void TearDown() override {
    // The picture and the mini-map state are globals, so they are reset here or the next test
    // would see them.
    MiniMapPicture = nullptr;
    MiniMap = TMiniMapState{};
    MapViewFixture::TearDown();
  }
  // Sets the channel masks first, because the colour words are computed from them. The first pair
  // of masks has six green bits, the second five.
  static void Use(bool rgb565) {
    rgb565 ? AnalysePixelMasks(0xF800, 0x07E0, 0x001F) : AnalysePixelMasks(0x7C00, 0x03E0, 0x001F);
    ComputeColorWords();
  }
  // Empties the cells around (50, 60) the colour table uses.
  void ClearCells() {
    // The block of 6 by 5 cells leaves a margin around the cells the cases change, 49 to 51 by 59
    // to 60, so that no neighbour from an earlier case affects a sector border. The modes and the
    // ground set are reset too, since some cases change them.
    MiniMap = TMiniMapState{};
    ViewState.GroundSet = 2;
    for (int32_t y = 58; y <= 62; ++y)
      for (int32_t x = 48; x <= 53; ++x) {
        SetMapFigure(x, y, 0);
        SetMapBuilding(x, y, NoBuilding);
        SetMapObject(x, y, 0);
        SetMapTerrain(x, y, 255);
        SetMapSector(x, y, 0);
        SetMapVisibility(x, y, 0);
      }
  }
  // Each map cell is one pixel, shifted by the border on both axes.
  uint32_t Cell(int32_t x, int32_t y) { return MiniMapPicture->Pixels(x + MiniMapBorder, y + MiniMapBorder); }
  uint32_t Redrawn(int32_t x, int32_t y) {
    // The extents are inclusive, so a width and height of 0 redraw exactly one cell.
    UpdateMiniMapArea(x, y, 0, 0);
    return Cell(x, y);
  }
  // Pixels of the picture no longer holding the mark, and whether all lie in the given cells.
  int32_t Touched(int32_t left, int32_t top, int32_t right, int32_t bottom, bool* inside) {
    // The scan covers the whole picture with its border, so a stray write outside the map is
    // counted and clears the flag as well. For an empty range, such as 0 to -1, a single touched
    // pixel is enough to clear it.
    int32_t n = 0;
    *inside = true;
    for (int32_t y = 0; y < MiniMapPictureSize; ++y)
      for (int32_t x = 0; x < MiniMapPictureSize; ++x) {
        if (MiniMapPicture->Pixels(x, y) == Mark) continue;
        ++n;
        const int32_t c = x - MiniMapBorder, r = y - MiniMapBorder;
        *inside = *inside && c >= left && c <= right && r >= top && r <= bottom;
      }
    return n;
  }
};
}  // namespace

TEST_F(MiniMapTest, CellColoursFollowFiguresBuildingsTerrainAndSectors) {
  for (bool rgb565 : {true, false}) {
    // This must come before the table: the wanted colours are copied when the table is built and
    // would otherwise belong to the previous pixel format.
    Use(rgb565);
    struct Case {
      const char* what;
      std::function<void()> prepare;
      uint16_t want;
    } cases[] = {
        {"own figure", [this] { PlaceFigure(7, 50, 60, 2, 3); }, FigureOwnerColours[2]},
        {"unexplored figure",
         [this] {
           // Only the visibility differs from the case above: 0 shows the owner's colour, while 1
           // hides the figure behind the unexplored colour.
           PlaceFigure(7, 50, 60, 2, 3);
           SetMapVisibility(50, 60, 1);
         },
         MiniMapPalette[6]},
        {"animal shows the ground",
         [this] {
           // Same call as the first case except for the last argument, 26 instead of 3. The figure
           // is passed over and the cell takes its terrain colour.
           PlaceFigure(7, 50, 60, 2, 26);
           SetMapTerrain(50, 60, 140);
         },
         TerrainColours[12]},
        {"building", [this] { PlaceBuilding(9, 50, 60, 1, 4, 4, 4, 0x100); }, BuildingOwnerColours[1]},
        {"terrain", [] { SetMapTerrain(50, 60, 140); }, TerrainColours[12]},
        {"winter terrain",
         [] {
           // Terrain 140 gives entry 12 in the cases with ground set 2 and entry 52 here, 40
           // further on. Values outside the coloured range end at entries 0 and 39, as the cases
           // for 60 and 200 show.
           SetMapTerrain(50, 60, 140);
           ViewState.GroundSet = 1;
         },
         TerrainColours[52]},
        {"unexplored terrain",
         [] {
           SetMapTerrain(50, 60, 140);
           SetMapVisibility(50, 60, 3);
         },
         MiniMapPalette[6]},
        {"terrain below the colours", [] { SetMapTerrain(50, 60, 60); }, TerrainColours[0]},
        {"terrain above the colours", [] { SetMapTerrain(50, 60, 200); }, TerrainColours[39]},
        {"footprint without a building", [] { SetMapTerrain(50, 60, 5); }, TerrainColours[4]},
        {"sector border",
         [] {
           // Only this cell gets sector 2. Its neighbours keep sector 0 from ClearCells, which
           // makes it a border.
           MiniMap.SectorMapMode = 1;
           SetMapTerrain(50, 60, 140);
           SetMapSector(50, 60, 2);
         },
         MiniMapPalette[5]},
        {"terrain mode has no borders",
         [] {
           MiniMap.TerrainMapMode = 1;
           SetMapTerrain(50, 60, 140);
           SetMapSector(50, 60, 2);
         },
         TerrainColours[12]},
        {"owned sector, even cell",
         [] {
           MiniMap.SectorMapMode = 1;
           // The cells to the left and above share the sector, while those to the right and below
           // stay 0. The cell still counts as inside, so a change of sector to the right or below
           // does not make a border.
           for (int32_t y = 59; y <= 60; ++y)
             for (int32_t x = 49; x <= 50; ++x) SetMapSector(x, y, 2);
           SetMapTerrain(50, 60, 140);
         },
         TerrainColours[12]},
        {"owned sector, odd cell: hatch",
         [] {
           MiniMap.SectorMapMode = 1;
           // The same block moved one cell to the right, so that (51, 60) is inside its sector
           // too. With an odd x it shows the hatch colour instead of the terrain.
           for (int32_t y = 59; y <= 60; ++y)
             for (int32_t x = 50; x <= 51; ++x) SetMapSector(x, y, 6);
           SetMapTerrain(51, 60, 140);
         },
         MiniMapPalette[2]},
    };
    for (const Case& c : cases) {
      ClearCells();
      c.prepare();
      // The case's text picks the cell: a name containing "odd" is read at x 51, all others at 50.
      // Renaming a case can therefore change what it checks.
      const int32_t x = std::string(c.what).find("odd") != std::string::npos ? 51 : 50;
      EXPECT_EQ(Redrawn(x, 60), c.want) << c.what << (rgb565 ? " 565" : " 555");
    }
  }
}

// The frames redraw cells too: the shade must leave the streams the step draws from alone.
TEST_F(MiniMapTest, FreeGroundTakesItsShadeFromTheFrameStream) {
  // Terrain 255 has no fixed colour; its shade is drawn at random when the cell is redrawn.
  SetMapTerrain(10, 10, 255);
  const uint64_t world = WorldRandom.State(), presentation = PresentationRandom.State(), frame = FrameRandom.State();
  const uint32_t colour = Redrawn(10, 10);
  EXPECT_EQ(WorldRandom.State(), world);
  EXPECT_EQ(PresentationRandom.State(), presentation);
  // A changed state proves that a number really was drawn, so the two checks above do not pass
  // merely because nothing happened.
  EXPECT_NE(FrameRandom.State(), frame);
  // The end is exclusive: the six entries 4 to 9 are the allowed shades.
  const std::vector<uint32_t> shades(TerrainColours + 4, TerrainColours + 10);
  EXPECT_NE(std::find(shades.begin(), shades.end(), colour), shades.end());
}

TEST_F(MiniMapTest, BlinkingCellAlternatesThenReturnsToNormal) {
  SetMapTerrain(20, 30, 140);
  // The count is used up by redraws, not by time: 3 gives two blinking redraws, and the third
  // shows the terrain and leaves 0.
  ViewState.MiniMapBlinkLayer[CellIndex(20, 30)] = 3;
  EXPECT_EQ(Redrawn(20, 30), BlinkColours[1]);
  EXPECT_EQ(Redrawn(20, 30), BlinkColours[0]);
  EXPECT_EQ(Redrawn(20, 30), TerrainColours[12]);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(20, 30)], 0);
  // An unexplored cell keeps its count for when it is seen.
  ViewState.MiniMapBlinkLayer[CellIndex(20, 30)] = 5;
  SetMapVisibility(20, 30, 2);
  EXPECT_EQ(Redrawn(20, 30), MiniMapPalette[6]);
  EXPECT_EQ(ViewState.MiniMapBlinkLayer[CellIndex(20, 30)], 5);
}

TEST_F(MiniMapTest, AreaUpdateTouchesExactlyItsCellsAndNothingOffTheMap) {
  struct Case {
    int32_t x, y, w, h;
    int32_t left, top, right, bottom;  // the cells expected, inclusive
  } cases[] = {
      {30, 40, 5, 3, 30, 40, 35, 43},
      {100, 100, 0, 0, 100, 100, 100, 100},
      {-5, -8, 10, 10, 0, 0, 5, 2},
      {220, 219, 18, 18, 220, 219, 223, 223},
      {-100, -100, 1000, 1000, 0, 0, 223, 223},
      {INT32_MAX - 1, 5, INT32_MAX, 2, 0, 0, -1, -1},
      {5, INT32_MIN, 3, INT32_MAX, 0, 0, -1, -1},
  };
  // Both ends are inclusive and clipped to cells 0 to 223. From -5 with width 10 the columns run
  // to 5, and from -8 with height 10 the rows run to 2, so 6 x 3 = 18 cells change. The row
  // starting at INT32_MAX - 1 has an end that does not fit in 32 bits and must still draw nothing.
  for (const Case& c : cases) {
    MiniMapPicture->Fill(Mark);
    UpdateMiniMapArea(c.x, c.y, c.w, c.h);
    bool inside = false;
    const int32_t n = Touched(c.left, c.top, c.right, c.bottom, &inside);
    // A right edge below the left one marks a case where no cell is expected.
    const int32_t want = c.right < c.left ? 0 : (c.right - c.left + 1) * (c.bottom - c.top + 1);
    EXPECT_EQ(n, want) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    EXPECT_TRUE(inside) << c.x << "," << c.y;
  }
}

TEST_F(MiniMapTest, WithoutAFittingPictureNothingIsWritten) {
  // Too small for the 224 x 224 cells. The update must leave such a picture alone altogether, not
  // draw the part that would fit.
  MiniMapPicture = Make(100, 100);
  MiniMapPicture->Fill(Mark);
  UpdateMiniMapArea(0, 0, 223, 223);
  EXPECT_EQ(CountPixelsOtherThan(MiniMapPicture, {0, 0, 100, 100}, Mark), 0);
  MiniMapPicture = nullptr;
  UpdateMiniMapArea(0, 0, 223, 223);  // must not crash
  EXPECT_EQ(MiniMapPicture, nullptr);
}

TEST_F(MiniMapTest, ViewRectangleStaysInsideThePanel) {
  struct Case {
    int32_t originX, originY, left, top;
  } cases[] = {
      {0, 0, 10, 19},       {100, 100, 90, 99}, {202, 0, 168, 19},      {0, 196, 10, 171},
      {202, 196, 168, 171}, {-40, -40, 10, 19}, {5000, 5000, 168, 171},
  };
  // Origin 100 puts the frame 80 pixels in from its first position on both axes. The last origins,
  // 202 and 196, give the same 168 and 171 as 5000 does, and negative origins give the first
  // position.
  for (const Case& c : cases) {
    ViewState.OriginX = c.originX;
    ViewState.OriginY = c.originY;
    const TMiniMapFrame f = MiniMapViewFrame();
    EXPECT_EQ(f.Left, c.left) << c.originX << "," << c.originY;
    EXPECT_EQ(f.Top, c.top) << c.originX << "," << c.originY;
  }
}

TEST_F(MiniMapTest, PanelClickScrollsTheViewThroughTheClamp) {
  struct Case {
    bool sector, terrain;
    int32_t button, x, y;
    int32_t scrollX, scrollY;
    bool dragging;
  } cases[] = {
      {true, false, MouseLeft, 0, 0, 0, 0, true},            // outside the picture: the nearest edge
      {false, true, MouseLeft, 119, 82, 3445, 1244, true},   // dx 100, dy 50
      {true, false, MouseLeft, 400, 190, 5582, 3907, true},  // dx 162 (clamped), dy 157 (clamped)
      {true, false, MouseLeft, 100, 201, 111, 222, false},   // below the picture: the mode buttons
      {true, false, MouseRight, 100, 100, 111, 222, false},  // the right button does nothing
      {false, false, MouseLeft, 100, 100, 111, 222, false},  // neither mode: the small picture
  };
  for (const Case& c : cases) {
    // A start value that no accepted click in the table produces, so an ignored click is
    // recognised by 111 and 222 remaining.
    Scroll(111, 222);
    MiniMap.SectorMapMode = c.sector;
    MiniMap.TerrainMapMode = c.terrain;
    // Cleared for each case, or a drag begun by an earlier click would hide that this one was
    // ignored.
    MiniMap.Dragging = 0;
    StartMiniMapScroll(c.button, c.x, c.y);
    EXPECT_EQ(ViewState.ScrollX, c.scrollX) << c.x << "," << c.y;
    EXPECT_EQ(ViewState.ScrollY, c.scrollY) << c.x << "," << c.y;
    EXPECT_EQ(MiniMap.Dragging != 0, c.dragging) << c.x << "," << c.y;
    // The origin must follow the scroll at once, in whole tiles: 3445 / 28 gives 123.
    EXPECT_EQ(ViewState.OriginX, ViewState.ScrollX / TileWidth);
  }
  // Dragging follows the mouse until the left button comes up.
  MiniMap.SectorMapMode = 1;
  // This point is dx 0, dy 0, so the 3445 below can only come from the drag.
  StartMiniMapScroll(MouseLeft, 19, 32);
  DragMiniMapScroll(119, 82);
  EXPECT_EQ(ViewState.ScrollX, 3445);
  EndMiniMapScroll(MouseRight);
  EXPECT_TRUE(MiniMap.Dragging);
  EndMiniMapScroll(MouseLeft);
  // Were the drag still active, this would scroll back to 0.
  DragMiniMapScroll(19, 32);
  EXPECT_EQ(ViewState.ScrollX, 3445);
}

TEST_F(MiniMapTest, JumpFromTheOverviewClampsAndCloses) {
  struct Case {
    int32_t x, y, scrollX, scrollY;
  } cases[] = {{10, 13, 0, 0}, {0, 0, 0, 0}, {60, 33, 1400, 400}, {250, 250, 5656, 3920}};
  // The cell is the clicked point less 10 and 13, times the tile size: (60, 33) gives 50 * 28 =
  // 1400 and 20 * 20 = 400. For (250, 250) the result, 6720 and 4740, is cut to the scroll limits
  // 5656 and 3920.
  for (const Case& c : cases) {
    SetImageCell("BigMapImage", 0);
    SetControlVisible("BigMapPanel", true);
    MiniMap.OverviewOpen = 1;
    PickOverviewMapCell(MouseLeft, c.x, c.y);
    // Takes no arguments: it relies on the cell chosen by the pick just before.
    JumpToOverviewMapCell();
    EXPECT_EQ(ViewState.ScrollX, c.scrollX) << c.x << "," << c.y;
    EXPECT_EQ(ViewState.ScrollY, c.scrollY) << c.x << "," << c.y;
    EXPECT_EQ(GetImageCell("BigMapImage"), 1);
    EXPECT_FALSE(IsControlVisible("BigMapPanel"));
    EXPECT_FALSE(MiniMap.OverviewOpen);
  }
  // The right button closes without jumping.
  MiniMap.OverviewOpen = 1;
  PickOverviewMapCell(MouseRight, 100, 100);
  EXPECT_FALSE(MiniMap.OverviewOpen);
  // Still the scroll of the table's last case; a jump to (100, 100) would have given 2520.
  EXPECT_EQ(ViewState.ScrollX, 5656);
}

TEST_F(MiniMapTest, ModeButtonsAndTheOverviewToggle) {
  // The released pictures of the three buttons. Each pressed picture is the one before it: 2, 4
  // and 0.
  SetImageCell("SEKImage", 3);
  SetImageCell("GeoImage", 5);
  SetImageCell("BigMapImage", 1);
  ShowSectorMap();
  EXPECT_TRUE(MiniMap.SectorMapMode);
  EXPECT_EQ(GetImageCell("SEKImage"), 2);
  EXPECT_NE(Cell(0, 0), Mark);  // the whole picture is redrawn
  // The two modes exclude each other, so this also releases the sector button.
  ShowGeoMap();
  EXPECT_TRUE(MiniMap.TerrainMapMode);
  EXPECT_FALSE(MiniMap.SectorMapMode);
  EXPECT_EQ(GetImageCell("SEKImage"), 3);
  EXPECT_EQ(GetImageCell("GeoImage"), 4);
  ShowGeoMap();  // off again: the small picture
  EXPECT_FALSE(MiniMap.TerrainMapMode);
  EXPECT_EQ(GetImageCell("GeoImage"), 5);

  // Set so that opening the overview can be seen to clear it.
  GameState.AdvisorSpeaking = 1;
  // Both modes are off at this point, and opening turns on the sector mode by itself.
  ToggleOverviewMap();
  EXPECT_TRUE(MiniMap.OverviewOpen);
  EXPECT_TRUE(MiniMap.SectorMapMode);  // opening needs a mode
  EXPECT_EQ(GetImageCell("BigMapImage"), 0);
  EXPECT_EQ(GetImageCell("SEKImage"), 2);
  EXPECT_TRUE(IsControlVisible("BigMapPanel"));
  EXPECT_EQ(GameState.AdvisorSpeaking, 0);
  // While the overview is open the mode stays on.
  ShowSectorMap();
  EXPECT_TRUE(MiniMap.SectorMapMode);
  ToggleOverviewMap();
  EXPECT_FALSE(MiniMap.OverviewOpen);
  EXPECT_EQ(GetImageCell("BigMapImage"), 1);
  EXPECT_FALSE(IsControlVisible("BigMapPanel"));
  // Nothing while the advisor's video runs.
  AdvisorVideoOn = 1;
  ToggleOverviewMap();
  // Reset before the check, as the flag is a global that later tests would see.
  AdvisorVideoOn = 0;
  EXPECT_FALSE(MiniMap.OverviewOpen);
}

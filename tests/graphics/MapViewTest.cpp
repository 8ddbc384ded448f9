#include <gtest/gtest.h>

#include "MapViewFixture.h"
#include "world/BuildingPanelPages.h"
#include "world/SidePanel.h"

using MapView = MapViewFixture;

TEST_F(MapView, GroundTilesFromTheOriginWithTheTopRowsCut) {
  SetMapGround(0, 0, 7);
  SetMapGround(0, 1, 8);
  SetMapGround(1, 0, 9);
  Scroll(0, 0);
  DrawGroundTiles();
  EXPECT_EQ(At(200, 48), TileColour(7));
  EXPECT_EQ(At(200, 59), TileColour(7));
  EXPECT_EQ(At(200, 60), TileColour(8));
  EXPECT_EQ(At(228, 48), TileColour(9));
  EXPECT_EQ(CountNonZero({0, 0, 800, 48}), 0);
  EXPECT_EQ(CountNonZero({0, 0, 200, 600}), 0);
  // Every pixel of the view is ground.
  EXPECT_EQ(CountNonZero({200, 48, 800, 600}), 600 * 552);
}

TEST_F(MapView, FineOffsetsShiftTheWholeView) {
  SetMapGround(1, 1, 11);
  SetMapGround(2, 1, 12);
  SetMapGround(1, 2, 13);
  Scroll(28 + 10, 20 + 5);  // origin (1, 1), fine (10, 5)
  DrawGroundTiles();
  EXPECT_EQ(At(200, 48), TileColour(11));
  EXPECT_EQ(At(217, 48), TileColour(11));
  EXPECT_EQ(At(218, 48), TileColour(12));
  EXPECT_EQ(At(200, 54), TileColour(11));
  EXPECT_EQ(At(200, 55), TileColour(13));
}

TEST_F(MapView, NothingBeyondTheLastMapColumnOrRow) {
  // An origin beyond the scroll limits, as a hand-edited saved game could hold.
  ViewState.ScrollX = 210 * 28;
  ViewState.ScrollY = 210 * 20;
  UpdateViewOrigin();
  DrawGroundTiles();
  EXPECT_NE(At(564 + 27, 100), 0u);  // column 223
  EXPECT_EQ(At(592, 100), 0u);       // where column 224 would be
  EXPECT_NE(At(300, 319), 0u);       // row 223
  EXPECT_EQ(At(300, 320), 0u);
  DrawMapViewFrame();  // the other layers keep to the map too
}

TEST_F(MapView, AnimatedWaterFollowsTheCountersAndTheViewPosition) {
  SetMapGround(2, 3, 1780);
  SetMapGround(3, 3, 1790);
  SetMapGround(4, 4, 5000);  // beyond the sheet: drawn as nothing
  WaterCounterA = 5;
  WaterCounterB = 3;
  Scroll(0, 0);
  ResetFrameCounters();
  DrawGroundTiles();
  EXPECT_EQ(At(TileLeft(2), TileTop(3)), TileColour(1780 + (5 + 2 * 3) % 10));
  EXPECT_EQ(At(TileLeft(3), TileTop(3)), TileColour(1790 + (3 + 3 * 3) % 5));
  EXPECT_EQ(At(TileLeft(4) + 5, TileTop(4) + 5), 0u);
  EXPECT_EQ(FrameCounters.WaterTilesA, 1);
  EXPECT_EQ(FrameCounters.WaterTilesB, 1);
  WaterCounterA = WaterCounterB = 0;
}

TEST_F(MapView, GroundOverlayFromTheTileMarks) {
  Sprite(spKorn, 5, 28, 20);
  Sprite(spKartoffel, 5, 28, 20);
  ViewState.TileMarkLayer[CellIndex(3, 5)] = 0x80 | 2;
  ViewState.TileMarkLayer[CellIndex(4, 5)] = 0x80 | 6;
  ViewState.TileMarkLayer[CellIndex(5, 5)] = 0x80 | 90;  // no such frame
  Scroll(0, 0);
  DrawGroundTiles();
  EXPECT_EQ(At(TileLeft(3), TileTop(5)), Coded(0, 40));
  EXPECT_EQ(At(TileLeft(4), TileTop(5)), Coded(0, 20));
  EXPECT_EQ(At(TileLeft(5), TileTop(5)), TileColour(0));
}

TEST_F(MapView, BuildingStandsOnItsAnchorWithItsStage) {
  PlaceBuilding(1, 10, 10, 0, btBauernhof, 40, 50, 0x2000);
  Scroll(0, 0);
  DrawMapObjects();
  const int32_t ax = TileLeft(10) - 4, ay = TileTop(10) + 40;
  EXPECT_EQ(At(ax, ay - 1), 0x2000u);
  EXPECT_EQ(At(ax + 39, ay - 50), 0x2000u);
  EXPECT_EQ(At(ax - 1, ay - 1), 0u);
  EXPECT_EQ(At(ax, ay), 0u);
  Buildings[1].ConstructionStage = 2;
  DrawMapObjects();
  EXPECT_EQ(At(ax, ay - 1), 0x2002u);
  Buildings[1].ConstructionStage = 6;  // no such stage in the picture
  FrameSurface->Fill(0);
  DrawMapObjects();
  EXPECT_EQ(At(ax, ay - 1), 0u);
}

TEST_F(MapView, TallBuildingBelowTheViewStillShowsItsTop) {
  Scroll(0, 0);
  const int32_t row = 36;  // anchor 36 rows below the origin, far under the bottom edge
  PlaceBuilding(1, 10, row, 0, btKathedrale, 40, 260, 0x2100);
  DrawMapObjects();
  EXPECT_EQ(At(TileLeft(10), 599), 0x2100u);
}

TEST_F(MapView, FiguresComeBetweenTheObjectRows) {
  Scroll(0, 0);
  FigurePicture(ftBauer, 0x3000);
  PlaceFigure(1, 5, 12, 0, ftBauer);
  MapObjectPicture(3, 28, 60, 0x4000);
  MapObjectPicture(4, 28, 60, 0x5000);
  SetMapObject(5, 11, 32768 + 3);  // drawn after the figure of row 12
  SetMapObject(4, 10, 32768 + 4);  // drawn before it
  DrawMapObjects();
  const int32_t left = TileLeft(5), top = TileTop(12);
  EXPECT_EQ(At(left - 10, top - 10), 0x3000u);  // figure over the row 10 object
  EXPECT_EQ(At(left - 30, top - 10), 0x5000u);  // the row 10 object beside the figure
  EXPECT_EQ(At(left, top), 0x4000u);            // the row 11 object over the figure
  EXPECT_EQ(At(left - 20, top + 5), 0x3000u);   // the figure's foot beside it
}

TEST_F(MapView, FiguresOnTheFirstAndLastRowsAreDrawn) {
  FigurePicture(ftBauer, 0x3000);
  PlaceFigure(1, 5, 0, 0, ftBauer);
  Figures[1].PixelY = 20;
  Scroll(0, 0);
  DrawMapObjects();
  EXPECT_EQ(At(TileLeft(5) - 20, 50), 0x3000u);
  FrameSurface->Fill(0);
  PlaceFigure(2, 5, 223, 0, ftBauer);
  Scroll(0, 99999);
  DrawMapObjects();
  EXPECT_EQ(At(TileLeft(5) - 20, TileTop(223) - 26), 0x3000u);
}

TEST_F(MapView, SelectedFigureShowsItsOwnerStrip) {
  FigurePicture(ftBauer, 0x3000);
  Sprite(spFrame0p, 4, 30, 3);
  PlaceFigure(1, 5, 5, 2, ftBauer);
  Figures[1].Selected = 1;
  Figures[1].HitPoints = 500;  // 11 pixels of strip
  Scroll(0, 0);
  DrawMapObjects();
  const int32_t px = TileLeft(5) - 4, py = TileTop(5) - 26;
  EXPECT_EQ(At(px - 15, py - 6), Coded(0, 6));
  EXPECT_EQ(At(px - 15 + 10, py - 6), Coded(10, 6));
  EXPECT_EQ(At(px - 15 + 11, py - 6), 0u);
}

TEST_F(MapView, MapObjectsWithShadowlessPicturesAndChoppingMarks) {
  MapObjectPicture(3, 28, 40, 0x4000);
  Sprite(spWood1, 11, 8, 8);
  Sprite(spWood2, 7, 8, 8);
  SetMapObject(4, 4, 32768 + 3);
  SetMapObject(6, 6, 32768 + 3);
  ViewState.TileMarkLayer[CellIndex(6, 6)] = 64 + 3;
  Scroll(0, 0);
  ResetFrameCounters();
  DrawMapObjects();
  EXPECT_EQ(At(TileLeft(4) - 4, TileTop(4) + 39), 0x4000u);
  EXPECT_EQ(FrameCounters.MapObjects, 2);
  EXPECT_EQ(FrameCounters.MarkedObjects, 1);
  // (6 + 6) even: wood1, frame (36 + 0) mod 11 = 3.
  const int32_t ax = TileLeft(6) - 4, ay = TileTop(6) + 40;
  EXPECT_EQ(At(ax + 14 - 8 + 8, ay - 20), Coded(0, 24));
}

TEST_F(MapView, ValuesOutOfEveryTableDrawNothing) {
  Scroll(0, 0);
  DrawMapViewFrame();
  std::vector<uint32_t> groundOnly;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) groundOnly.push_back(At(x, y));
  const uint16_t values[] = {511, 600, 2047, 9000, 32767, 40000, 2048 + 100, 4096 + 50, 6144, 32768 + 47, 65535};
  int32_t x = 3;
  for (uint16_t v : values) SetMapObject(x++, 5, v);
  Buildings[511].Owner = NoOwner;                  // a free slot behind a stale map value
  TripleByteLayer.Bytes[CellIndex(3, 8) * 3] = 9;  // no such deposit kind
  SetMapGround(7, 7, 60000);
  SetMapFigure(3, 9, 401);
  SetMapFigure(4, 9, 7);  // a free figure
  DrawMapViewFrame();
  int32_t changed = 0;
  for (int32_t yy = 0; yy < 600; ++yy)
    for (int32_t xx = 0; xx < 800; ++xx) changed += At(xx, yy) != groundOnly[size_t(yy * 800 + xx)];
  // The out-of-sheet tile (7, 7) keeps what the frame held; nothing else moved.
  EXPECT_EQ(changed, 0);
}

TEST_F(MapView, BuildingAnimationsWithOddDataStayInTheirTables) {
  Scroll(0, 0);
  Sprite(spOwner0, 6, 6, 6);
  Sprite(spKamin1, 8, 6, 6);
  Sprite(spFire1 + 1, 8, 6, 6);
  Sprite(spHausExp, 10, 20, 20);
  Sprite(spBox, 4, 10, 8);
  ConstructionPictures[2] = TConstructionPicture{12, 10, MakeCoded(12, 30), 3, 1};
  PlaceBuilding(1, 10, 10, 0, btSchmiede, 60, 40, 0x2000);
  Buildings[1].OutputRate = 1;
  Buildings[1].Counters[0] = 2;  // fire at point 2
  ViewState.GroundSet = 1;
  TBuildingSpriteRecord& data = BuildingSpriteData.Types[btSchmiede];
  data.PhaseCountMinus1 = 5;
  data.Phases[0].FrameCount = 0;  // a phase without frames
  data.Phases[1].FrameCount = 3;
  data.Phases[1].Frames.fill(200);  // frames beyond the count
  data.FlagCount = 300;
  data.Chimneys[0] = {30, 5, 0};
  data.Chimneys[1] = {NoPoint, 0, 0};
  data.FirePoints[1] = {10, 10};
  data.Scaffold = {3, 4};
  data.ScaffoldPicture = 2;
  data.Box = 1;
  constexpr uint32_t PhaseColour = 0x7777;
  BuildingPictures[btSchmiede].Phases[0] = MakeSolid(10, 10, PhaseColour);
  BuildingPictures[btSchmiede].Phases[1] = MakeSolid(10, 30, PhaseColour);
  Buildings[1].Words[3] = 64;  // step beyond the frame list
  const int32_t ax = AnchorX(10), top = AnchorY(10) - 40;
  auto phaseShown = [&] {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (At(x, y) == PhaseColour) return true;
    return false;
  };

  DrawMapObjects();
  EXPECT_FALSE(phaseShown());
  EXPECT_EQ(At(ax + 10, top + 10), Coded(0, 0));  // the flames at the fire point
  EXPECT_EQ(At(ax + 35, top + 10), Coded(5, 5));  // chimney smoke, frame 0
  EXPECT_EQ(At(ax + 20, top + 30), 0x2000u);      // no explosion below fire 5
  EXPECT_EQ(At(ax + 30, top - 8), 0u);            // no box while it produces

  FrameSurface->Fill(0);
  Buildings[1].Counters[0] = 7;  // exploding: frame 2, and no flames
  Buildings[1].OutputRate = 0;
  DrawMapObjects();
  EXPECT_EQ(At(ax + 15, top + 15), Coded(15, 2 * 20 + 15));
  EXPECT_EQ(At(ax + 20, top + 30), 0x2000u);     // below the explosion
  EXPECT_EQ(At(ax + 35, top + 10), 0x2000u);     // no smoke without output
  EXPECT_EQ(At(ax + 25, top - 8), Coded(0, 0));  // the box over the middle, frame 0

  FrameSurface->Fill(0);
  Buildings[1].ConstructionStage = 1;
  DrawMapObjects();
  EXPECT_EQ(At(ax + 3, top + 4), Coded(0, 10));  // the scaffold's frame 1
  EXPECT_EQ(At(ax + 20, top + 30), 0x2001u);     // stage 1 of the building
  EXPECT_EQ(At(ax + 15, top + 15), 0x2001u);     // no explosion while it is built

  // A second chimney with the anchor left of the screen: its frame (i x ax) mod 8
  // still lies in the strip.
  FrameSurface->Fill(0);
  Buildings[1].ConstructionStage = 0;
  Buildings[1].Counters[0] = 0;
  Buildings[1].OutputRate = 1;
  data.Chimneys[1] = {500, 5, 0};
  ViewState.OriginX = 20;  // column 10 ten columns left of the origin
  const int32_t farAx = AnchorX(10);
  ASSERT_EQ(farAx, -84);
  DrawMapObjects();
  EXPECT_EQ(At(farAx + 500, top + 5), Coded(0, 4 * 6));  // -84 mod 8 = 4
  ViewState.OriginX = 0;
}

TEST_F(MapView, OwnerFlagFramesFromNegativePositionsStayInTheStrip) {
  Sprite(spOwner0 + 1, 6, 6, 6);
  TBuildingSpriteRecord& data = BuildingSpriteData.Types[btMarkt];
  data.FlagCount = 1;
  data.Flags[0] = {400, 0};
  PlaceBuilding(1, 0, 10, 1, btMarkt, 40, 40, 0x2000);
  // Column 0 thirteen columns left of the origin: AX = 200 - 13 x 28 - 5 - 4 = -173.
  ViewState.OriginX = 13;
  ViewState.FineX = 5;
  const int32_t ax = TileLeft(0) - 4;
  ASSERT_EQ(ax, -173);
  DrawMapObjects();
  // Frame (0 + AX + 6) = -167, taken as 1 of the six, not as a frame above the strip.
  EXPECT_EQ(At(ax + 400, TileTop(10) + 40 - 40), Coded(0, 6));
}

TEST_F(MapView, RecordsWithExtremeValuesDrawWithoutOverflow) {
  // A saved game can hold any 32-bit value in a building's condition or a figure's
  // offset inside its tile; the frame is drawn all the same.
  Scroll(0, 0);
  Sprite(spFrame1p, 1, 40, 4);
  FigurePicture(ftBauer, 0x3000);
  PlaceBuilding(1, 8, 8, 0, btMarkt, 40, 40, 0x2000);
  GameState.SelectedBuilding = 1;
  SetNotebookPage("AABauObjPanel", panel_page::Building);
  const int32_t extremes[] = {INT32_MAX, INT32_MIN, 1 << 30, -(1 << 30)};
  for (int32_t v : extremes) {
    Buildings[1].Condition = v;
    PlaceFigure(2, 5, 5, 0, ftBauer);
    Figures[2].Selected = 1;
    Figures[2].PixelX = v;
    PlaceFigure(3, 6, 5, 0, ftBauer);
    Figures[3].PixelY = v;
    DrawMapObjects();
  }
  // In range again, the bar is drawn as ever.
  Buildings[1].Condition = 500;
  FrameSurface->Fill(0);
  DrawMapObjects();
  const int32_t ax = TileLeft(8) - 4, top = TileTop(8) + 40 - 40;
  EXPECT_EQ(At(ax + 3, top - 2 + 3), Coded(0, 0));
  EXPECT_EQ(At(ax + 3 + 19, top - 2 + 3), Coded(19, 0));
  EXPECT_EQ(At(ax + 3 + 20, top - 2 + 3), 0x2000u);
}

TEST_F(MapView, PhaseOffsetsOfAnySizeFromTheSpriteFile) {
  // The phase offsets are 32-bit values of the building-sprite file; one far off the
  // picture shows nothing, and the other phases are drawn as ever.
  Scroll(0, 0);
  PlaceBuilding(1, 10, 10, 0, btSchmiede, 60, 40, 0x2000);
  TBuildingSpriteRecord& data = BuildingSpriteData.Types[btSchmiede];
  data.PhaseCountMinus1 = 1;
  for (int32_t p = 0; p < 2; ++p) {
    data.Phases[p].FrameCount = 1;
    data.Phases[p].Frames.fill(0);
    data.Phases[p].Transparent = 1;
    data.Phases[p].AlwaysAnimated = 1;
    BuildingPictures[btSchmiede].Phases[p] = MakeCoded(10, 10);
  }
  data.Phases[1].X = 20;
  data.Phases[1].Y = 5;
  const int32_t ax = TileLeft(10) - 4, top = TileTop(10) + 40 - 40;
  for (const int32_t v : {INT32_MAX, INT32_MIN}) {
    data.Phases[0].X = v;
    data.Phases[0].Y = v;
    FrameSurface->Fill(0);
    DrawMapObjects();
    EXPECT_EQ(At(ax + 20, top + 5), Coded(0, 0));
    EXPECT_EQ(At(ax, top), 0x2000u);
  }
}

TEST_F(MapView, MapObjectShadowOffsetsOfAnySizeFromTheSpriteFile) {
  // The shadow offsets of the terrain sprites are 32-bit values of the building-sprite
  // file; the object itself is drawn whatever they hold.
  Scroll(0, 0);
  MapObjectPicture(3, 28, 40, 0x4000);
  SetMapObject(4, 4, 32768 + 3);
  for (const int32_t v : {INT32_MAX, INT32_MIN}) {
    MapObjectSprites[3].ShadowDx = v;
    MapObjectSprites[3].ShadowDy = v;
    FrameSurface->Fill(0);
    DrawMapObjects();
    EXPECT_EQ(At(TileLeft(4) - 4, TileTop(4) + 39), 0x4000u);
  }
}

namespace {
int32_t FightsCounted = 0, FellingsCounted = 0;
}  // namespace

// What the ambient sounds hear of the drawn view: every fighting figure drawn (the
// alarm bells) and every tree whose chips fly (the axe); nothing out of view, and
// nothing while the overview map is composed.
TEST_F(MapView, DrawnFightsAndFelledTreesAreCountedForTheirSounds) {
  FightsCounted = FellingsCounted = 0;
  MapViewOutcalls.RaiseCountExtraB = [] { ++FightsCounted; };
  MapViewOutcalls.RaiseCountExtraC = [] { ++FellingsCounted; };
  FigurePicture(ftBauer, 0x3000);
  MapObjectPicture(3, 28, 40, 0x4000);
  Sprite(spWood1, 11, 8, 8);
  Sprite(spWood2, 7, 8, 8);
  PlaceFigure(1, 5, 5, 0, ftBauer);
  PlaceFigure(2, 7, 5, 1, ftBauer);
  PlaceFigure(3, 9, 5, 1, ftBauer);  // walks by
  PlaceFigure(4, 200, 200, 1, ftBauer);
  Figures[1].FightingFlag = Figures[2].FightingFlag = Figures[4].FightingFlag = 1;
  SetMapObject(6, 6, 32768 + 3);
  SetMapObject(8, 8, 32768 + 3);
  SetMapObject(190, 190, 32768 + 3);
  ViewState.TileMarkLayer[CellIndex(6, 6)] = 64 + 3;
  ViewState.TileMarkLayer[CellIndex(190, 190)] = 64 + 3;  // out of view
  Scroll(0, 0);
  DrawMapObjects();
  EXPECT_EQ(FightsCounted, 2);
  EXPECT_EQ(FellingsCounted, 1);
  OverviewRendering = 1;
  DrawMapObjects();
  OverviewRendering = 0;
  EXPECT_EQ(FightsCounted, 2);
  EXPECT_EQ(FellingsCounted, 1);
}

TEST_F(MapView, SelectionFrameOnlyWhileAPageOfTheBuildingShows) {
  // The frame marks the building whose page the side panel shows; the build menu,
  // the statistics or a figure's page leave the building unmarked though it stays
  // selected for when its page comes back.
  struct TCase {
    int32_t Page;
    bool Framed;
  };
  const TCase cases[] = {{panel_page::Building, true},   {MarketBuyPanelPage, true},
                         {MarketOneGoodPanelPage, true}, {panel_page::HarbourSell, true},
                         {panel_page::Subsidies, true},  {panel_page::TradeContracts, true},
                         {BuildMenuPage, false},         {panel_page::Info, false},
                         {panel_page::Statistics, false}, {8, false},
                         {panel_page::StartView, false}, {panel_page::Trends2, false}};
  Scroll(0, 0);
  Sprite(spFrame1p, 1, 40, 4);
  PlaceBuilding(1, 8, 8, 0, btMarkt, 40, 40, 0x2000);
  Buildings[1].Condition = 500;
  GameState.SelectedBuilding = 1;
  const int32_t ax = TileLeft(8) - 4, top = TileTop(8) + 40 - 40;
  for (const TCase& c : cases) {
    SetNotebookPage("AABauObjPanel", c.Page);
    FrameSurface->Fill(0);
    DrawMapObjects();
    EXPECT_EQ(At(ax + 3, top - 2 + 3) == Coded(0, 0), c.Framed) << c.Page;
  }
}

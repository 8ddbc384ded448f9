#include <algorithm>

#include <gtest/gtest.h>

#include "FormCells.h"
#include "MapViewFixture.h"
#include "graphics/MapClick.h"
#include "world/MapHelpers.h"

using MapViewLayers = MapViewFixture;

TEST_F(MapViewLayers, TileEffectsOfBothTablesAndNothingBeyondThem) {
  TileEffectsA[3] = TTileEffect{28, 20, MakeSolid(28, 20, 0x6000)};
  TileEffectsB[2] = TTileEffect{28, 20, MakeSolid(28, 20, 0x6100)};
  SetMapObject(4, 4, 2048 + 3);
  SetMapObject(5, 4, 4096 + 2);
  SetMapObject(6, 4, 2048 + 62);  // one past table A
  SetMapObject(7, 4, 6144);       // both bits: beyond table A
  Scroll(0, 0);
  DrawTileEffects();
  EXPECT_EQ(At(TileLeft(4), TileTop(4)), 0x6000u);
  EXPECT_EQ(At(TileLeft(5), TileTop(4)), 0x6100u);
  EXPECT_EQ(At(TileLeft(6), TileTop(4)), 0u);
  EXPECT_EQ(At(TileLeft(7), TileTop(4)), 0u);
}

TEST_F(MapViewLayers, SectorBordersAlongSectorEdgesButNotTheMapEdge) {
  BorderSurface = MakeSolid(17, 10, 0x7000);
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < MapSize; ++y) SetMapSector(x, y, x < 5 ? 2 : 3);
  Scroll(0, 0);
  DrawSectorBorders();
  EXPECT_EQ(At(TileLeft(4), TileTop(6)), 0x7000u);
  EXPECT_EQ(At(TileLeft(3), TileTop(6)), 0u);
  SetMapTerrain(4, 6, 128);  // water carries no border
  FrameSurface->Fill(0);
  DrawSectorBorders();
  EXPECT_EQ(At(TileLeft(4), TileTop(6)), 0u);
  // At the last column the outside of the map is not another sector.
  ViewState.ScrollX = 205 * 28;
  UpdateViewOrigin();
  FrameSurface->Fill(0);
  DrawSectorBorders();
  EXPECT_EQ(At(TileLeft(223), TileTop(6)), 0u);
}

TEST_F(MapViewLayers, DepositMarkersOnlyWithAScoutAndTheDepositView) {
  SetFormImageCell("mvbaubutton", 1);
  Sprite(spBodenGold + 1, 4, 10, 10);  // kind 3
  for (auto& row : DepositFrames) row[0] = 2;
  TripleByteLayer.Bytes[CellIndex(6, 6) * 3] = 3;
  TripleByteLayer.Bytes[CellIndex(6, 6) * 3 + 2] = 200;
  TripleByteLayer.Bytes[CellIndex(7, 6) * 3] = 3;
  TripleByteLayer.Bytes[CellIndex(7, 6) * 3 + 2] = 10;  // too little
  Scroll(0, 0);
  DrawDepositMarkers();
  EXPECT_EQ(At(TileLeft(6) - 14 + 5, TileTop(6) - 8 + 5), 0u);  // no scout in view
  FigurePicture(ftKundschafter, 0x3000);
  PlaceFigure(1, 10, 10, 0, ftKundschafter);
  DrawGroundTiles();
  ASSERT_EQ(GameState.ScoutInView, 1);
  DrawDepositMarkers();
  EXPECT_EQ(At(TileLeft(6) - 14, TileTop(6) - 8), Coded(0, 20));
  EXPECT_EQ(SpriteTable[spBodenGold + 1].CurrentFrame, 2);
  EXPECT_EQ(At(TileLeft(7) - 14 + 9, TileTop(6) - 8 + 5), TileColour(0));
  SpriteTable[spBodenGold + 1].StepCounter = 500;  // step beyond the table
  FrameSurface->Fill(0);
  DrawDepositMarkers();
  EXPECT_EQ(At(TileLeft(6) - 14, TileTop(6) - 8), 0u);
  SetFormImageCell("mvbaubutton", 0);
}

TEST_F(MapViewLayers, SpriteObjectsInsideTheViewMargins) {
  Sprite(spFisch1, 13, 10, 10);
  Sprite(spHai, 6, 10, 10);  // a grid: 6 columns, rows by direction
  SpriteTable[spHai].Surface = MakeCoded(60, 80);
  SpriteObjectCount = 3;
  SpriteObjects[1] = TSpriteObject{};
  SpriteObjects[1].X = 100;
  SpriteObjects[1].Y = 100;
  SpriteObjects[1].Active = 1;
  SpriteObjects[1].Frame = 4;
  SpriteObjects[2] = SpriteObjects[1];
  SpriteObjects[2].X = 300;
  SpriteObjects[2].Kind = 3;
  SpriteObjects[2].Frame = 2;
  SpriteObjects[2].Direction = 5;
  SpriteObjects[3] = SpriteObjects[2];
  SpriteObjects[3].X = 5000;  // out of view
  Scroll(0, 0);
  DrawSpriteObjects();
  EXPECT_EQ(At(300, 148), Coded(0, 40));
  EXPECT_EQ(At(500, 148), Coded(20, 50));
  SpriteObjects[1].Active = 0;
  FrameSurface->Fill(0);
  DrawSpriteObjects();
  EXPECT_EQ(At(300, 148), 0u);
}

TEST_F(MapViewLayers, OrderMarkerCountsDownAndVanishesWhenTheViewScrolls) {
  OrderMarkerPicture = MakeCoded(27, 17 * 11);
  Scroll(56, 40);
  int32_t(&m)[5] = GameState.MoveOrderMarker;
  m[0] = 11;
  m[1] = 400;
  m[2] = 300;
  m[3] = 56;
  m[4] = 40;
  DrawOrderMarker();
  EXPECT_EQ(At(387, 291), Coded(0, 0));
  EXPECT_EQ(m[0], 10);
  DrawOrderMarker();
  EXPECT_EQ(At(387, 291), Coded(0, 17));
  Scroll(84, 40);
  FrameSurface->Fill(0);
  DrawOrderMarker();
  EXPECT_EQ(m[0], 9);
  EXPECT_EQ(CountNonZero({0, 0, 800, 600}), 0);
  // Near the panel the marker is cut like every other picture.
  Scroll(56, 40);
  m[1] = 205;
  DrawOrderMarker();
  EXPECT_EQ(CountNonZero({0, 0, 200, 600}), 0);
  EXPECT_NE(At(200, 291), 0u);
  m[0] = 40;  // not a countdown the order command sets
  FrameSurface->Fill(0);
  DrawTargetMarker();
  DrawOrderMarker();
  EXPECT_EQ(CountNonZero({0, 0, 800, 600}), 0);
}

TEST_F(MapViewLayers, WeatherFadesInAndOutOneStepAFrame) {
  Weather = 1;
  ViewState.GroundSet = 1;
  for (int32_t frame = 1; frame <= 40; ++frame) {
    DrawWeatherEffects();
    ASSERT_EQ(SnowLevel, std::min(frame, 31));
  }
  Weather = 0;
  DrawWeatherEffects();
  EXPECT_EQ(SnowLevel, 30);
  for (int32_t i = 0; i < 40; ++i) DrawWeatherEffects();
  EXPECT_EQ(SnowLevel, 0);
  Weather = 2;
  ViewState.GroundSet = 2;
  for (int32_t i = 0; i < 30; ++i) DrawWeatherEffects();
  EXPECT_EQ(RainLevel, 23);
  ViewState.GroundSet = 1;  // rain turns to nothing in winter
  DrawWeatherEffects();
  EXPECT_EQ(RainLevel, 22);
  EXPECT_EQ(SnowLevel, 0);
  GroundSetChanged = 1;
  DrawWeatherEffects();
  EXPECT_EQ(GroundSetChanged, 1);
  DrawWeatherEffects();
  EXPECT_EQ(GroundSetChanged, 0);
}

TEST_F(MapViewLayers, GhostShowsBlockedTilesAndTheBuilding) {
  const int32_t t = btToepferei;  // no range frame
  BuildingTypes[t].SectorTestByte = 1;
  for (int32_t c = 0; c < 8; ++c)
    for (int32_t r = 0; r < 10; ++r) GameState.Footprints[t][c][r] = 255;
  GameState.Footprints[t][0][9] = static_cast<uint8_t>(t);  // c 0, r 0
  GameState.Footprints[t][1][9] = static_cast<uint8_t>(t);  // c 1, r 0
  GameState.Footprints[t][0][7] = static_cast<uint8_t>(t);  // c 0, r 2: under the picture
  PlaceBuilding(1, 100, 100, 0, t, 40, 30, 0x2000);         // gives the type its picture
  Buildings[1] = TBauSpritesInfoIndex{};
  Buildings[1].Owner = NoOwner;
  SetMapObject(100, 100, 0);
  Scroll(0, 0);
  GameState.LocalPlayer = 0;
  GameState.MouseX = 28 * 12 + 5;
  GameState.MouseY = 20 * 10 + 5;
  GameState.PlacementType = static_cast<uint16_t>(t);
  const int32_t x0 = 12 - 9, y0 = 10 - 5;
  SetMapSector(x0 + 1, y0 + 9, 3);  // a foreign tile under footprint column 1
  SetMapSector(x0, y0 + 7, 3);
  FrameSurface->Fill(0);
  DrawBuildingGhost();
  const int32_t baseX = 28 * 12 - 56, baseY = 20 * 10 + 100;
  EXPECT_EQ(At(baseX + 28 + 5, baseY + 5), TileColour(1779));
  EXPECT_EQ(At(baseX + 5, baseY + 5), 0u);
  // A mark inside the picture's rectangle lies over the blended building, unfaded.
  EXPECT_EQ(At(baseX + 5, baseY - 40 + 5), TileColour(1779));
  // The building itself, blended over black at the ghost's bottom-left.
  EXPECT_NE(At(baseX + 2, 20 * 10 + 80 - 2), 0u);
  EXPECT_EQ(CountNonZero({0, 0, 800, 48}), 0);
  EXPECT_EQ(CountNonZero({0, 0, 200, 600}), 0);
}

// The ghost's picture covers exactly the pixels the building of a click at the same
// point covers once it stands, at every fine offset of the view.
TEST_F(MapViewLayers, TheGhostStandsWhereItsBuildingWillStand) {
  const int32_t t = btToepferei;  // no range frame
  BuildingTypes[t].SectorTestByte = 255;
  for (int32_t c = 0; c < 8; ++c)
    for (int32_t r = 0; r < 10; ++r) GameState.Footprints[t][c][r] = 255;
  GameState.Footprints[t][0][5] = static_cast<uint8_t>(t);  // the anchor alone
  GameState.LocalPlayer = 0;
  Players[0].Money = 100000;
  const auto box = [&] {
    TScreenRect b{800, 600, 0, 0};
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (At(x, y) != 0u)
          b = {std::min(b.Left, x), std::min(b.Top, y), std::max(b.Right, x + 1), std::max(b.Bottom, y + 1)};
    return b;
  };
  const struct {
    int32_t ScrollX, ScrollY, MouseX, MouseY;
  } table[] = {{0, 0, 500, 300}, {13, 7, 500, 300}, {27, 19, 513, 311}, {28 * 40 + 24, 20 * 30 + 1, 600, 420}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.ScrollX << "," << row.ScrollY);
    for (auto& b : Buildings) b.Owner = NoOwner;
    for (int32_t x = 0; x < MapSize; ++x)
      for (int32_t y = 0; y < MapSize; ++y) SetMapObject(x, y, 0), SetMapBuilding(x, y, 2048), SetMapTerrain(x, y, 255);
    PlaceBuilding(1, 200, 200, 0, t, 56, 30, 0x2000);  // gives the type its picture, out of view
    Buildings[1].Owner = NoOwner;
    SetMapObject(200, 200, 0);
    Scroll(row.ScrollX, row.ScrollY);
    GameState.MouseX = row.MouseX;
    GameState.MouseY = row.MouseY;
    GameState.PlacementType = static_cast<uint16_t>(t);
    FrameSurface->Fill(0);
    DrawBuildingGhost();
    const TScreenRect ghost = box();
    ClickMap(row.MouseX, row.MouseY);
    ASSERT_EQ(GameState.PlacementType, 255);
    ASSERT_EQ(Buildings[1].Owner, 0);
    Buildings[1].ConstructionStage = 0;  // standing: its own picture, not the scaffold
    FrameSurface->Fill(0);
    DrawMapObjects();
    const TScreenRect building = box();
    EXPECT_EQ(ghost.Left, building.Left);
    EXPECT_EQ(ghost.Bottom, building.Bottom);
    EXPECT_EQ(ghost.Right, building.Right);
    EXPECT_EQ(ghost.Top, building.Top);
    EXPECT_EQ(building.Right - building.Left, 56);
  }
}

TEST_F(MapViewLayers, FogShadowsOpaqueInsideAndBlendedAtTheEdge) {
  FogSurface = MakeSolid(28, 20, 0xFFFF);
  Fog1Surface = MakeSolid(28, 20, 0xF800);
  GameState.LocalPlayer = 0;
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < MapSize; ++y) SetMapVisibility(x, y, (x >= 10 && x <= 14 && y >= 10 && y <= 14) ? 1 : 0);
  GameState.Byte3833 = 1;
  Scroll(0, 0);
  DrawMapViewFrame();
  EXPECT_EQ(At(TileLeft(12) + 5, TileTop(12) + 5), 0xFFFFu);   // all neighbours unseen
  const uint32_t edge = At(TileLeft(9) + 5, TileTop(12) + 5);  // some unseen
  EXPECT_NE(edge, 0xFFFFu);
  EXPECT_NE(edge, TileColour(0));
  EXPECT_NE(edge & 0xF800u, 0u);  // the soft edge's own picture
  EXPECT_EQ(At(TileLeft(5) + 5, TileTop(5) + 5), TileColour(0));  // far from the unseen
}

TEST_F(MapViewLayers, RangeFrameOfTheBuildingBeingPlaced) {
  GameState.PlacementType = btHolzfaellerhuette;  // half side 14 tiles
  GameState.MouseX = 28 * 20;
  GameState.MouseY = 20 * 15;
  Scroll(0, 0);
  FrameSurface->Fill(0);
  DrawBuildingGhost();
  // The square from ((20 - 14) x 28, (15 - 14) x 20) to ((20 + 14) x 28, (15 + 14) x 20), its
  // right and bottom edges one pixel inside.
  EXPECT_EQ(At(28 * 20, 20 * (15 + 14) - 1), 0xFFFFu);
  EXPECT_EQ(At(28 * 6, 300), 0xFFFFu);
  EXPECT_EQ(At(28 * 20, 300), 0u);
}

TEST_F(MapViewLayers, DrawingNeverMovesTheWorldsRandomStreamOrItsGround) {
  Sprite(spCannonB, 1, 8, 8);
  ViewSwitches.CannonRanges = true;
  GameState.RevealOffsetLast[0] = 0;
  PlaceBuilding(2, 10, 10, 0, btKanonenstellung, 40, 40, 0x2000);
  PlaceBuilding(3, 13, 8, 1, btBauernhof, 40, 40, 0x2100);  // the enemy on the aim tile
  SetMapGround(13, 8, 77);
  Scroll(0, 0);
  const uint64_t before = WorldRandom.State();
  for (int32_t frame = 0; frame < 12; ++frame) DrawMapViewFrame();
  EXPECT_EQ(WorldRandom.State(), before);
  EXPECT_EQ(GetMapGround(13, 8), 77);
}

TEST_F(MapViewLayers, MarkersAndGhostAtPointsASavedGameMayHold) {
  // The screen points of the markers and the cursor are read from saved games as
  // they stand; points far off the screen draw nothing and overflow nothing.
  OrderMarkerPicture = MakeCoded(27, 17 * 11);
  TargetMarkerPicture = MakeCoded(27, 17 * 11);
  const int32_t t = btToepferei;
  BuildingTypes[t].SectorTestByte = 1;
  for (int32_t c = 0; c < 8; ++c)
    for (int32_t r = 0; r < 10; ++r) GameState.Footprints[t][c][r] = static_cast<uint8_t>(t);
  PlaceBuilding(1, 100, 100, 0, t, 40, 30, 0x2000);
  Buildings[1] = TBauSpritesInfoIndex{};
  Buildings[1].Owner = NoOwner;
  SetMapObject(100, 100, 0);
  Scroll(56, 40);
  GameState.PlacementType = static_cast<uint16_t>(t);
  const int32_t extremes[] = {INT32_MIN, INT32_MAX, -(1 << 30), 1 << 30};
  FrameSurface->Fill(0);
  for (int32_t v : extremes) {
    for (int32_t(*m)[5] : {&GameState.MoveOrderMarker, &GameState.TargetOrderMarker}) {
      (*m)[0] = 11;
      (*m)[1] = v;
      (*m)[2] = v;
      (*m)[3] = 56;
      (*m)[4] = 40;
    }
    DrawOrderMarker();
    DrawTargetMarker();
    GameState.MouseX = v;
    GameState.MouseY = v;
    DrawBuildingGhost();
  }
  EXPECT_EQ(GameState.MoveOrderMarker[0], 10);  // each counted down as ever
  EXPECT_EQ(CountNonZero({0, 0, 800, 600}), 0);
}

/*
 * Checks where a building may stand, what placing one writes, and what removing it restores.
 * Prepare lays out a site for the rule table, PlaceBuilding is run on it, and the tests then read
 * the building record, the map layers, the owner's money and counts, and the status text.
 * TestBuildingSite, which answers with a single fault, is also compared with a plain cell-by-cell
 * reference over a random patchwork map. The world is global, so tests that loop over cases reset
 * it before each one that builds.
 */
#include "world/Placement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "world/Training.h"

namespace {

using fixture::BuildCost;

class PlacementTest : public fixture::WorldTest {};

// How the map around the test site is laid out before the request; Prepare turns each value into
// terrain, sectors or figures.
enum class TSite { Free, Water, OneLandCell, ForeignSector, WaterInForeignSector, FigureOnSite };

// One request and its expected outcome. With PayFlag 0 the building is placed free of charge and
// past the site tests; with 1 it must pass them and is paid for.
struct TPlacementCase {
  const char* Name;
  int32_t Type;
  TSite Site;
  int32_t Money;  // relative to the cost
  int32_t Player;
  int32_t PayFlag;
  int32_t Builder;  // 0, or the figure standing on the site (1) or elsewhere (2)
  bool Placed;
  const char* Status;  // for the local player; remote players see none
};

// The site's anchor cell. The buildings in the rule table cover the three columns from X and the
// three rows up to Y, that is x 50 to 52 and y 48 to 50.
constexpr int32_t X = 50, Y = 50;

void Prepare(const TPlacementCase& c) {
  switch (c.Site) {
    case TSite::Free:
      break;
    case TSite::Water:
      fixture::Flood(X - 3, Y - 5, 10);
      break;
    case TSite::OneLandCell:
      fixture::Flood(X - 3, Y - 5, 10);
      // Cell (52, 50) is a corner of the footprint, so a harbour site fails even if a single
      // covered cell is land.
      SetMapTerrain(X + 2, Y, 255);
      break;
    case TSite::ForeignSector:
      // Sector 3 is laid over the whole map, so no cell is left that would count as the own sector
      // of player 0.
      fixture::SetSector(0, 0, 224, 224, 3);
      break;
    case TSite::WaterInForeignSector:
      fixture::SetSector(0, 0, 224, 224, 3);
      fixture::Flood(X - 3, Y - 5, 10);
      break;
    case TSite::FigureOnSite:
      // Figure 1 stands at (51, 49), inside the footprint, and figure 2 at (70, 50), well outside
      // it. Naming 1 as the builder therefore leaves no one in the way, while naming 2 makes
      // figure 1 an obstacle.
      Figures[1].Owner = 1;
      SetMapFigure(X + 1, Y - 1, 1);
      Figures[2].Owner = 0;
      SetMapFigure(X + 20, Y, 2);
      break;
  }
  // The case gives the money relative to the price, so 0 is exactly enough and -1 is one short.
  Players[c.Player].Money = BuildCost(c.Type) + c.Money;
  GameState.BuilderFigure = c.Builder;
}

TEST_F(PlacementTest, RuleTable) {
  const TPlacementCase cases[] = {
      {"money equal to the cost suffices", btBauernhof, TSite::Free, 0, 0, 1, 0, true, ""},
      {"money below the cost", btBauernhof, TSite::Free, -1, 0, 1, 0, false, "Sie haben zu wenig Geld zum Bauen"},
      {"land building on water", btBauernhof, TSite::Water, 0, 0, 1, 0, false, "Hier kann nicht gebaut werden"},
      {"harbour on water", btHafen, TSite::Water, 0, 0, 1, 0, true, ""},
      {"harbour with one land cell", btHafen, TSite::OneLandCell, 0, 0, 1, 0, false,
       "Der Hafen kann nur im Wasser gebaut werden"},
      {"harbour on land", btHafen, TSite::Free, 0, 0, 1, 0, false, "Der Hafen kann nur im Wasser gebaut werden"},
      {"farm outside the own sector", btBauernhof, TSite::ForeignSector, 0, 0, 1, 0, false,
       "Es kann nur im eigenen Sektor gebaut werden"},
      {"citizen house outside the sector", btBuergerhaus, TSite::ForeignSector, 0, 0, 1, 0, true, ""},
      {"church outside the sector", btKirche, TSite::ForeignSector, 0, 0, 1, 0, true, ""},
      {"harbour outside the sector", btHafen, TSite::WaterInForeignSector, 0, 0, 1, 0, true, ""},
      {"the last failing test wins", btBauernhof, TSite::ForeignSector, -1, 0, 1, 0, false,
       "Es kann nur im eigenen Sektor gebaut werden"},
      {"no builder: figures do not block", btBauernhof, TSite::FigureOnSite, 0, 0, 1, 0, true, ""},
      {"the builder stands on the site", btBauernhof, TSite::FigureOnSite, 0, 0, 1, 1, true, ""},
      {"another figure blocks the builder", btBauernhof, TSite::FigureOnSite, 0, 0, 1, 2, false,
       "Hier kann nicht gebaut werden"},
      {"pay flag 0 ignores every test", btBauernhof, TSite::WaterInForeignSector, -500, 0, 0, 0, true, ""},
      {"a remote player is refused silently", btBauernhof, TSite::Free, -1, 2, 1, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Cases place buildings on the same site and expect slot 1, so each has to begin with an empty
    // world.
    fixture::ResetWorld();
    Prepare(c);
    // Read after Prepare, which has just set the money for this case.
    const int32_t moneyBefore = Players[c.Player].Money;
    EXPECT_EQ(PlaceBuilding(X, Y, c.Player, c.PayFlag, c.Type), c.Placed);
    EXPECT_EQ(GetStatusText(), c.Status);
    // A refused request and a free placement both leave the money as it was.
    const int32_t charged = c.Placed && c.PayFlag ? BuildCost(c.Type) : 0;
    EXPECT_EQ(Players[c.Player].Money, moneyBefore - charged);
    EXPECT_EQ(Players[c.Player].BuildingCounts[c.Type], c.Placed ? 1 : 0);
    if (!c.Placed) {
      // A refusal must not leave traces: the first slot stays free and the middle of the site
      // carries no building number.
      EXPECT_EQ(Buildings[1].Owner, NoOwner);
      EXPECT_EQ(GetMapBuilding(X + 1, Y - 1), NoBuilding);
      continue;
    }
    const auto& b = Buildings[1];
    EXPECT_EQ(b.Owner, c.Player);
    EXPECT_EQ(b.Type, c.Type);
    EXPECT_EQ(b.Condition, 999);
    // A paid building starts as a construction site, stage 5 with 100 left to run; a free one
    // stands finished at once, with both values 0.
    EXPECT_EQ(b.ConstructionStage, c.PayFlag ? 5 : 0);
    EXPECT_EQ(b.ConstructionTimeLeft, c.PayFlag ? 100 : 0);
    EXPECT_EQ(GetMapObject(X, Y), 1);
    // All nine cells carry the building's slot in the building layer and its type as terrain. That
    // terrain is what blocks a later building here.
    for (int32_t cx = X; cx < X + 3; ++cx)
      for (int32_t cy = Y - 2; cy <= Y; ++cy) {
        EXPECT_EQ(GetMapBuilding(cx, cy), 1);
        EXPECT_EQ(GetMapTerrain(cx, cy), c.Type);
      }
    // The first column to the right of the footprint must stay untouched.
    EXPECT_EQ(GetMapBuilding(X + 3, Y), NoBuilding);
    EXPECT_EQ(Players[c.Player].HasBuilt, 1);
    if (c.Type == btHafen) {
      EXPECT_EQ(GameState.HarbourPositions[c.Player].X, X);
      EXPECT_EQ(GameState.HarbourPositions[c.Player].Slot, 1);
    }
  }
}

TEST_F(PlacementTest, SectorTestAcceptsEitherOfTheTwoCellsAndTypesWithoutTest) {
  fixture::SetSector(0, 0, 224, 224, 3);
  // Only the shifted cells (x + c - 5, y + r - 5) lie in sector 0.
  fixture::SetSector(X - 5, Y - 5, 8, 10, 0);
  // Each cell of the box passes if either its plain or its shifted position is in the own sector.
  // For column 7, row 0 the plain cell (57, 50) is in sector 3, but the shifted one (52, 45) is in
  // sector 0, which is enough.
  EXPECT_EQ(TestBuildingSite(X, Y, 0, 1000, 0, btBauernhof), TSiteFault::None);
  fixture::SetSector(X - 5, Y - 5, 8, 10, 3);
  EXPECT_EQ(TestBuildingSite(X, Y, 0, 1000, 0, btBauernhof), TSiteFault::ForeignSector);
  // The value 255 switches the sector test off for this type, although the land still belongs to
  // sector 3.
  BuildingTypes[btBauernhof].SectorTestByte = 255;
  EXPECT_EQ(TestBuildingSite(X, Y, 0, 1000, 0, btBauernhof), TSiteFault::None);
}

// The site test as every cell was once looked at in order, the last fault winning:
// the reference the early answer must agree with.
TSiteFault SiteFaultCellByCell(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type) {
  // InsideMap comes first, so a cell off the map is in no one's sector, whatever the layer would
  // return for it.
  auto inSector = [](int32_t cx, int32_t cy, int32_t p) { return InsideMap(cx, cy) && GetMapSector(cx, cy) == p; };
  // Citizen houses, churches and harbours are exempt by type; other types are exempt if their test
  // byte is 255.
  const bool tested = type != btBuergerhaus && type != btKirche && type != btHafen &&
                      BuildingTypes[type].SectorTestByte != 255;
  // Money is looked at first, so any fault found in a cell later replaces it.
  TSiteFault fault = money < GameState.BuildingCosts[type][0] ? TSiteFault::Money : TSiteFault::None;
  // Column by column, without an early exit: each fault overwrites the one before, so the result
  // depends on this order and must not be rearranged.
  for (int32_t c = 0; c < FootprintColumns; ++c)
    for (int32_t r = 0; r < FootprintRows; ++r) {
      // The footprint's rows start FootprintRise above the anchor, while the sector test below
      // uses y + r without that shift.
      const int32_t cx = x + c, cy = y + r - FootprintRise;
      if (FootprintCovers(type, c, r)) {
        if (type != btHafen) {
          const uint16_t figure = GetMapFigure(cx, cy);
          // Figures matter only when a builder is named, and the builder's own figure does not
          // block.
          if (builder != 0 && figure != 0 && figure != builder) fault = TSiteFault::Blocked;
          if (GetMapTerrain(cx, cy) != FreeGround) fault = TSiteFault::Blocked;
        } else if (GetMapTerrain(cx, cy) != Water) {
          fault = TSiteFault::NeedsWater;
        }
      }
      // This runs for the whole box, including cells the footprint leaves out, so a building can
      // fail because of foreign land it would not cover.
      if (tested && !inSector(x + c, y + r, player) && !inSector(x + c - 5, y + r - 5, player))
        fault = TSiteFault::ForeignSector;
    }
  return fault;
}

// A patchwork of ground, water, figures and sectors, footprints with holes, sites
// over the map's edges: every answer is the one the cell-by-cell test gives.
TEST_F(PlacementTest, TheSiteTestAnswersAsTheCellByCellTest) {
  std::mt19937 random(11);
  // Returns 0 to n - 1. The generator has a fixed seed, so the same map and the same cases arise
  // on each run.
  auto pick = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
  for (int32_t cx = 0; cx < MapSize; ++cx)
    for (int32_t cy = 0; cy < MapSize; ++cy) {
      const bool corner = (cx < 20 || cx > 200) && (cy < 20 || cy > 200);
      // Only the four corners and the middle from 80 to 120 are filled, because the sites chosen
      // below lie there.
      if (!corner && (cx < 80 || cx > 120 || cy < 80 || cy > 120)) continue;
      // Four of the seven entries are free ground, so that enough sites get past the terrain test
      // for the other faults to show.
      static constexpr uint8_t Terrain[] = {FreeGround, FreeGround, FreeGround, FreeGround, Water, 156, 7};
      SetMapTerrain(cx, cy, Terrain[pick(7)]);
      // About one cell in eight gets a figure numbered 1 to 3. With builder 2 below, figure 2 is
      // let through while 1 and 3 block.
      SetMapFigure(cx, cy, static_cast<uint16_t>(pick(8) == 0 ? 1 + pick(3) : 0));
      SetMapSector(cx, cy, static_cast<uint8_t>(pick(10) == 0 ? 2 : pick(12) == 0 ? 200 : 0));
    }
  // About a quarter of the box cells are overwritten, a third of those with 255 and the rest with
  // the type itself, which adds both holes and extra covered cells.
  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    for (int32_t c = 0; c < FootprintColumns; ++c)
      for (int32_t r = 0; r < FootprintRows; ++r)
        if (pick(4) == 0) GameState.Footprints[t][c][r] = static_cast<uint8_t>(pick(3) == 0 ? 255 : t);
  // One type without a sector test, so that this branch is compared as well.
  BuildingTypes[btStall].SectorTestByte = 255;
  std::vector<std::pair<int32_t, int32_t>> sites;
  for (int32_t x = 78; x <= 118; x += 4)
    for (int32_t y = 78; y <= 118; y += 4) sites.emplace_back(x, y);
  // Sites at and near the map's edges, where parts of the box or of its shifted copy fall off the
  // map.
  for (int32_t edge : {0, 3, 216, 221, 223}) sites.insert(sites.end(), {{edge, edge}, {edge, 5}, {5, edge}});
  int32_t faults[5] = {};
  for (const auto& [x, y] : sites)
    for (int32_t type = 0; type < BuildingTypeCount; ++type)
      for (int32_t player : {0, 2})
        for (int32_t builder : {0, 2})
          for (int32_t money : {0, 1 << 20}) {
            const TSiteFault expected = SiteFaultCellByCell(x, y, player, money, builder, type);
            ++faults[static_cast<int32_t>(expected)];
            ASSERT_EQ(TestBuildingSite(x, y, player, money, builder, type), expected)
                << x << "," << y << " player " << player << " builder " << builder << " money " << money << " type "
                << type;
          }
  // Each of the five answers must have come up at least once, or the agreement above would say
  // nothing about it.
  for (int32_t kind = 0; kind < 5; ++kind) EXPECT_GT(faults[kind], 0) << "no case of fault " << kind;
}

TEST_F(PlacementTest, CellsOffTheMapAreNobodysSectorForEveryPlayer) {
  // Column c = 7 of the box: at x 217 its shifted cell (x + 2) lies on the map, at
  // x 222 neither cell does. The outside reads 1 from the layer, which must not
  // count as player 1's sector.
  for (int32_t player = 0; player < MaxPlayers; ++player) {
    SCOPED_TRACE(player);
    // The whole map belongs to the tested player, so a foreign-sector fault can only come from
    // cells outside the map.
    fixture::SetSector(0, 0, 224, 224, static_cast<uint8_t>(player));
    EXPECT_EQ(TestBuildingSite(217, 100, player, 1000, 0, btBauernhof), TSiteFault::None);
    EXPECT_EQ(TestBuildingSite(222, 100, player, 1000, 0, btBauernhof), TSiteFault::ForeignSector);
    // The same past the map's other edge: row 7 of the box reads y 229 and, shifted, 224, and both
    // are outside.
    EXPECT_EQ(TestBuildingSite(100, 222, player, 1000, 0, btBauernhof), TSiteFault::ForeignSector);
  }
}

TEST_F(PlacementTest, InvalidRequestsChangeNothing) {
  const auto before = fixture::Snapshot();
  // Out of range in turn: the player, the type at both ends, x and y. The last three use pay flag
  // 0, which skips the site tests but must not skip these checks.
  EXPECT_FALSE(PlaceBuilding(X, Y, 4, 1, btBauernhof));
  EXPECT_FALSE(PlaceBuilding(X, Y, 0, 1, 40));
  EXPECT_FALSE(PlaceBuilding(X, Y, 0, 0, -1));
  EXPECT_FALSE(PlaceBuilding(224, Y, 0, 0, btBauernhof));
  EXPECT_FALSE(PlaceBuilding(X, -1, 0, 0, btBauernhof));
  EXPECT_TRUE(fixture::Snapshot() == before);
}

// A request (from the menu or from another machine) for a second building of a
// kind a player may have once is refused to that player only; the others, and
// the kinds a player may have many of, pass the same site test.
TEST_F(PlacementTest, ASecondOfASingleBuildingIsRefusedToItsOwnerOnly) {
  const struct {
    int32_t Type;
    TSite Site;
    bool Single;
  } kinds[] = {
      {btKathedrale, TSite::Free, true},      {btHandelszentrum, TSite::Free, true},
      {btMarkt, TSite::Free, true},           {btErfinderhuette, TSite::Free, true},
      {btHafen, TSite::Water, true},          {btBauernhof, TSite::Free, false},
      {btBuergerhaus, TSite::Free, false},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.Type);
    fixture::ResetWorld();
    // The water has to reach the second site too, at x 70, or the harbour would fail there for
    // lack of it.
    if (k.Site == TSite::Water) fixture::Flood(0, 0, 200);
    ASSERT_TRUE(PlaceBuilding(X, Y, 0, 1, k.Type));
    ASSERT_EQ(Players[0].BuildingCounts[k.Type], 1);
    const int32_t otherX = X + 20;
    // The site itself is fine for a second building; the limit of one per player is applied by
    // CanPlaceBuilding on top of the site test.
    EXPECT_EQ(TestBuildingSite(otherX, Y, 0, 10000, 0, k.Type), TSiteFault::None);
    EXPECT_EQ(CanPlaceBuilding(otherX, Y, 0, 10000, 0, k.Type), !k.Single);
    // Holds the verdict of the latest CanPlaceBuilding call, so it is read before the next one.
    EXPECT_EQ(LastPlacementPassed, k.Single ? 0 : 1);
    // Another player's own sector.
    fixture::SetSector(otherX - 8, Y - 10, 20, 20, 1);
    EXPECT_TRUE(CanPlaceBuilding(otherX, Y, 1, 10000, 0, k.Type));
  }
}

TEST_F(PlacementTest, FullTablePlacesNothing) {
  // Starts at 1 because slot 0 is never handed out; it may stay free and the table still counts as
  // full.
  for (int32_t s = 1; s < BuildingSlots; ++s) Buildings[s].Owner = 3;
  EXPECT_FALSE(PlaceBuilding(X, Y, 0, 1, btBauernhof));
  EXPECT_EQ(Players[0].Money, 10000);
  EXPECT_EQ(GetMapBuilding(X, Y), NoBuilding);
}

TEST_F(PlacementTest, RemoveGivesTheSiteBack) {
  ASSERT_TRUE(PlaceBuilding(X, Y, 0, 1, btBauernhof));
  // The fourth argument is the building's slot: this job belongs to the building just placed in
  // slot 1, and removing that building must cancel it.
  ASSERT_TRUE(StartTraining(X, Y + 5, 0, 1, 30, ftBauer));
  ASSERT_TRUE(StartTraining(X, Y + 5, 0, 7, 30, ftBauer));  // another building's job
  RemoveBuilding(1);
  EXPECT_EQ(Buildings[1].Owner, NoOwner);
  EXPECT_EQ(Buildings[1].Type, 0);
  // A removed slot is not in the state a new game leaves: its condition is 0 here and 999 there.
  EXPECT_EQ(Buildings[1].Condition, 0);
  EXPECT_EQ(Buildings[1].State, 1);
  EXPECT_EQ(Buildings[1].ConstructionStage, 5);
  EXPECT_EQ(Players[0].BuildingCounts[btBauernhof], 0);
  EXPECT_EQ(GetMapObject(X, Y), 0);
  for (int32_t cx = X; cx < X + 3; ++cx)
    for (int32_t cy = Y - 2; cy <= Y; ++cy) {
      EXPECT_EQ(GetMapBuilding(cx, cy), NoBuilding);
      EXPECT_EQ(GetMapTerrain(cx, cy), 255);
    }
  EXPECT_EQ(GameState.TrainingJobs[0].Owner, NoOwner);
  EXPECT_EQ(GameState.TrainingJobs[1].Owner, 0);
  // Removing a free slot, slot 0 or a slot past the table must do nothing; otherwise the building
  // count would drop below 0.
  RemoveBuilding(1);  // free already
  RemoveBuilding(0);
  RemoveBuilding(512);
  EXPECT_EQ(Players[0].BuildingCounts[btBauernhof], 0);
}

TEST_F(PlacementTest, RemovedHarbourLeavesWaterAndNoHarbourRecord) {
  fixture::Flood(X - 3, Y - 5, 10);
  ASSERT_TRUE(PlaceBuilding(X, Y, 1, 1, btHafen));
  ASSERT_EQ(GameState.HarbourPositions[1].Slot, 1);
  RemoveBuilding(1);
  // The harbour's cells go back to 128, water, where a land building leaves 255. The farm tried at
  // the end is refused for that reason.
  EXPECT_EQ(GetMapTerrain(X + 1, Y - 1), 128);
  EXPECT_EQ(GameState.HarbourPositions[1].X, 0);
  EXPECT_EQ(GameState.HarbourPositions[1].Y, 0);
  EXPECT_EQ(GameState.HarbourPositions[1].Slot, 0);
  // and nobody builds a farm on the sea afterwards
  EXPECT_FALSE(PlaceBuilding(X, Y, 1, 1, btBauernhof));
}

TEST_F(PlacementTest, RemovedMarktReleasesItsFigure) {
  ASSERT_TRUE(PlaceBuilding(X, Y, 0, 0, btMarkt));
  // The link between the player's market and figure 5 is set up by hand: the figure, its count,
  // and the three Markt entries that name it.
  Figures[5].Owner = 0;
  Figures[5].Type = ftReiter;
  Players[0].FigureCounts[ftReiter] = 1;
  GameState.MarktFigure[0] = 5;
  GameState.MarktFlag[0] = 1;
  GameState.MarktRouteIndex[0] = 7;
  RemoveBuilding(1);
  // The figure goes with its building and is taken off the player's count, so no ownerless figure
  // stays counted.
  EXPECT_EQ(Figures[5].Owner, NoOwner);
  EXPECT_EQ(Players[0].FigureCounts[ftReiter], 0);
  EXPECT_EQ(GameState.MarktFigure[0], 0);
  EXPECT_EQ(GameState.MarktFlag[0], 0);
  EXPECT_EQ(GameState.MarktRouteIndex[0], RouteFinished);
}

TEST_F(PlacementTest, AReusedSlotKeepsWhatDriftedWhileItWasFree) {
  // The score counts a slot's efficiency: a building placed later takes it over as
  // it stands, with the animation words and bytes 50-51.
  ASSERT_TRUE(PlaceBuilding(X, Y, 0, 1, btBauernhof));
  RemoveBuilding(1);
  Buildings[1].Efficiency = 255;  // drifted while free
  Buildings[1].Words[7] = 99;
  Buildings[1].Bytes50[1] = 4;
  ASSERT_TRUE(PlaceBuilding(X, Y, 0, 1, btBauernhof));
  // Removal had set the condition to 0 and placing writes it anew, unlike the three values below,
  // which pass through both steps.
  EXPECT_EQ(Buildings[1].Condition, 999);
  EXPECT_EQ(Buildings[1].Efficiency, 255);
  EXPECT_EQ(Buildings[1].Words[7], 99);
  EXPECT_EQ(Buildings[1].Bytes50[1], 4);
}

TEST_F(PlacementTest, LocalPlacementEndsTheBuildingMove) {
  GameState.MoveBuildingType = 6;
  GameState.MovingBuilding = 1;
  // Player 2 is not the local player, so this request must leave the local player's building move
  // alone.
  PlaceBuilding(X, Y, 2, 1, btBauernhof);
  EXPECT_EQ(GameState.MovingBuilding, 1);
  PlaceBuilding(X, Y, 0, 1, btBauernhof);
  EXPECT_EQ(GameState.MoveBuildingType, 255);
  EXPECT_EQ(GameState.MovingBuilding, 0);
}

TEST_F(PlacementTest, FishingWaterIsTheFirstAnimatedWaterWithinReach) {
  // The only such cell in reach lies at (53, 48), so the position found does not depend on the
  // random draws that lead to it.
  GroundLayer.Cells[CellIndex(X + 3, Y - 2)] = 1780;
  PlaceFishingWater(1, X, Y);
  EXPECT_EQ(GameState.FishingWater[1].BoatFlag, 1);
  EXPECT_EQ(GameState.FishingWater[1].X, X + 3);
  EXPECT_EQ(GameState.FishingWater[1].Y, Y - 2);

  // No water within reach: no boat; all 1001 tries draw their four numbers anyway.
  fixture::ResetWorld();
  // A copy of the stream taken after the reset and before the call; advancing it by 1001 * 4 =
  // 4004 draws must bring it to the same state. A change in the number of draws would shift all
  // later random results of the world.
  TRandomStream expected = WorldRandom;
  for (int i = 0; i < 4004; ++i) expected.Next(20);
  PlaceFishingWater(2, X, Y);
  EXPECT_EQ(GameState.FishingWater[2].BoatFlag, 0);
  EXPECT_EQ(WorldRandom.State(), expected.State());
}

}  // namespace

#pragma once
// Small maps drawn as text for the route, movement and combat tests.
//   .  free ground (terrain 255)
//   #  blocked (a footprint value no figure may cross)
//   ~  water (terrain 128, water ground)
//   =  footprint 156, +  footprint 164 (crossable by normal steps only)
//   B  a tile of building slot TextMapBuilding (footprint of a "Bauernhof")
//   any other character: free ground whose position the test can look up.
// Everything outside the picture is blocked, so a search never leaves it.
#include <cstring>
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/FigureOutcalls.h"
#include "simulation/RouteSearch.h"
#include "world/FigureStepTables.h"
#include "world/Random.h"
#include "world/WorldData.h"

struct TTile {
  int32_t X, Y;
  bool operator==(const TTile&) const = default;
};

constexpr int32_t TextMapBuilding = 7;
constexpr uint8_t BlockedTerrain = 40;

class TTextMap {
 public:
  // Draws the picture with its top-left character at (originX, originY).
  TTextMap(std::initializer_list<std::string_view> rows, int32_t originX = 10, int32_t originY = 10) {
    std::memset(TerrainLayer.Cells, BlockedTerrain, sizeof TerrainLayer.Cells);
    std::memset(GroundLayer.Cells, 0, sizeof GroundLayer.Cells);
    std::memset(FigureLayer.Cells, 0, sizeof FigureLayer.Cells);
    std::memset(SectorLayer.Cells, 255, sizeof SectorLayer.Cells);  // nobody's sector
    for (auto& cell : BuildingLayer.Cells) cell = NoBuilding;
    int32_t y = originY;
    for (std::string_view row : rows) {
      for (int32_t i = 0; i < static_cast<int32_t>(row.size()); ++i) Draw(originX + i, y, row[i]);
      ++y;
    }
  }

  TTile At(char mark) const {
    auto it = marks_.find(mark);
    EXPECT_TRUE(it != marks_.end() && it->second.size() == 1) << "mark " << mark;
    return it == marks_.end() ? TTile{0, 0} : it->second.front();
  }
  const std::vector<TTile>& All(char mark) const { return marks_.at(mark); }

 private:
  void Draw(int32_t x, int32_t y, char c) {
    switch (c) {
      case '#':
        SetMapTerrain(x, y, BlockedTerrain);
        return;
      case '~':
        SetMapTerrain(x, y, 128);
        SetMapGround(x, y, 1780);
        return;
      case '=':
        SetMapTerrain(x, y, 156);
        return;
      case '+':
        SetMapTerrain(x, y, 164);
        return;
      case 'B':
        SetMapTerrain(x, y, btBauernhof);
        SetMapBuilding(x, y, TextMapBuilding);
        break;
      default:
        SetMapTerrain(x, y, 255);
    }
    if (c != '.') marks_[c].push_back({x, y});
  }

  std::map<char, std::vector<TTile>> marks_;
};

// Empties the world records and unbinds every outside call before each test.
class TWorldTest : public testing::Test {
 protected:
  void SetUp() override {
    std::memset(&GameState, 0, sizeof GameState);
    for (auto& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
    for (auto& b : Buildings) b = TBauSpritesInfoIndex{}, b.Owner = NoOwner;
    ClearAllRoutes();
    InitPersonAnimations();
    FigureOutcalls = UnboundFigureOutcalls();
    for (int32_t p = 0; p < MaxPlayers; ++p) GameState.HomeSector[p] = p;
    WorldRandom.Seed(1234);
  }
  void TearDown() override { FigureOutcalls = UnboundFigureOutcalls(); }

  // Puts a figure of the owner and type on the tile, facing right, idle.
  static int32_t AddFigure(int32_t slot, TTile at, int32_t owner = 0, int32_t type = ftBauer) {
    auto& f = Figures[slot];
    f = TFigureRecord{};
    f.Owner = static_cast<uint16_t>(owner);
    f.Type = static_cast<uint16_t>(type);
    f.Direction = 3;
    f.X = at.X;
    f.Y = at.Y;
    f.TargetX = at.X;
    f.TargetY = at.Y;
    f.HitPoints = 999;
    SetMapFigure(at.X, at.Y, static_cast<uint16_t>(slot));
    return slot;
  }

  // Makes building slot TextMapBuilding the owner's, anchored at the first B tile.
  static void AddBuilding(const TTextMap& map, int32_t owner, int32_t condition = 999) {
    auto& b = Buildings[TextMapBuilding];
    b = TBauSpritesInfoIndex{};
    b.Owner = static_cast<uint16_t>(owner);
    b.Type = btBauernhof;
    b.X = static_cast<uint16_t>(map.All('B').front().X);
    b.Y = static_cast<uint16_t>(map.All('B').front().Y);
    b.Condition = condition;
  }

  // Order fields as the order operations set them before the search.
  static void SendToTile(int32_t f, TTile target) {
    Figures[f].TargetX = target.X;
    Figures[f].TargetY = target.Y;
    FindRoute(f);
  }
  static void SendToBuilding(int32_t f, TTile buildingTile) {
    auto& fig = Figures[f];
    fig.TargetX = buildingTile.X;
    fig.TargetY = buildingTile.Y;
    fig.HeadingForBuildingFlag = 1;
    fig.HeadingForFigureFlag = fig.WorkingFlag = fig.FightingFlag = 0;
    fig.TargetBuilding = GetMapBuilding(buildingTile.X, buildingTile.Y);
    FindRouteToBuilding(f);
  }
  static void SendToFigure(int32_t f, TTile targetTile) {
    auto& fig = Figures[f];
    fig.TargetX = fig.OrderX = targetTile.X;
    fig.TargetY = fig.OrderY = targetTile.Y;
    fig.HeadingForFigureFlag = 1;
    fig.HeadingForBuildingFlag = fig.WorkingFlag = fig.FightingFlag = 0;
    fig.TargetFigure = GetMapFigure(targetTile.X, targetTile.Y);
    FindRouteToFigure(f);
  }

  static std::vector<TTile> RouteOf(int32_t f) {
    std::vector<TTile> tiles;
    const auto& r = GameState.FigureRoute[f];
    for (int32_t i = 0; i < RouteLength && r.X[i] != 0 && r.Y[i] != 0; ++i) tiles.push_back({r.X[i], r.Y[i]});
    return tiles;
  }
};

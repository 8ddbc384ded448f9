#include "tools/SampleMaps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <vector>

#include "simulation/Production.h"
#include "tools/MapWriter.h"
#include "world/MapLayers.h"
#include "world/NewGameTables.h"

namespace {

constexpr uint16_t GroundWater = 1780, GroundGrass = 1795, GroundSand = 1760, GroundForest = 1750, GroundStony = 1770;
constexpr uint8_t TerrainWater = 128, TerrainFree = 255, TerrainWood = 164, TerrainRock = 156;
constexpr uint16_t MapObjectBase = 32768;
constexpr int32_t NeutralSectorCount = 13;
constexpr int32_t ClearRadius = 12;  // around a start tile: no trees, rocks or deposits
constexpr int32_t LandRadius = 16;   // around a start tile: never water
constexpr int32_t HomeSeedSpacing = 40;
constexpr int32_t FreeStock = FreeStockLimit;  // the most of a good the start-up keeps
// A Kloster brews by the inhabitants it serves: a town of this size fills the beer
// stores of the beer goals within some years.
constexpr int32_t BrewingTown = 600;
// Goals 22 and 38 hold below this many inhabitants; the towns start TownSurplus
// above it, which the highest tax takes some months to lose.
constexpr int32_t SmallTown = 500, TownSurplus = 100;
// A town that lets its Kloster train two Priester.
constexpr int32_t PriestsTown = 800;

// Seats 0 and 1 face each other across the map, so two-seat maps are fair.
constexpr int32_t SeatCorners[MaxPlayers][2] = {{56, 56}, {168, 168}, {168, 56}, {56, 168}};

constexpr int32_t SeatLimits[20] = {4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2};

// A site passes the sector rule when each cell of the 8 x 10 square from its anchor,
// or else the cell five columns and rows before it, lies in its owner's sector. A
// hemmed-in seat's home sector is that square of its Haupthaus alone: besides its
// own, only the site five columns and rows further passes, which a start building
// or a rock fills. So its owner raises nothing beside what it starts with.
constexpr int32_t SiteColumns = 8, SiteRows = 10, SiteShift = 5;
constexpr int32_t CorridorReach = 2;  // the land kept either side of a way of conquest
// The first seat's Eroberer on the conquest maps: more where three seats are to fall.
constexpr int32_t Conquerors = 10, ConquerorsOfAll = 14;

// The goals the first seat wins by taking the houses (or farms) of other seats.
bool ConquestGoal(int32_t goal) { return goal == 6 || goal == 12 || goal == 20 || goal == 37 || goal == 40; }


class TGenRandom {
 public:
  explicit TGenRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x5A17DA7AULL) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int32_t Below(int32_t n) { return n <= 0 ? 0 : static_cast<int32_t>(Next() % static_cast<uint64_t>(n)); }
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

 private:
  uint64_t state_;
};

// Smooth value noise 0..1 with one random value every `step` tiles.
class TValueNoise {
 public:
  TValueNoise(TGenRandom& random, int32_t step) : step_(step), side_(MapSize / step + 2) {
    lattice_.resize(static_cast<size_t>(side_ * side_));
    for (auto& v : lattice_) v = random.Unit();
  }
  double At(int32_t x, int32_t y) const {
    const int32_t ix = x / step_, iy = y / step_;
    const double tx = Smooth(static_cast<double>(x % step_) / step_);
    const double ty = Smooth(static_cast<double>(y % step_) / step_);
    const double top = Lerp(Value(ix, iy), Value(ix + 1, iy), tx);
    const double bottom = Lerp(Value(ix, iy + 1), Value(ix + 1, iy + 1), tx);
    return Lerp(top, bottom, ty);
  }

 private:
  static double Smooth(double t) { return t * t * (3 - 2 * t); }
  static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
  double Value(int32_t ix, int32_t iy) const { return lattice_[static_cast<size_t>(ix * side_ + iy)]; }

  int32_t step_, side_;
  std::vector<double> lattice_;
};

int32_t Chebyshev(int32_t x, int32_t y, const int32_t (&tile)[2]) {
  return std::max(std::abs(x - tile[0]), std::abs(y - tile[1]));
}

class TMapGenerator {
 public:
  TMapGenerator(TScenarioMap& map, int32_t scenario)
      : m_(map),
        scenario_(scenario),
        random_(static_cast<uint64_t>(scenario) + 1),
        hemmed_(SampleHemmedSeats(scenario)) {}

  void Run() {
    ChooseStartTiles();
    LayLandAndWater();
    DrawSectors();
    for (int32_t p = 0; p < MaxPlayers; ++p)
      for (int32_t kind = 2; kind <= 7; ++kind) PlaceHomeDeposit(p, kind);
    for (int32_t i = 0; i < 24; ++i) PlaceScatteredDeposit();
    PlantTrees();
    LayGround();
    for (int32_t t = 0; t < BuildingTypeCount; ++t) {
      const TFootprintSize size = SampleFootprint(t);
      SetFootprintMask(m_, t, size.Width, size.Height);
    }
    std::copy(std::begin(m_.Terrain), std::end(m_.Terrain), m_.BaseTerrain);
    const int32_t seats = SampleSeatCount(scenario_);
    for (int32_t p = 0; p < seats; ++p) {
      if (Hemmed(p))
        SettleHemmedSeat(p);
      else
        SettleSeat(p);
    }
    FillPlayerBlocks();
    FitStartToGoal(seats);
  }

 private:
  void ChooseStartTiles() {
    for (int32_t p = 0; p < MaxPlayers; ++p) {
      m_.StartTiles[p][0] = SeatCorners[p][0] + random_.Below(21) - 10;
      m_.StartTiles[p][1] = SeatCorners[p][1] + random_.Below(21) - 10;
    }
  }

  // The cathedral of goal 30 must stand in the valley x 162-200, y 102-142. The
  // valley is land and no seat's home: whoever wins it must first win its sector.
  static constexpr int32_t ValleyLeft = 162, ValleyRight = 200, ValleyTop = 102, ValleyBottom = 142;
  bool ValleyMap() const { return SampleGoalOf(scenario_, 0) == 30; }
  static bool InValley(int32_t x, int32_t y) {
    return x >= ValleyLeft && x <= ValleyRight && y >= ValleyTop && y <= ValleyBottom;
  }

  int32_t NearestStart(int32_t x, int32_t y) const {
    int32_t best = MapSize;
    for (const auto& tile : m_.StartTiles) best = std::min(best, Chebyshev(x, y, tile));
    return best;
  }

  bool Hemmed(int32_t seat) const { return ((hemmed_ >> seat) & 1) != 0; }

  // On a conquest map, ways of land join the first seat's home and the hemmed-in
  // seats' homes, each with each, so that its people can walk from one to the next.
  std::vector<bool> Corridors() const {
    std::vector<bool> land(static_cast<size_t>(MapCells), false);
    if (!ConquestGoal(SampleGoalOf(scenario_, 0))) return land;
    for (int32_t a = 0; a < MaxPlayers; ++a)
      for (int32_t b = a + 1; b < MaxPlayers; ++b)
        if ((a == 0 || Hemmed(a)) && Hemmed(b)) LayCorridor(land, m_.StartTiles[a], m_.StartTiles[b]);
    return land;
  }

  static void LayCorridor(std::vector<bool>& land, const int32_t (&from)[2], const int32_t (&to)[2]) {
    const int32_t dx = to[0] - from[0], dy = to[1] - from[1];
    const int32_t steps = std::max({std::abs(dx), std::abs(dy), 1});
    for (int32_t i = 0; i <= steps; ++i)
      for (int32_t ox = -CorridorReach; ox <= CorridorReach; ++ox)
        for (int32_t oy = -CorridorReach; oy <= CorridorReach; ++oy) {
          const int32_t x = from[0] + dx * i / steps + ox, y = from[1] + dy * i / steps + oy;
          if (InsideMap(x, y)) land[static_cast<size_t>(CellIndex(x, y))] = true;
        }
  }

  void LayLandAndWater() {
    const std::vector<bool> corridors = Corridors();
    const TValueNoise coarse(random_, 32), middle(random_, 16), fine(random_, 8);
    for (int32_t x = 0; x < MapSize; ++x) {
      for (int32_t y = 0; y < MapSize; ++y) {
        const int32_t edge = std::min({x, y, MapSize - 1 - x, MapSize - 1 - y});
        const double height = 0.5 * coarse.At(x, y) + 0.3 * middle.At(x, y) + 0.2 * fine.At(x, y);
        const double shore = std::max(0.0, (14.0 - edge) / 14.0) * 0.6;
        bool water = edge < 3 || height - shore < 0.33;
        if (NearestStart(x, y) <= LandRadius || corridors[static_cast<size_t>(CellIndex(x, y))]) water = false;
        if (ValleyMap() && InValley(x, y)) water = false;
        m_.Terrain[CellIndex(x, y)] = water ? TerrainWater : TerrainFree;
      }
    }
  }

  void DrawSectors() {
    std::vector<std::pair<int32_t, int32_t>> seeds;
    for (const auto& tile : m_.StartTiles) seeds.emplace_back(tile[0], tile[1]);
    int32_t spacing = 36;
    while (static_cast<int32_t>(seeds.size()) < MaxPlayers + NeutralSectorCount) {
      bool placed = false;
      for (int32_t tries = 0; tries < 400 && !placed; ++tries) {
        const int32_t x = 12 + random_.Below(200), y = 12 + random_.Below(200);
        bool fits = NearestStart(x, y) >= HomeSeedSpacing;
        for (size_t i = MaxPlayers; i < seeds.size() && fits; ++i)
          fits = std::max(std::abs(x - seeds[i].first), std::abs(y - seeds[i].second)) >= spacing;
        if (fits) {
          seeds.emplace_back(x, y);
          placed = true;
        }
      }
      if (!placed) spacing = std::max(4, spacing - 4);
    }
    for (int32_t x = 0; x < MapSize; ++x) {
      for (int32_t y = 0; y < MapSize; ++y) {
        int32_t best = 0, bestDistance = 1 << 30;
        for (size_t i = 0; i < seeds.size(); ++i) {
          if (i < static_cast<size_t>(MaxPlayers) && Hemmed(static_cast<int32_t>(i)) &&
              !InHemmedSector(x, y, m_.StartTiles[i]))
            continue;
          if (i < static_cast<size_t>(MaxPlayers) && ValleyMap() && InValley(x, y)) continue;
          const int32_t dx = x - seeds[i].first, dy = y - seeds[i].second;
          const int32_t d = dx * dx + dy * dy;
          if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int32_t>(i);
          }
        }
        m_.Sectors[CellIndex(x, y)] = static_cast<uint8_t>(128 + best);
      }
    }
    for (int32_t p = 0; p < MaxPlayers; ++p) m_.HomeSectors[p] = 128 + p;
  }

  bool FreeLand(int32_t x, int32_t y) const {
    return InsideMap(x, y) && m_.Terrain[CellIndex(x, y)] == TerrainFree && NearestStart(x, y) > ClearRadius;
  }

  void PlaceDeposit(int32_t cx, int32_t cy, int32_t kind) {
    const int32_t radius = 2 + random_.Below(2);
    for (int32_t x = cx - radius; x <= cx + radius; ++x) {
      for (int32_t y = cy - radius; y <= cy + radius; ++y) {
        if (!FreeLand(x, y) || m_.TripleBytes[CellIndex(x, y) * 3] != 0) continue;
        const int32_t d = std::max(std::abs(x - cx), std::abs(y - cy));
        if (d > radius) continue;
        const int32_t i = CellIndex(x, y);
        m_.TripleBytes[i * 3] = static_cast<uint8_t>(kind);
        m_.TripleBytes[i * 3 + 2] = static_cast<uint8_t>(std::min(250, 60 + (radius - d) * 50 + random_.Below(40)));
      }
    }
    if (FreeLand(cx, cy)) {
      m_.Objects[CellIndex(cx, cy)] = static_cast<uint16_t>(MapObjectBase + 1 + random_.Below(8));
      m_.Terrain[CellIndex(cx, cy)] = TerrainRock;
    }
  }

  // Each kind in its own direction, on the square ring just outside the cleared
  // square, which lies inside the land kept around every start tile.
  void PlaceHomeDeposit(int32_t seat, int32_t kind) {
    const double angle = (kind - 2) * (2 * M_PI / 6) + random_.Unit() * 0.5;
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double ring = (ClearRadius + 3) / std::max(std::abs(dx), std::abs(dy));
    const int32_t cx = m_.StartTiles[seat][0] + static_cast<int32_t>(std::lround(dx * ring));
    const int32_t cy = m_.StartTiles[seat][1] + static_cast<int32_t>(std::lround(dy * ring));
    PlaceDeposit(cx, cy, kind);
  }

  void PlaceScatteredDeposit() {
    const int32_t kind = 2 + random_.Below(6);
    // Two statements: the order of argument evaluation is unspecified, and the maps
    // must come out the same from every compiler. The row is drawn first.
    const int32_t y = 8 + random_.Below(208);
    const int32_t x = 8 + random_.Below(208);
    PlaceDeposit(x, y, kind);
  }

  bool NextToWater(int32_t x, int32_t y) const {
    for (int32_t dx = -1; dx <= 1; ++dx)
      for (int32_t dy = -1; dy <= 1; ++dy)
        if (InsideMap(x + dx, y + dy) && m_.Terrain[CellIndex(x + dx, y + dy)] == TerrainWater) return true;
    return false;
  }

  void PlantTrees() {
    const TValueNoise forest(random_, 16), fertility(random_, 24);
    for (int32_t x = 0; x < MapSize; ++x) {
      for (int32_t y = 0; y < MapSize; ++y) {
        const int32_t i = CellIndex(x, y);
        m_.TripleBytes[i * 3 + 1] = static_cast<uint8_t>(80 + static_cast<int32_t>(fertility.At(x, y) * 175));
        if (!FreeLand(x, y) || m_.TripleBytes[i * 3] != 0 || NextToWater(x, y)) continue;
        const bool wood = forest.At(x, y) > 0.6 && random_.Below(100) < 55;
        if (!wood && random_.Below(100) >= 2) continue;
        m_.Objects[i] = static_cast<uint16_t>(MapObjectBase + 17 + random_.Below(23));
        m_.Terrain[i] = TerrainWood;
      }
    }
  }

  void LayGround() {
    for (int32_t x = 0; x < MapSize; ++x) {
      for (int32_t y = 0; y < MapSize; ++y) {
        const int32_t i = CellIndex(x, y);
        uint16_t ground = GroundGrass;
        if (m_.Terrain[i] == TerrainWater)
          ground = GroundWater;
        else if (m_.Terrain[i] == TerrainWood)
          ground = static_cast<uint16_t>(GroundForest + random_.Below(5));
        else if (m_.TripleBytes[i * 3] != 0 || m_.Terrain[i] == TerrainRock)
          ground = static_cast<uint16_t>(GroundStony + random_.Below(5));
        else if (NextToWater(x, y))
          ground = static_cast<uint16_t>(GroundSand + random_.Below(5));
        m_.Ground[i] = ground;
      }
    }
  }

  void AddBuilding(int32_t seat, int32_t type, int32_t x, int32_t y) {
    auto& b = m_.StartBuildings[nextBuilding_++];
    b = {x, y, static_cast<uint16_t>(seat), static_cast<uint16_t>(type)};
  }

  void AddFigure(int32_t seat, int32_t type, int32_t x, int32_t y) {
    const int32_t f = nextFigure_++;
    auto& r = m_.Figures[f];
    r = TMapFigure{};
    r.Owner = static_cast<uint16_t>(seat);
    r.Type = static_cast<uint16_t>(type);
    r.X = x;
    r.Y = y;
    r.Direction = 5;
    m_.FigureLayer[CellIndex(x, y)] = static_cast<uint16_t>(f);
  }

  // The Haupthaus stands on the start tile, a Kornlager left of it and an
  // Ausbildungshaus below; five people wait in the lane between them.
  void SettleSeat(int32_t seat) {
    const int32_t sx = m_.StartTiles[seat][0], sy = m_.StartTiles[seat][1];
    AddBuilding(seat, btHaupthaus, sx, sy);
    AddBuilding(seat, btKornlager, sx - 8, sy);
    AddBuilding(seat, btAusbildungshaus, sx, sy + 7);
    constexpr int32_t People[5] = {ftBauer, ftBauer, ftHolzfaeller, ftKundschafter, ftSteinbergarbeiter};
    for (int32_t i = 0; i < 5; ++i) AddFigure(seat, People[i], sx - 2 + i, sy + 2);
  }

  static bool InHemmedSector(int32_t x, int32_t y, const int32_t (&start)[2]) {
    return x >= start[0] && x < start[0] + SiteColumns && y >= start[1] && y < start[1] + SiteRows;
  }

  // A hemmed-in seat starts with its Haupthaus alone (and on the farm monopoly's
  // map a farm on its one other site, a rock there elsewhere); on the maps where it
  // is to be eliminated Wachmänner guard it: two, or one where three seats are to fall.
  void SettleHemmedSeat(int32_t seat) {
    const int32_t sx = m_.StartTiles[seat][0], sy = m_.StartTiles[seat][1];
    AddBuilding(seat, btHaupthaus, sx, sy);
    const int32_t ox = sx + SiteShift, oy = sy + SiteShift;
    if (SampleGoalOf(scenario_, 0) == 37) {
      AddBuilding(seat, btBauernhof, ox, oy);
      ClearFootprint(btBauernhof, ox, oy);
    } else {
      // Every footprint covers its anchor.
      const int32_t i = CellIndex(ox, oy);
      m_.Objects[i] = MapObjectBase + 1;
      m_.Terrain[i] = m_.BaseTerrain[i] = TerrainRock;
      m_.Ground[i] = GroundStony;
    }
    if (SampleGoalOf(scenario_, 0) == 33 || SampleGoalOf(scenario_, 0) == 37) return;
    const int32_t guards = SampleGoalOf(scenario_, 0) == 40 ? 1 : 2;
    for (int32_t i = 0; i < guards; ++i) AddFigure(seat, ftWachmann, sx + 2 * i, sy + 2);
  }

  // The first seat's Eroberer stand in a row below the lane of its people.
  void AddConquerors() {
    const int32_t sx = m_.StartTiles[0][0], sy = m_.StartTiles[0][1];
    const int32_t count = SampleGoalOf(scenario_, 0) == 40 ? ConquerorsOfAll : Conquerors;
    for (int32_t i = 0; i < count; ++i) AddFigure(0, ftEroberer, sx - 7 + i, sy + 3);
  }

  void RetypeStartPeople(int32_t seat, int32_t from, int32_t to) {
    for (int32_t f = 1; f < nextFigure_; ++f)
      if (m_.Figures[f].Owner == seat && m_.Figures[f].Type == from) m_.Figures[f].Type = static_cast<uint16_t>(to);
  }

  void FillPlayerBlocks() {
    for (int32_t p = 0; p < MaxPlayers; ++p) {
      m_.PlayerValues[p][PlayerValueScenario] = scenario_;
      m_.PlayerValues[p][PlayerValueMoney] = 20000 - (scenario_ % 20) * 500;
      m_.PlayerValues[p][PlayerValueInhabitants] = 150;
      m_.Stocks[p][gKorn] = 300;
      m_.Stocks[p][gHolz] = 200;
      m_.Stocks[p][gStein] = 150;
      m_.Stocks[p][gFisch] = 100;
      m_.Stocks[p][gVieh] = 50;
      m_.Stocks[p][gTon] = 50;
      m_.GoalIds[p] = SampleGoalOf(scenario_, p);
    }
  }

  // The common start would let the computer seats reach some goals in the first
  // months, before the local player can act, and keep others out of anyone's
  // reach. Per goal, the seats start so that the scenario is played out: the first
  // seat, where the local player sits in the campaign, gets a head start the
  // others lack, and no goal is met by itself. No stock starts above FreeStock:
  // the start-up's first production pass runs before the start buildings give
  // their storage room and cuts every stock above it.
  void FitStartToGoal(int32_t seats) {
    auto& first = m_.Stocks[0];
    if (ConquestGoal(SampleGoalOf(scenario_, 0))) AddConquerors();
    switch (SampleGoalOf(scenario_, 0)) {
      // A producing building stores 500 of its good beside the free 500: the
      // stock goals need the buildings that hold them, and the play founds the last.
      case 2:  // half the building stock and two clay pits: farms and woodcutters are left
        first[gKorn] = first[gTon] = first[gHolz] = FreeStock;
        AddStartBuildings(0, {btTongrube, btTongrube});
        break;
      case 3:
      case 8:
      case 16:
        // The town grows by a few a month, by its tax level and its food: the
        // first seat starts 250 short of the goal with the farms that feed it. The
        // lowest tax reaches it in the second year, before the standing it costs
        // runs out; the usual one does not within the first year.
        FeedTownShortOf(SampleGoalOf(scenario_, 0) == 3 ? 1500 : SampleGoalOf(scenario_, 0) == 8 ? 2000 : 5000);
        break;
      case 4:
      case 15:
      case 36:
        // A church in each free sector the goal asks for: its owner's church
        // settings raise its influence there until the sector is annexed, at a fee
        // of some 4,700 a church, which the first seat's money covers.
      {
        const int32_t churches = SampleGoalOf(scenario_, 0) == 4 ? 3 : SampleGoalOf(scenario_, 0) == 15 ? 7 : 9;
        ChurchesAbroad(churches);
        m_.PlayerValues[0][PlayerValueMoney] = std::max(m_.PlayerValues[0][PlayerValueMoney], 6000 * churches);
        break;
      }
      case 23:
        // A clay pit opens the Töpferei, and the money pays for 101 of them. The home
        // sector holds some 65: churches in two free sectors win the room for more.
        AddStartBuildings(0, {btTongrube});
        ChurchesAbroad(2);
        m_.PlayerValues[0][PlayerValueMoney] = 101 * BuildingCostTable[btToepferei].Cost + 2 * 6000 + 10000;
        break;
      case 7:  // two churches open the cathedral to the first seat alone
        AddStartBuildings(0, {btKirche, btKirche});
        break;
      case 11:  // a Theater opens the Hafen; the shore is near
        AddStartBuildings(0, {btTheater});
        break;
      case 35:  // the Theater opens the Hafen, a town of 800 the Handelszentrum
        AddStartBuildings(0, {btTheater});
        m_.PlayerValues[0][PlayerValueInhabitants] = 800;
        break;
      case 9:
      case 28:
        // The Handelszentrum opens with money above 10000: the others start
        // too poor to reach it soon.
        for (int32_t p = 1; p < seats; ++p) m_.PlayerValues[p][PlayerValueMoney] = 2000;
        if (SampleGoalOf(scenario_, 0) != 28) break;
        // It also needs more than 750 inhabitants, and smugglers a Waffenmeisterei.
        m_.PlayerValues[0][PlayerValueInhabitants] = 800;
        AddStartBuildings(0, {btWaffenmeisterei});
        break;
      case 13:  // the second seat starts the richer (the first holds goods worth some
                // 90,000), but spends it; the first grows richer by its own goods
        m_.PlayerValues[1][PlayerValueMoney] = 150000;
        break;
      case 14:  // the workshops and the stores stand; the farms are left to found
        first[gKohle] = FreeStock;
        first[gWaffen] = 350;
        first[gKorn] = FreeStock;
        first[gSchmiedewaren] = FreeStock;  // what the Waffenmeisterei works
        AddStartBuildings(0, {btWaffenmeisterei, btKohlebergwerk, btKohlebergwerk, btKornlager});
        break;
      case 17:
        first[gWein] = first[gBier] = first[gSeide] = FreeStock;
        AddStartBuildings(0, {btWeingut, btKloster, btKloster, btSeidenplantage, btSeidenplantage});
        m_.PlayerValues[0][PlayerValueInhabitants] = BrewingTown;
        break;
      case 18:  // every good but wood in full; farms, stables and fishers keep the food up
        for (int32_t g = 0; g < MarketGoodsCount; ++g)
          if (g != gHolz) first[g] = FreeStock;
        AddStartBuildings(0, {btBauernhof, btBauernhof, btStall, btStall, btFischerhuette, btFischerhuette});
        break;
      case 19: {  // one saboteur, and the houses that train more
        AddStartBuildings(0, {btWaffenmeisterei, btSicherheitshaus});
        AddFigure(0, ftSaboteur, m_.StartTiles[0][0] + 3, m_.StartTiles[0][1] + 2);
        break;
      }
      case 30:
        // Two churches in the valley open the cathedral and win the valley's sector
        // once their influence has grown: the money pays the annexation's fee (some
        // 6,000), the cathedral, and as much again for the churches' settings.
        ChurchesInValley(2);
        m_.PlayerValues[0][PlayerValueMoney] = std::max(m_.PlayerValues[0][PlayerValueMoney],
                                                        6000 + 2 * BuildingCostTable[btKathedrale].Cost);
        break;
      case 38:  // the cathedral stands and opens the library; the town is to shrink
        AddStartBuildings(0, {btKathedrale});
        TownsAbove(SmallTown);
        break;
      case 22:
        // Two churches open the Wasserreservoir, a Steinbruch the Krankenhaus: the
        // first seat has no Steinbergarbeiter, whose training lies at the end of
        // the trades' chain (Holzfäller, Erzbergwerk, Schmiede, Tongrube). Every
        // town starts too large for the goal.
        AddStartBuildings(0, {btKirche, btKirche});
        RetypeStartPeople(0, ftSteinbergarbeiter, ftBauer);
        TownsAbove(SmallTown);
        break;
      case 21:  // the library is left to build; the cathedral opens it
        AddStartBuildings(0, {btArena, btTheater, btBadehaus, btKathedrale});
        break;
      case 26:
        first[gErz] = FreeStock;
        AddStartBuildings(0, {btErzbergwerk, btErzbergwerk, btErzbergwerk});
        break;
      case 32:
        first[gBier] = first[gWein] = FreeStock;
        AddStartBuildings(0, {btWeingut, btWeingut, btWeingut, btKloster, btKloster, btKloster, btKloster, btKloster,
                              btKloster});
        m_.PlayerValues[0][PlayerValueInhabitants] = BrewingTown;
        break;
      // Goal 33: the others, hemmed in, raise no mine; the first seat founds all three.
      case 37:  // a farm for everyone (the hemmed-in seats got theirs): no monopoly without a fight
        AddStartBuildings(0, {btBauernhof});
        break;
      case 39:
        // The cloisters and four churches stand, and a Bürgerhaus opens the Priester
        // who found the last two; a Kloster trains one for every 400 inhabitants,
        // as the town's monks come, now and then. The cathedral is left to build.
        AddStartBuildings(0, {btKloster, btKloster, btKirche, btKirche, btKirche, btKirche, btBuergerhaus});
        m_.PlayerValues[0][PlayerValueInhabitants] = PriestsTown;
        break;
      default:
        break;
    }
  }

  // The goals of a small town ask for fewer than SmallTown inhabitants: every seat
  // starts with more, so that the buildings alone do not reach them.
  void TownsAbove(int32_t limit) {
    for (auto& values : m_.PlayerValues) values[PlayerValueInhabitants] = limit + TownSurplus;
  }

  // Churches of the first seat in the free sector that holds most of the valley's
  // land, on the sites nearest the valley's middle, a church's width apart.
  void ChurchesInValley(int32_t count) {
    constexpr int32_t MiddleX = (ValleyLeft + ValleyRight) / 2, MiddleY = (ValleyTop + ValleyBottom) / 2;
    std::vector<int32_t> landOf(256, 0);
    for (int32_t x = ValleyLeft; x <= ValleyRight; ++x)
      for (int32_t y = ValleyTop; y <= ValleyBottom; ++y)
        if (m_.Terrain[CellIndex(x, y)] != TerrainWater) ++landOf[m_.Sectors[CellIndex(x, y)]];
    const int32_t sector = static_cast<int32_t>(std::max_element(landOf.begin(), landOf.end()) - landOf.begin());
    std::vector<std::array<int32_t, 2>> placed;
    for (int32_t i = 0; i < count; ++i) {
      int32_t best = 1 << 30, bx = -1, by = -1;
      for (int32_t x = ValleyLeft; x <= ValleyRight; ++x)
        for (int32_t y = ValleyTop; y <= ValleyBottom; ++y) {
          const int32_t d = (x - MiddleX) * (x - MiddleX) + (y - MiddleY) * (y - MiddleY);
          const bool apart = std::all_of(placed.begin(), placed.end(), [&](const std::array<int32_t, 2>& p) {
            return std::max(std::abs(p[0] - x), std::abs(p[1] - y)) >= SiteColumns;
          });
          if (apart && m_.Sectors[CellIndex(x, y)] == sector && OnLand(btKirche, x, y) && d < best)
            best = d, bx = x, by = y;
        }
      if (bx < 0) return;
      placed.push_back({bx, by});
      AddBuilding(0, btKirche, bx, by);
      ClearFootprint(btKirche, bx, by);
    }
  }

  // Inhabitants 250 short of the goal, full stores (the start-up keeps no more than
  // FreeStock of a good) and the farms, stables and fishers that feed them.
  void FeedTownShortOf(int32_t goal) {
    m_.PlayerValues[0][PlayerValueInhabitants] = goal - 250;
    auto& first = m_.Stocks[0];
    first[gKorn] = first[gFisch] = first[gVieh] = FreeStock;
    if (goal < 5000) {
      AddStartBuildings(0, {btBauernhof, btBauernhof, btBauernhof, btStall, btStall, btFischerhuette,
                            btFischerhuette, btKornlager});
    } else {
      AddStartBuildings(0, {btBauernhof, btBauernhof, btBauernhof, btBauernhof, btBauernhof, btBauernhof, btStall,
                            btStall, btStall, btFischerhuette, btFischerhuette, btKornlager, btKornlager});
    }
  }

  // A church of the first seat in each of the `count` free sectors nearest its start
  // tile, on the tile of the sector nearest to it where a church stands on land.
  void ChurchesAbroad(int32_t count) {
    const int32_t sx = m_.StartTiles[0][0], sy = m_.StartTiles[0][1];
    constexpr int32_t Far = 1 << 30;
    std::vector<std::array<int32_t, 3>> nearest(MaxPlayers + NeutralSectorCount, {Far, -1, -1});
    for (int32_t x = 0; x < MapSize; ++x)
      for (int32_t y = 0; y < MapSize; ++y) {
        const int32_t sector = m_.Sectors[CellIndex(x, y)] - 128;
        if (sector < MaxPlayers || sector >= static_cast<int32_t>(nearest.size()) || !OnLand(btKirche, x, y)) continue;
        const int32_t d = (x - sx) * (x - sx) + (y - sy) * (y - sy);
        if (d < nearest[static_cast<size_t>(sector)][0]) nearest[static_cast<size_t>(sector)] = {d, x, y};
      }
    std::sort(nearest.begin(), nearest.end());
    for (int32_t i = 0; i < count && nearest[static_cast<size_t>(i)][0] < Far; ++i) {
      const auto& [d, x, y] = nearest[static_cast<size_t>(i)];
      AddBuilding(0, btKirche, x, y);
      ClearFootprint(btKirche, x, y);
    }
  }

  // Every cell of the type's footprint at (x, y) lies on the map and on land.
  bool OnLand(int32_t type, int32_t x, int32_t y) const {
    for (int32_t c = 0; c < 8; ++c)
      for (int32_t r = 0; r < 10; ++r) {
        if (m_.FootprintMasks[type][c][r] != 255) continue;
        const int32_t cx = x + c, cy = y + r - 5;
        if (!InsideMap(cx, cy) || m_.Terrain[CellIndex(cx, cy)] == TerrainWater) return false;
      }
    return true;
  }

  // The outer sites and the larger footprints reach past the cleared square: the
  // trees, rocks and ore under a start building go, as its builders would have
  // cleared them.
  void ClearFootprint(int32_t type, int32_t x, int32_t y) {
    for (int32_t c = 0; c < 8; ++c)
      for (int32_t r = 0; r < 10; ++r) {
        const int32_t cx = x + c, cy = y + r - 5;
        if (m_.FootprintMasks[type][c][r] != 255 || !InsideMap(cx, cy)) continue;
        const int32_t i = CellIndex(cx, cy);
        m_.Objects[i] = 0;
        m_.Terrain[i] = m_.BaseTerrain[i] = TerrainFree;
        m_.Ground[i] = GroundGrass;
        m_.TripleBytes[i * 3] = m_.TripleBytes[i * 3 + 2] = 0;
      }
  }

  // The squared distance from (x, y) to the nearest field of the deposit kind near it.
  int32_t DepositDistance(int32_t x, int32_t y, int32_t kind) const {
    constexpr int32_t Reach = 24;
    int32_t best = 1 << 30;
    for (int32_t cx = x - Reach; cx <= x + Reach; ++cx)
      for (int32_t cy = y - Reach; cy <= y + Reach; ++cy)
        if (InsideMap(cx, cy) && m_.TripleBytes[CellIndex(cx, cy) * 3] == kind)
          best = std::min(best, (cx - x) * (cx - x) + (cy - y) * (cy - y));
    return best;
  }

  // The placement's sector rule, as if the start building were paid for.
  bool PassesSectorRule(int32_t seat, int32_t x, int32_t y) const {
    const auto home = [&](int32_t cx, int32_t cy) {
      return InsideMap(cx, cy) && m_.Sectors[CellIndex(cx, cy)] == m_.HomeSectors[seat];
    };
    for (int32_t c = 0; c < SiteColumns; ++c)
      for (int32_t r = 0; r < SiteRows; ++r)
        if (!home(x + c, y + r) && !home(x + c - SiteShift, y + r - SiteShift)) return false;
    return true;
  }

  // Beside the common start buildings, on the land around the start tile, where the
  // sector rule lets them stand; a mine on the free site nearest its deposit, as it
  // finds its ore only within 14 tiles.
  void AddStartBuildings(int32_t seat, std::initializer_list<int32_t> types) {
    constexpr int32_t Sites[SiteCount][2] = {{8, 0},   {8, 7},   {-8, 7},   {8, -7}, {0, -7}, {-8, -7},
                                             {-16, 0}, {-16, -7}, {-16, 7}, {-8, 14}, {0, 14}, {8, 14},
                                             {-16, 14}, {0, -14}, {8, -14}};
    const int32_t sx = m_.StartTiles[seat][0], sy = m_.StartTiles[seat][1];
    bool* used = siteUsed_[seat];
    for (const int32_t type : types) {
      int32_t pick = -1, nearest = 1 << 30;
      for (int32_t i = 0; i < SiteCount; ++i) {
        if (used[i] || !PassesSectorRule(seat, sx + Sites[i][0], sy + Sites[i][1])) continue;
        const int32_t kind = DepositWorked(type);
        const int32_t d = kind == 0 ? 0 : DepositDistance(sx + Sites[i][0], sy + Sites[i][1], kind);
        if (pick < 0 || d < nearest) pick = i, nearest = d;
        if (kind == 0) break;
      }
      if (pick < 0) break;
      used[pick] = true;
      AddBuilding(seat, type, sx + Sites[pick][0], sy + Sites[pick][1]);
      ClearFootprint(type, sx + Sites[pick][0], sy + Sites[pick][1]);
    }
  }

  TScenarioMap& m_;
  int32_t scenario_;
  TGenRandom random_;
  uint32_t hemmed_;
  int32_t nextBuilding_ = 0;
  int32_t nextFigure_ = 1;
  static constexpr int32_t SiteCount = 15;
  bool siteUsed_[MaxPlayers][SiteCount] = {};
};

}  // namespace

std::unique_ptr<TScenarioMap> GenerateFoundingMap(int32_t scenario, uint32_t seats) {
  auto map = GenerateSampleMap(scenario);
  int32_t figure = 1;
  for (auto& b : map->StartBuildings) {
    if (b.Owner == NoOwner || b.Type != btHaupthaus || !IsPlayerIndex(b.Owner) || ((seats >> b.Owner) & 1) == 0)
      continue;
    while (figure < FigureSlots && map->Figures[figure].Owner != NoOwner) ++figure;
    if (figure >= FigureSlots) break;
    TMapFigure& prinz = map->Figures[figure];
    prinz = TMapFigure{};
    prinz.Owner = b.Owner;
    prinz.Type = ftPrinz;
    prinz.X = b.X;
    prinz.Y = b.Y;
    prinz.Direction = 5;
    map->FigureLayer[CellIndex(b.X, b.Y)] = static_cast<uint16_t>(figure);
    b.Owner = NoOwner;
  }
  return map;
}

int32_t SampleGoalOf(int32_t scenario, int32_t seat) {
  // On World23 the others hunt the first seat; the first seat itself hunts the
  // second, as on World19 (the goal "player 0 eliminated" is out of its reach).
  if (scenario == 23 && seat == 0) return 20;
  return scenario >= 0 && scenario < 40 ? scenario + 1 : 1;
}

uint32_t SampleHemmedSeats(int32_t scenario) {
  const uint32_t others = ((1u << SampleSeatCount(scenario)) - 1) & ~1u;
  switch (SampleGoalOf(scenario, 0)) {
    case 6:
      return (1u << 3) & others;
    case 12:
      return (1u << 2) & others;
    case 20:
      return (1u << 1) & others;
    case 33:
    case 37:
    case 40:
      return others;
    default:
      return 0;
  }
}

int32_t SampleSeatCount(int32_t scenario) { return scenario >= 0 && scenario < 20 ? SeatLimits[scenario] : MaxPlayers; }

TFootprintSize SampleFootprint(int32_t type) {
  if (!IsBuildingType(type)) return {0, 0};
  const int32_t cost = BuildingCostTable[type].Cost;
  if (cost == 0) return {4, 3};
  if (cost >= 1500) return {6, 5};
  return {5, 4};
}

std::unique_ptr<TScenarioMap> GenerateSampleMap(int32_t scenario) {
  auto map = NewBlankScenarioMap();
  std::fill(std::begin(map->Sectors), std::end(map->Sectors), 0);
  TMapGenerator(*map, scenario).Run();
  return map;
}

std::string MakeSampleMapFolder(const std::string& folder, std::string* error) {
  const std::string mapFolder = folder + "/MAP";
  std::error_code failed;
  std::filesystem::create_directories(mapFolder, failed);
  if (!failed) return mapFolder;
  if (error != nullptr) *error = "cannot create " + mapFolder;
  return "";
}

bool WriteSampleMaps(const std::string& folder, std::string* error) {
  const std::string mapFolder = MakeSampleMapFolder(folder, error);
  if (mapFolder.empty()) return false;
  for (int32_t s = 0; s < SampleScenarioCount; ++s) {
    const auto map = GenerateSampleMap(s);
    if (!WriteScenarioMap(mapFolder + "/World" + std::to_string(s) + ".map", *map, error)) return false;
  }
  return true;
}

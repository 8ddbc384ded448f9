// The game's route search against the reference (the search as it was before it
// was made faster): on random worlds, every order, walk and single step must give
// the same result and leave the same route, marks, search fields and random stream.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ReferenceRouteSearch.h"
#include "fixtures/Outcalls.h"
#include "tools/SampleMaps.h"
#include "world/Random.h"
#include "world/RouteSearch.h"
#include "world/ScenarioMap.h"
#include "world/WorldData.h"

namespace {

// What a search may change: the marks, the search fields, the figure's route and
// record, both route results and the world stream.
struct TOutcome {
  int32_t Returned = 0;
  uint8_t Marks[MapCells];
  int32_t Search[5];  // position, previous position, step count
  uint8_t TargetTouched;
  TFigureRoute Route;
  TRouteResult Results[2];
  TFigureRecord Figure;
  uint64_t Random;

  void Capture(int32_t figure) {
    std::memcpy(Marks, GameState.RouteMarks, sizeof Marks);
    std::memcpy(Search, &GameState.SearchX, sizeof Search);
    TargetTouched = GameState.TargetTouched;
    const int32_t f = IsFigureSlot(figure) ? figure : 0;
    Route = GameState.FigureRoute[f];
    std::memcpy(Results, GameState.RouteResult, sizeof Results);
    Figure = Figures[f];
    Random = WorldRandom.State();
  }
  void Restore(int32_t figure) const {
    std::memcpy(GameState.RouteMarks, Marks, sizeof Marks);
    std::memcpy(&GameState.SearchX, Search, sizeof Search);
    GameState.TargetTouched = TargetTouched;
    const int32_t f = IsFigureSlot(figure) ? figure : 0;
    GameState.FigureRoute[f] = Route;
    std::memcpy(GameState.RouteResult, Results, sizeof Results);
    Figures[f] = Figure;
    WorldRandom.SetState(Random);
  }
  // The first part that differs, or "" when none does.
  std::string Difference(const TOutcome& o) const {
    if (Returned != o.Returned) return "returned " + std::to_string(o.Returned) + ", not " + std::to_string(Returned);
    if (std::memcmp(Marks, o.Marks, sizeof Marks) != 0) return "route marks";
    if (std::memcmp(Search, o.Search, sizeof Search) != 0) return "search position or step count";
    if (TargetTouched != o.TargetTouched) return "TargetTouched";
    if (std::memcmp(&Route, &o.Route, sizeof Route) != 0) return "the figure's route";
    if (std::memcmp(Results, o.Results, sizeof Results) != 0) return "route results";
    if (std::memcmp(&Figure, &o.Figure, sizeof Figure) != 0) return "the figure's record";
    if (Random != o.Random) return "the world stream";
    return "";
  }
};

// Everything the world holds, for the cases that check that nothing else changed.
struct TWholeWorld {
  std::unique_ptr<TGameState> State = std::make_unique<TGameState>();
  std::unique_ptr<TFigureRecord[]> FigureRecords = std::make_unique<TFigureRecord[]>(FigureSlots);
  uint64_t Random = 0;

  void Capture() {
    std::memcpy(State.get(), &GameState, sizeof GameState);
    std::memcpy(FigureRecords.get(), Figures, sizeof(TFigureRecord) * FigureSlots);
    Random = WorldRandom.State();
  }
  void Restore() const {
    std::memcpy(&GameState, State.get(), sizeof GameState);
    std::memcpy(Figures, FigureRecords.get(), sizeof(TFigureRecord) * FigureSlots);
    WorldRandom.SetState(Random);
  }
  bool operator==(const TWholeWorld& o) const {
    return std::memcmp(State.get(), o.State.get(), sizeof GameState) == 0 &&
           std::memcmp(FigureRecords.get(), o.FigureRecords.get(), sizeof(TFigureRecord) * FigureSlots) == 0 &&
           Random == o.Random;
  }
};

// The layers a search reads: no search may write them.
struct TLayers {
  TMapLayer8 Terrain;
  TMapLayer16 Ground, Figure, Building;
  void Capture() {
    Terrain = TerrainLayer;
    Ground = GroundLayer;
    Figure = FigureLayer;
    Building = BuildingLayer;
  }
};

enum class TCall { Order, ToBuilding, ToFigure, Walk, RouteStep, EscapeStep, EscapeTile };

// One random question to both searches.
struct TQuestion {
  TCall Call = TCall::Order;
  int32_t Figure = 0;
  int32_t Walk = 0;  // which of the four walks
  int32_t X = 0, Y = 0;
  bool Commit = true;

  std::string Describe() const {
    std::ostringstream s;
    const auto& f = Figures[IsFigureSlot(Figure) ? Figure : 0];
    s << "call " << static_cast<int>(Call) << " walk " << Walk << " figure " << Figure << " at (" << f.X << ","
      << f.Y << ") to (" << f.TargetX << "," << f.TargetY << ") flags " << int{f.HeadingForBuildingFlag}
      << int{f.HeadingForFigureFlag} << " building " << f.TargetBuilding << " figure " << f.TargetFigure
      << " tile (" << X << "," << Y << ")";
    return s.str();
  }
};

using TWalk = int32_t (*)(int32_t);
constexpr TWalk GameWalks[4] = {SearchRouteCounterClockwise, SearchRouteClockwise,
                                SearchRouteToTargetCounterClockwise, SearchRouteToTargetClockwise};
constexpr TWalk ReferenceWalks[4] = {reference::SearchRouteCounterClockwise, reference::SearchRouteClockwise,
                                     reference::SearchRouteToTargetCounterClockwise,
                                     reference::SearchRouteToTargetClockwise};

int32_t Ask(const TQuestion& c, bool game) {
  switch (c.Call) {
    case TCall::Order:
      game ? FindRoute(c.Figure) : reference::FindRoute(c.Figure);
      return 0;
    case TCall::ToBuilding:
      game ? FindRouteToBuilding(c.Figure) : reference::FindRouteToBuilding(c.Figure);
      return 0;
    case TCall::ToFigure:
      game ? FindRouteToFigure(c.Figure) : reference::FindRouteToFigure(c.Figure);
      return 0;
    case TCall::Walk:
      return (game ? GameWalks : ReferenceWalks)[c.Walk](c.Figure);
    case TCall::RouteStep:
      return game ? TryRouteStep(c.Figure, c.X, c.Y, c.Commit) : reference::TryRouteStep(c.Figure, c.X, c.Y, c.Commit);
    case TCall::EscapeStep:
      return game ? TryEscapeStep(c.Figure, c.X, c.Y) : reference::TryEscapeStep(c.Figure, c.X, c.Y);
    case TCall::EscapeTile:
      return game ? TryEscapeTile(c.Figure, c.X, c.Y, c.Commit) : reference::TryEscapeTile(c.Figure, c.X, c.Y, c.Commit);
  }
  return 0;
}

// Searched for from the map's edge; PlaceFigures leaves the slot free.
constexpr int32_t EdgeFigure = FigureSlots - 1;

enum class TMapKind { Sample, Maze, Scattered, OpenToTheEdge };

struct TWorldParam {
  TMapKind Kind;
  int32_t Scenario;  // for Sample
  uint32_t Seed;
};

std::ostream& operator<<(std::ostream& os, const TWorldParam& p) {
  return os << static_cast<int>(p.Kind) << "/" << p.Scenario << "/" << p.Seed;
}

class RouteSearchDifferentialTest : public testing::TestWithParam<TWorldParam> {
 protected:
  void SetUp() override {
    fixture::UnbindOutcalls();
    std::memset(&GameState, 0, sizeof GameState);
    for (auto& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
    for (auto& cell : BuildingLayer.Cells) cell = NoBuilding;
    std::memset(FigureLayer.Cells, 0, sizeof FigureLayer.Cells);
    std::memset(GroundLayer.Cells, 0, sizeof GroundLayer.Cells);
    WorldRandom.Seed(GetParam().Seed);
    rng_.seed(GetParam().Seed);
  }
  void TearDown() override { fixture::UnbindOutcalls(); }

  int32_t Uniform(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng_); }
  bool Chance(int32_t percent) { return Uniform(0, 99) < percent; }

  void DrawMap() {
    switch (GetParam().Kind) {
      case TMapKind::Sample:
        ApplyScenarioMap(*GenerateSampleMap(GetParam().Scenario));
        break;
      case TMapKind::Maze:
        DrawMaze();
        break;
      case TMapKind::Scattered:
        DrawScattered();
        break;
      case TMapKind::OpenToTheEdge:
        std::memset(TerrainLayer.Cells, 255, sizeof TerrainLayer.Cells);
        break;
    }
  }

  // A maze of one-tile corridors on the odd tiles, with some walls knocked out so
  // that the walks meet loops as well as dead ends.
  void DrawMaze() {
    std::memset(TerrainLayer.Cells, 40, sizeof TerrainLayer.Cells);
    constexpr int32_t Cells = (MapSize - 1) / 2;
    std::vector<uint8_t> seen(Cells * Cells);
    std::vector<std::pair<int32_t, int32_t>> stack{{0, 0}};
    seen[0] = 1;
    SetMapTerrain(1, 1, 255);
    constexpr int32_t Dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!stack.empty()) {
      auto [cx, cy] = stack.back();
      int32_t open[4], n = 0;
      for (int32_t d = 0; d < 4; ++d) {
        const int32_t nx = cx + Dirs[d][0], ny = cy + Dirs[d][1];
        if (nx >= 0 && nx < Cells && ny >= 0 && ny < Cells && !seen[nx * Cells + ny]) open[n++] = d;
      }
      if (n == 0) {
        stack.pop_back();
        continue;
      }
      const int32_t d = open[Uniform(0, n - 1)];
      const int32_t nx = cx + Dirs[d][0], ny = cy + Dirs[d][1];
      seen[nx * Cells + ny] = 1;
      SetMapTerrain(2 * cx + 1 + Dirs[d][0], 2 * cy + 1 + Dirs[d][1], 255);
      SetMapTerrain(2 * nx + 1, 2 * ny + 1, 255);
      stack.push_back({nx, ny});
    }
    for (int32_t i = 0; i < 2000; ++i) SetMapTerrain(Uniform(1, MapSize - 2), Uniform(1, MapSize - 2), 255);
  }

  // Open ground strewn with walls, water, the two crossable footprints and small
  // pens: many walks box themselves in or find no escape tile.
  void DrawScattered() {
    for (int32_t i = 0; i < MapCells; ++i) {
      const int32_t r = Uniform(0, 99);
      TerrainLayer.Cells[i] = r < 30 ? 40 : r < 34 ? 156 : r < 38 ? 164 : r < 42 ? 128 : 255;
      if (r >= 38 && r < 44) GroundLayer.Cells[i] = static_cast<uint16_t>(Uniform(1778, 1796));
    }
    for (int32_t pen = 0; pen < 300; ++pen) {
      const int32_t x = Uniform(2, MapSize - 3), y = Uniform(2, MapSize - 3);
      for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) SetMapTerrain(x + dx, y + dy, dx == 0 && dy == 0 ? 255 : 40);
      if (Chance(30)) SetMapTerrain(x + Uniform(-1, 1), y + Uniform(-1, 1), 255);
    }
  }

  // Footprints of random size, some with tiles figures may cross.
  void PlaceBuildings(int32_t count) {
    for (int32_t b = 1; b <= count; ++b) {
      const int32_t slot = Uniform(1, BuildingSlots - 1);
      const int32_t x0 = Uniform(0, MapSize - 1), y0 = Uniform(0, MapSize - 1);
      const int32_t w = Uniform(1, 5), h = Uniform(1, 5);
      const auto type = static_cast<uint8_t>(Uniform(0, BuildingTypeCount - 1));
      for (int32_t x = x0; x < x0 + w; ++x)
        for (int32_t y = y0; y < y0 + h; ++y) {
          const int32_t r = Uniform(0, 9);
          SetMapTerrain(x, y, r == 0 ? 156 : r == 1 ? 164 : type);
          SetMapBuilding(x, y, static_cast<uint16_t>(slot));
        }
      buildingTiles_.push_back({x0, y0});
    }
  }

  // Figures on free slots, mostly on ground they could walk, some in crowds.
  void PlaceFigures(int32_t count) {
    for (int32_t f = 1; f < EdgeFigure && count > 0; ++f) {
      auto& fig = Figures[f];
      if (fig.Owner != NoOwner) {
        figures_.push_back(f);
        continue;
      }
      int32_t x = Uniform(0, MapSize - 1), y = Uniform(0, MapSize - 1);
      if (!figures_.empty() && Chance(30)) {  // beside another one
        const auto& other = Figures[figures_[Uniform(0, static_cast<int32_t>(figures_.size()) - 1)]];
        x = other.X + Uniform(-1, 1);
        y = other.Y + Uniform(-1, 1);
      }
      if (!InsideMap(x, y) || GetMapFigure(x, y) != 0) continue;
      fig = TFigureRecord{};
      fig.Owner = static_cast<uint16_t>(Uniform(0, MaxPlayers - 1));
      fig.Type = static_cast<uint16_t>(Uniform(0, LastPersonType));
      fig.X = fig.TargetX = x;
      fig.Y = fig.TargetY = y;
      SetMapFigure(x, y, static_cast<uint16_t>(f));
      figures_.push_back(f);
      --count;
    }
  }

  // A tile near (x, y): beside it, a short or a long way off, anywhere, or off the map.
  void TileNear(int32_t x, int32_t y, int32_t& tx, int32_t& ty) {
    const int32_t r = Uniform(0, 99);
    const int32_t reach = r < 10 ? 1 : r < 45 ? 12 : r < 75 ? 40 : r < 97 ? MapSize : 0;
    if (reach == 0) {
      tx = Uniform(-3, MapSize + 2);
      ty = Chance(50) ? -1 - Uniform(0, 2) : MapSize + Uniform(0, 2);
      return;
    }
    tx = x + Uniform(-reach, reach);
    ty = y + Uniform(-reach, reach);
  }

  // A figure that the layer does not hold, on a tile of the map's outer ring or
  // just outside it.
  void PlaceOnTheEdge(TFigureRecord& fig) {
    fig = TFigureRecord{};
    fig.Owner = 0;
    const int32_t along = Uniform(-1, MapSize);
    const int32_t across = Chance(50) ? Uniform(-1, 1) : MapSize - 1 + Uniform(-1, 1);
    fig.X = Chance(50) ? along : across;
    fig.Y = fig.X == along ? across : along;
  }

  int32_t AnyFigure() { return figures_[Uniform(0, static_cast<int32_t>(figures_.size()) - 1)]; }

  // Sets the searching figure's order fields as the order operations would, with
  // now and then a value they would never set.
  TQuestion NextCase() {
    TQuestion c;
    const int32_t r = Uniform(0, 99);
    c.Call = r < 35 ? TCall::Order : r < 60 ? TCall::ToBuilding : r < 85 ? TCall::ToFigure : r < 94 ? TCall::Walk
             : r < 97 ? TCall::RouteStep : r < 99 ? TCall::EscapeStep : TCall::EscapeTile;
    c.Walk = Uniform(0, 3);
    c.Figure = Chance(1) ? Uniform(-1, 1) * FigureSlots : Chance(2) ? EdgeFigure : AnyFigure();
    if (!IsFigureSlot(c.Figure)) return c;  // -401, 0 or 401
    auto& fig = Figures[c.Figure];
    if (c.Figure == EdgeFigure) PlaceOnTheEdge(fig);
    TileNear(fig.X, fig.Y, fig.TargetX, fig.TargetY);
    // A plain order with a mode flag still stops where it touches that target.
    fig.HeadingForBuildingFlag = c.Call == TCall::ToBuilding || Chance(10);
    fig.HeadingForFigureFlag = c.Call == TCall::ToFigure || Chance(10);
    fig.TargetBuilding = Chance(5) ? static_cast<uint16_t>(Uniform(0, 3000)) : NoBuilding;
    fig.TargetFigure = Chance(5) ? Uniform(-2, 500) : 0;
    const bool headTo = c.Call == TCall::ToBuilding || c.Call == TCall::ToFigure || Chance(50);
    if (fig.HeadingForBuildingFlag && !buildingTiles_.empty() && Chance(80)) {
      const auto [bx, by] = buildingTiles_[Uniform(0, static_cast<int32_t>(buildingTiles_.size()) - 1)];
      if (headTo) {
        fig.TargetX = bx;
        fig.TargetY = by;
      }
      fig.TargetBuilding = GetMapBuilding(bx, by);
    }
    if (fig.HeadingForFigureFlag && Chance(80)) {
      const int32_t enemy = AnyFigure();
      if (headTo) {
        fig.TargetX = Figures[enemy].X;
        fig.TargetY = Figures[enemy].Y;
      }
      fig.TargetFigure = enemy;
    }
    // The single steps work from whatever the search fields hold.
    TileNear(fig.X, fig.Y, c.X, c.Y);
    if (Chance(50)) {
      c.X = fig.X + Uniform(-1, 1);
      c.Y = fig.Y + Uniform(-1, 1);
    }
    c.Commit = Chance(80);
    GameState.SearchStepCount = Chance(2) ? RouteLength - Uniform(0, 1) : Uniform(0, MaxRouteSteps - 1);
    GameState.TargetTouched = Chance(10) ? 1 : 0;
    return c;
  }

  // Both searches answer `count` random questions; the first difference fails.
  void Compare(int32_t count) {
    DrawMap();
    PlaceBuildings(120);
    PlaceFigures(GetParam().Kind == TMapKind::OpenToTheEdge ? 150 : 330);
    ASSERT_FALSE(figures_.empty());
    SetMapFigure(Figures[EdgeFigure].X, Figures[EdgeFigure].Y, 0);
    const auto layers = std::make_unique<TLayers>();
    layers->Capture();
    auto before = std::make_unique<TOutcome>(), reference = std::make_unique<TOutcome>(),
         game = std::make_unique<TOutcome>();
    TWholeWorld wholeBefore, wholeReference, wholeGame;
    for (int32_t i = 0; i < count; ++i) {
      const TQuestion c = NextCase();
      const bool whole = i % 500 == 0;  // now and then: nothing else may change either
      before->Capture(c.Figure);
      if (whole) wholeBefore.Capture();
      reference->Returned = Ask(c, false);
      reference->Capture(c.Figure);
      if (whole) wholeReference.Capture();
      before->Restore(c.Figure);
      if (whole) wholeBefore.Restore();
      game->Returned = Ask(c, true);
      game->Capture(c.Figure);
      const std::string difference = reference->Difference(*game);
      ASSERT_EQ(difference, "") << "case " << i << ": " << c.Describe();
      if (whole) {
        wholeGame.Capture();
        ASSERT_TRUE(wholeGame == wholeReference) << "case " << i << " changed more: " << c.Describe();
      }
    }
    const auto after = std::make_unique<TLayers>();
    after->Capture();
    EXPECT_EQ(std::memcmp(layers.get(), after.get(), sizeof(TLayers)), 0) << "a search changed a map layer";
  }

  std::mt19937 rng_;
  std::vector<int32_t> figures_;
  std::vector<std::pair<int32_t, int32_t>> buildingTiles_;
};

// 40 worlds of 2,500 questions each: every world is a test of its own, so that
// they run side by side.
constexpr int32_t SearchesPerWorld = 2500;

TEST_P(RouteSearchDifferentialTest, SameRoutesMarksAndDraws) { Compare(SearchesPerWorld); }

std::vector<TWorldParam> Worlds(TMapKind kind, std::initializer_list<int32_t> scenarios, uint32_t firstSeed) {
  std::vector<TWorldParam> worlds;
  for (uint32_t seed = firstSeed; seed < firstSeed + 4; ++seed)
    for (int32_t scenario : scenarios) worlds.push_back({kind, scenario, seed * 100 + static_cast<uint32_t>(scenario)});
  return worlds;
}

INSTANTIATE_TEST_SUITE_P(SampleMaps, RouteSearchDifferentialTest,
                         testing::ValuesIn(Worlds(TMapKind::Sample, {0, 5, 13, 20, 27, 33, 40}, 10)));
INSTANTIATE_TEST_SUITE_P(Mazes, RouteSearchDifferentialTest, testing::ValuesIn(Worlds(TMapKind::Maze, {0}, 20)));
INSTANTIATE_TEST_SUITE_P(BoxedIn, RouteSearchDifferentialTest, testing::ValuesIn(Worlds(TMapKind::Scattered, {0}, 30)));
INSTANTIATE_TEST_SUITE_P(MapEdges, RouteSearchDifferentialTest,
                         testing::ValuesIn(Worlds(TMapKind::OpenToTheEdge, {0}, 40)));

}  // namespace

// Saved games (.gam) read over a running world: an accepted image must load
// without a fault, and a refused one must leave the world exactly as it was.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "fuzz/SavedGameWorld.h"

ZAV_FUZZ_FIXED_SIZE(SavedGameSize)

namespace {

// The first used slot of a table, so that a seed's fault lies where the check looks.
template <typename Record, size_t N>
Record& FirstUsed(Record (&records)[N]) {
  for (Record& r : records)
    if (r.Owner != NoOwner) return r;
  return records[N - 1];
}

// The played world's image with one value changed: one seed for every check of the
// reader, each refusing the image, and the counters it brings back into range.
using TChange = std::function<void(TSavedWorld&)>;
const std::pair<const char*, TChange> Changes[] = {
    {"building-owner", [](TSavedWorld& w) { w.Buildings[3].Owner = 9; }},
    {"building-type", [](TSavedWorld& w) { FirstUsed(w.Buildings).Type = 999; }},
    {"building-place", [](TSavedWorld& w) { FirstUsed(w.Buildings).X = MapSize; }},
    {"figure-owner", [](TSavedWorld& w) { w.Figures[5].Owner = 9; }},
    {"figure-walk", [](TSavedWorld& w) { w.Game.FigureRoute[5].WalkIndex = RouteLength + 3; }},
    {"figure-type", [](TSavedWorld& w) { FirstUsed(w.Figures).Type = 999; }},
    {"figure-place", [](TSavedWorld& w) { FirstUsed(w.Figures).Y = -1; }},
    {"figure-direction", [](TSavedWorld& w) { FirstUsed(w.Figures).Direction = 13; }},
    {"figure-route", [](TSavedWorld& w) { w.Game.FigureRoute[7].X[2] = MapSize; }},
    {"search-walk", [](TSavedWorld& w) { w.Game.RouteResult[1].Route.WalkIndex = -2; }},
    {"search-route", [](TSavedWorld& w) { w.Game.RouteResult[0].Route.Y[0] = -1; }},
    {"markt-route", [](TSavedWorld& w) { w.Game.MarktRouteIndex[2] = RouteLength; }},
    {"figure-cell", [](TSavedWorld& w) { w.FigureCells.Cells[MapCells / 2] = 0x7FFF; }},
    {"building-cell", [](TSavedWorld& w) { w.BuildingCells.Cells[MapCells - 1] = BuildingSlots; }},
    {"object-cell", [](TSavedWorld& w) { w.Objects.Cells[100] = BuildingSlots + 1; }},
    {"local-player", [](TSavedWorld& w) { w.Game.LocalPlayer = 4; }},
    {"players", [](TSavedWorld& w) { w.Game.LastPlayerIndex = -1; }},
    {"training-owner", [](TSavedWorld& w) { w.Game.TrainingJobs[0].Owner = 7; }},
    {"training-type", [](TSavedWorld& w) { w.Game.TrainingJobs[0].Owner = 1, w.Game.TrainingJobs[0].PersonType = 999; }},
    {"offer-seller", [](TSavedWorld& w) { w.Game.OfferBoard[4].Seller = 6; }},
    {"offer-good", [](TSavedWorld& w) { w.Game.OfferBoard[4].Seller = 2, w.Game.OfferBoard[4].Good = -3; }},
    {"harbour-sell", [](TSavedWorld& w) { w.Game.HarbourSellOffers[0].Seller = -2; }},
    {"harbour-buy", [](TSavedWorld& w) { w.Game.HarbourBuyRequests[200].Seller = 1, w.Game.HarbourBuyRequests[200].Good = 99; }},
    {"goal", [](TSavedWorld& w) { w.Game.GoalIds[3] = 0; }},
    {"home-sector", [](TSavedWorld& w) { w.Game.HomeSector[1] = 256; }},
    {"start-tile", [](TSavedWorld& w) { w.Game.StartTiles[2][1] = MapSize; }},
    {"placement", [](TSavedWorld& w) { w.Game.PlacementType = 77; }},
    {"move-building", [](TSavedWorld& w) { w.Game.MoveBuildingType = -5; }},
    {"markt", [](TSavedWorld& w) { w.Game.LocalMarktSlot = BuildingSlots; }},
    {"edge-figures", [](TSavedWorld& w) { w.View.EdgeFigureCount = -1; }},
    {"counters",
     [](TSavedWorld& w) {
       w.Game.DayTicks = 99, w.Game.Day = -1, w.Game.Month = 12, w.Game.Year = -4;
       w.Game.LastDay = 77, w.Game.LastMonth = -2, w.Game.StepCounter = -1, w.Game.TickCounter = INT32_MIN;
       w.Game.TrainingTickCountdown = 0;
       w.Players[1].Standing = 99;
       FirstUsed(w.Buildings).Efficiency = 255;
     }},
};

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  SavedGameWorld();
  const std::vector<uint8_t> played = SaveGameImage();
  seeds.Add("played.gam", played);
  auto world = std::make_unique<TSavedWorld>();
  for (const auto& [name, change] : Changes) {
    std::memcpy(world.get(), played.data(), SavedGameSize);
    change(*world);
    const auto* bytes = reinterpret_cast<const uint8_t*>(world.get());
    seeds.Add(std::string(name) + ".gam", std::vector<uint8_t>(bytes, bytes + SavedGameSize));
  }
  RestoreSavedGameWorld();
  for (int32_t n : {0, 17}) {
    StartSampleGame(n);
    seeds.Add("World" + std::to_string(n) + ".gam", SaveGameImage());
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RestoreSavedGameWorld();
  const std::span<const uint8_t> image(data, size);
  std::string error;
  const bool checked = CheckSavedGameImage(image, &error);
  const bool loaded = LoadSavedGameImage(image, &error);
  if (checked != loaded) {
    std::fprintf(stderr, "the check said %d, the load %d (%s)\n", checked, loaded, error.c_str());
    std::abort();
  }
  if (const std::string changed = loaded ? std::string() : SavedGameWorldDifference(); !changed.empty()) {
    std::fprintf(stderr, "refused saved game changed the world at %s (%s)\n", changed.c_str(), error.c_str());
    std::abort();
  }
  return 0;
}

// Saved games (.gam) read over a running world: an accepted image must load
// without a fault, and a refused one must leave the world exactly as it was. An
// input is a list of changes to the image of that world (fuzz/FilePatches.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "fuzz/FilePatches.h"
#include "fuzz/SavedGameWorld.h"
#include "fuzz/UsedSlots.h"
#include "world/HarbourTrade.h"

namespace {

// The played world's image with one value changed: one seed for every check of the
// reader, each refusing the image, for every value a check lets pass that is not
// in the played world, and for the counters it brings back into range.
using TChange = std::function<void(TSavedWorld&)>;
// Each entry is applied to its own fresh copy of the image, so entries neither build on each other
// nor depend on their order. The name becomes the seed's name with .patch added, so it should be
// unique in the table.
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
    {"goal", [](TSavedWorld& w) { w.Game.GoalIds[3] = 41; }},
    {"home-sector", [](TSavedWorld& w) { w.Game.HomeSector[1] = 256; }},
    {"start-tile", [](TSavedWorld& w) { w.Game.StartTiles[2][1] = MapSize; }},
    {"placement", [](TSavedWorld& w) { w.Game.PlacementType = 77; }},
    {"move-building", [](TSavedWorld& w) { w.Game.MoveBuildingType = -5; }},
    {"markt", [](TSavedWorld& w) { w.Game.LocalMarktSlot = BuildingSlots; }},
    {"edge-figures", [](TSavedWorld& w) { w.View.EdgeFigureCount = -1; }},
    // The other side of each range.
    {"building-place-negative", [](TSavedWorld& w) { LastUsed(w.Buildings).Y = -1; }},
    {"figure-place-beyond", [](TSavedWorld& w) { LastUsed(w.Figures).X = MapSize; }},
    {"figure-walk-negative", [](TSavedWorld& w) { w.Game.FigureRoute[6].WalkIndex = -5; }},
    {"search-walk-beyond", [](TSavedWorld& w) { w.Game.RouteResult[0].Route.WalkIndex = RouteLength; }},
    {"markt-route-negative", [](TSavedWorld& w) { w.Game.MarktRouteIndex[0] = -7; }},
    {"local-player-negative", [](TSavedWorld& w) { w.Game.LocalPlayer = -1; }},
    {"players-beyond", [](TSavedWorld& w) { w.Game.LastPlayerIndex = MaxPlayers; }},
    {"start-tile-negative", [](TSavedWorld& w) { w.Game.StartTiles[0][0] = -1; }},
    {"markt-negative", [](TSavedWorld& w) { w.Game.LocalMarktSlot = -1; }},
    {"edge-figures-beyond", [](TSavedWorld& w) { w.View.EdgeFigureCount = EdgeFigureRecords + 1; }},
    {"home-sector-negative", [](TSavedWorld& w) { w.Game.HomeSector[0] = -1; }},
    // Values a check lets pass: objects with effect bits or above the slots' range.
    {"object-effects", [](TSavedWorld& w) { w.Objects.Cells[200] = 0x0800 | 600, w.Objects.Cells[201] = 40000; }},
    {"overseas-trader",
     [](TSavedWorld& w) { w.Game.HarbourSellOffers[1].Seller = OverseasTrader, w.Game.HarbourSellOffers[1].Good = 2; }},
    {"offer-without-good", [](TSavedWorld& w) { w.Game.OfferBoard[2].Seller = 1, w.Game.OfferBoard[2].Good = NoOwner; }},
    {"placing", [](TSavedWorld& w) { w.Game.PlacementType = 3, w.Game.MoveBuildingType = 5, w.Game.LocalMarktSlot = 9; }},
    {"new-game-marks", [](TSavedWorld& w) { w.Game.LastDay = 1000, w.Game.LastMonth = 13; }},
    {"counters-high",
     [](TSavedWorld& w) {
       w.Game.TrainingTickCountdown = 15, w.Game.LastDay = 30, w.Game.LastMonth = 12;
       // INT32_MAX leaves no room to count on: one step more no longer fits a signed 32-bit value.
       w.Game.StepCounter = INT32_MAX, w.Players[2].Standing = -1;
     }},
    {"counters-low", [](TSavedWorld& w) { w.Game.LastDay = -3, w.Game.LastMonth = 40, w.Game.TickCounter = -1; }},
    {"counters",
     [](TSavedWorld& w) {
       // Many fields are set wrong in one image because a counter is brought back into range
       // instead of being refused. With values that refuse the image, the first one found could
       // hide all the others.
       w.Game.DayTicks = 99, w.Game.Day = -1, w.Game.Month = 12, w.Game.Year = -4;
       w.Game.LastDay = 77, w.Game.LastMonth = -2, w.Game.StepCounter = -1, w.Game.TickCounter = INT32_MIN;
       w.Game.TrainingTickCountdown = 0;
       w.Players[1].Standing = 99;
       // The building is searched for rather than named by a fixed slot, since which slots are
       // filled depends on the played world.
       FirstUsed(w.Buildings).Efficiency = 255;
     }},
};

}  // namespace

namespace {

// The image of the played world, which every input changes.
TFilePatches& Patches() {
  // The lambda runs once, on the first call from either entry point. It has to set up the world
  // before SaveGameImage takes the image of it. The object is allocated and never deleted, so the
  // reference stays valid until the process ends.
  static TFilePatches& patches = []() -> TFilePatches& {
    SavedGameWorld();
    return *new TFilePatches(SaveGameImage());
  }();
  return patches;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  const TFilePatches& patches = Patches();
  // An empty patch changes nothing, so this seed stands for the played world's image itself.
  seeds.Add("played.patch", {});
  // One buffer on the heap serves all entries in turn.
  auto world = std::make_unique<TSavedWorld>();
  for (const auto& [name, change] : Changes) {
    // The whole image is copied in again for each entry, which wipes out the change before it:
    // Buildings[3].Owner, set to 9 by building-owner, has its played value back when building-type
    // runs. This relies on TSavedWorld having the same byte layout as the image.
    std::memcpy(world.get(), patches.Sample().data(), SavedGameSize);
    change(*world);
    // The seed keeps only how the changed world differs from the sample, in the form that Apply
    // reads back. Seeds therefore belong to this one image and have to be written again when the
    // played world changes.
    seeds.Add(std::string(name) + ".patch", patches.ChangesTo({reinterpret_cast<const uint8_t*>(world.get()), SavedGameSize}));
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // This has to come before the restore below: on the first input, Patches() is what sets up the
  // world to be restored. The span owns no bytes, so the patched image must stay in place until
  // the load is done.
  const std::span<const uint8_t> image = Patches().Apply({data, size});
  // An accepted image from an earlier input may have replaced the world. Without this step those
  // leftovers would show up as a difference and be blamed on the image refused now.
  RestoreSavedGameWorld();
  std::string error;
  // A load that succeeds is meant to change the world, so nothing is compared after it; such an
  // input can fail only through a fault during the load.
  if (LoadSavedGameImage(image, &error)) return 0;
  // An empty text means the world is as it was. Otherwise it names the place that differs, which
  // is printed with the reader's reason for refusing, so that a report shows which check came too
  // late.
  if (const std::string changed = SavedGameWorldDifference(); !changed.empty()) {
    std::fprintf(stderr, "refused saved game changed the world at %s (%s)\n", changed.c_str(), error.c_str());
    std::abort();
  }
  return 0;
}

/*
 * Finds the German sentence that tells why a producing building makes nothing or has too much in
 * store, and the warning before a mine is founded. ProducerStatusText drops the slots it has
 * nothing to say about, then tests the building's state, its output rate and its store in that
 * order; IdleText words the case of a zero rate by the kind of production. DepositInReach serves
 * both the idle text and the founding warning, so the two agree on what lies in reach.
 */
#include "simulation/WorkStatus.h"

#include <algorithm>

#include "simulation/Production.h"
#include "world/MapLayers.h"
#include "world/TextTables.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t LeanSoil = 25;  // below this a field or pasture yields nothing
constexpr const char* PassDays = "am 7. und 24. des Monats";

std::string GoodName(int32_t good) { return std::string(GoodsNames[static_cast<size_t>(good)]); }

// A case names its cause only while that cause still holds; otherwise it breaks out to the last
// sentence, which points to the next pass.
std::string IdleText(const TProductionRule& r, const TBauSpritesInfoIndex& b, const TPlayerRecord& p) {
  switch (r.Kind) {
    case TProductionKind::Mine:
      if (!DepositInReach(b.Type, b.X, b.Y))
        return "Kein " + GoodName(r.Good) + "-Vorkommen bis " + std::to_string(MineReach - 1) +
               " Felder um das Haus: es fördert nichts.";
      break;
    case TProductionKind::Processing:
      // With a divisor of 3, a stock of 2 gives this text and a stock of 3 falls through to the
      // general one.
      if (p.Stocks[r.Input] < r.Divisor)
        return "Zu wenig " + GoodName(r.Input) + " auf Lager: je " + std::to_string(r.Divisor) + " " +
               GoodName(r.Input) + " eine Einheit " + GoodName(r.Good) + ".";
      break;
    case TProductionKind::Service:
      if (p.Inhabitants < r.Divisor)
        return "Zu wenige Einwohner: je " + std::to_string(r.Divisor) + " Einwohner eine Einheit " +
               GoodName(r.Good) + ".";
      break;
    case TProductionKind::Field:
    case TProductionKind::Pasture:
      // The map test must stand first, since the cell's index is used to read the layer. A soil
      // byte of 24 counts as lean, 25 does not.
      if (InsideMap(b.X, b.Y) && TripleByteLayer.Bytes[CellIndex(b.X, b.Y) * 3 + 1] < LeanSoil)
        return "Der Boden ist ausgelaugt: „Förderung“ auf aus lässt ihn sich erholen.";
      break;
    case TProductionKind::Pottery:
      return "Diesmal nichts gemacht: die Töpferei gelingt nur jedes zweite Mal.";
    case TProductionKind::None:
      break;
  }
  return std::string("Zur Zeit nichts erzeugt: die Menge wird ") + PassDays + " neu bestimmt.";
}

}  // namespace

bool DepositInReach(int32_t type, int32_t x, int32_t y) {
  const int32_t kind = DepositWorked(type);
  if (kind == 0) return true;
  // The search covers a square reaching this many cells to each side, cut at the map's edges: at x
  // = 0 it begins in column 0.
  const int32_t reach = MineReach - 1;
  for (int32_t cx = std::max(x - reach, 0); cx <= std::min(x + reach, MapSize - 1); ++cx)
    for (int32_t cy = std::max(y - reach, 0); cy <= std::min(y + reach, MapSize - 1); ++cy)
      if (TripleByteLayer.Bytes[CellIndex(cx, cy) * 3] == kind) return true;
  return false;
}

std::string FoundingWarningText(int32_t type, int32_t x, int32_t y) {
  // Types that are no mine leave here too, so a good is named only for a type that works a
  // deposit.
  if (DepositInReach(type, x, y)) return "";
  const std::string good = GoodName(ProducedGood(type));
  return "Achtung: kein " + good + "-Vorkommen bis " + std::to_string(MineReach - 1) +
         " Felder um diesen Ort, hier würde nichts gefördert.";
}

std::string ProducerStatusText(int32_t slot) {
  if (!IsBuildingSlot(slot)) return "";
  const TBauSpritesInfoIndex& b = Buildings[slot];
  const TProductionRule r = ProductionRuleOf(b.Type);
  // The owner must pass IsPlayerIndex before Players is indexed by it; being equal to LocalPlayer
  // does not prove that.
  if (r.Kind == TProductionKind::None || b.Owner != GameState.LocalPlayer || !IsPlayerIndex(b.Owner)) return "";
  const TPlayerRecord& p = Players[b.Owner];
  if (b.State <= 0) return "„Förderung“ steht auf aus: das Haus erzeugt nichts.";
  if (b.OutputRate == 0) return IdleText(r, b, p);
  // Only a building with an output gets this far, so an idle one reports its idleness and not its
  // full store. A stock equal to the limit is not over it.
  const int32_t stock = p.Stocks[r.Good], limit = StockLimit(p.StorageCapacity[r.Good]);
  if (stock > limit)
    return GoodName(r.Good) + ": " + std::to_string(stock) + " auf Lager, Platz für " + std::to_string(limit) +
           ": der Rest wird spätestens am 7. oder 24. des Monats gekürzt.";
  return "";
}

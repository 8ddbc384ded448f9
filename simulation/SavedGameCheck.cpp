/*
 * Walks a staged world record by record and refuses it at the first value that is out of range,
 * with a German sentence that names the record and the value. The block checks are chained by
 * CheckSavedWorld, so the first failure ends the run and its text is the one the caller gets. They
 * only read the staged world. BringCountersIntoRange is the counterpart that writes to it: it
 * mends calendar, counters, standing and efficiency instead of refusing them.
 */
#include "simulation/SavedGameCheck.h"

#include <algorithm>
#include <string>

#include "simulation/PlayerScores.h"
#include "world/HarbourTrade.h"

namespace {

constexpr int32_t MaxDirection = 12;
constexpr int32_t MaxYear = 1000000;
// 2^30 is half the int32_t range, so a counter loaded at this limit still has more than a billion
// steps before it would overflow.
constexpr int32_t MaxCounter = 1 << 30;
// 1000 lies outside 0..29 and so equals no calendar day. BringCountersIntoRange lets it stand
// instead of replacing it with the current day, and treats month 13 in the same way.
constexpr int32_t NewGameLastDay = 1000;
constexpr int32_t NewGameLastMonth = 13;
constexpr int32_t TrainingPeriod = 14;

// Returns false in every case, so a check can report and leave in one return statement. A null
// `error` just drops the text.
bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

// Taking 64 bits lets one helper print the narrow cell values as well as a sum that no longer fits
// into 32 bits.
std::string Num(int64_t v) { return std::to_string(v); }

bool IsOwnerOrFree(int32_t owner) { return IsPlayerIndex(owner) || owner == NoOwner; }
bool IsWalkIndex(int32_t i) { return i == RouteFinished || (i >= 0 && i < RouteLength); }

// The owner is tested first because it decides whether the slot is in use. Type and position of a
// free slot may hold anything and are not looked at.
bool CheckBuildings(const TSavedWorld& w, std::string* error) {
  for (int32_t s = 0; s < BuildingSlots; ++s) {
    const auto& b = w.Buildings[s];
    // A lambda, so that the text is put together only when a test fails and not once for every
    // slot.
    const auto who = [s] { return "Gebäude " + Num(s); };
    if (!IsOwnerOrFree(b.Owner)) return Fail(error, who() + " hat den Besitzer " + Num(b.Owner));
    if (b.Owner == NoOwner) continue;
    if (!IsBuildingType(b.Type)) return Fail(error, who() + " hat den Typ " + Num(b.Type));
    if (!InsideMap(b.X, b.Y)) return Fail(error, who() + " steht bei " + Num(b.X) + "," + Num(b.Y));
  }
  return true;
}

bool CheckFigures(const TSavedWorld& w, std::string* error) {
  for (int32_t f = 0; f < FigureSlots; ++f) {
    const auto& fig = w.Figures[f];
    const auto who = [f] { return "Figur " + Num(f); };
    if (!IsOwnerOrFree(fig.Owner)) return Fail(error, who() + " hat den Besitzer " + Num(fig.Owner));
    // Stands before the test for a free slot on purpose: the walk index must be valid even for a
    // figure slot that nobody owns.
    if (!IsWalkIndex(w.Game.FigureRoute[f].WalkIndex))
      return Fail(error, who() + " hat den Wegindex " + Num(w.Game.FigureRoute[f].WalkIndex));
    if (fig.Owner == NoOwner) continue;
    if (!IsFigureType(fig.Type)) return Fail(error, who() + " hat den Typ " + Num(fig.Type));
    if (!InsideMap(fig.X, fig.Y)) return Fail(error, who() + " steht bei " + Num(fig.X) + "," + Num(fig.Y));
    if (fig.Direction > MaxDirection) return Fail(error, who() + " hat die Richtung " + Num(fig.Direction));
  }
  return true;
}

// A negative coordinate is a large unsigned one: one comparison per coordinate
// (a route table is 160,000 points).
bool OffMap(int32_t coordinate) { return static_cast<uint32_t>(coordinate) >= static_cast<uint32_t>(MapSize); }

// `figure` -1 is a search's own route.
bool CheckRoute(const TFigureRoute& route, int32_t figure, std::string* error) {
  // All points are tested, not just those from the walk index on, so a finished or unused route
  // must lie on the map too.
  for (int32_t i = 0; i < RouteLength; ++i)
    if (OffMap(route.X[i]) || OffMap(route.Y[i]))
      return Fail(error, (figure < 0 ? std::string("Suchweg") : "Weg der Figur " + Num(figure)) + " führt über " +
                             Num(route.X[i]) + "," + Num(route.Y[i]));
  return true;
}

// Covers the points of the figures' routes, whose walk indices CheckFigures tests, and both index
// and points of the stored search results.
bool CheckRoutes(const TSavedWorld& w, std::string* error) {
  for (int32_t f = 0; f < FigureSlots; ++f)
    if (!CheckRoute(w.Game.FigureRoute[f], f, error)) return false;
  for (const auto& result : w.Game.RouteResult) {
    if (!IsWalkIndex(result.Route.WalkIndex))
      return Fail(error, "Suchweg hat den Wegindex " + Num(result.Route.WalkIndex));
    if (!CheckRoute(result.Route, -1, error)) return false;
  }
  for (int32_t r : w.Game.MarktRouteIndex)
    if (!IsWalkIndex(r)) return Fail(error, "Marktweg hat den Index " + Num(r));
  return true;
}

// Turns a cell index back into its two coordinates, the first one counting whole runs of MapSize
// cells: index MapSize + 3 reads " bei 1,3".
std::string Cell(int32_t i) { return " bei " + Num(i / MapSize) + "," + Num(i % MapSize); }

bool CheckLayers(const TSavedWorld& w, std::string* error) {
  for (int32_t i = 0; i < MapCells; ++i) {
    // 0 means no figure in this layer and passes without a slot test, while the building layer has
    // its own mark, NoBuilding, for an empty cell.
    const uint16_t figure = w.FigureCells.Cells[i];
    if (figure != 0 && !IsFigureSlot(figure))
      return Fail(error, "Figurenebene" + Cell(i) + " nennt Figur " + Num(figure));
    const uint16_t building = w.BuildingCells.Cells[i];
    if (building != NoBuilding && building >= BuildingSlots)
      return Fail(error, "Gebäudeebene" + Cell(i) + " nennt Gebäude " + Num(building));
    // Values below 32,768 without the effect bits name a building slot.
    const uint16_t object = w.Objects.Cells[i];
    // For example 40000 is skipped by the first test and 2048 (0x0800) by the second, but 5 has
    // neither mark and must be below BuildingSlots.
    if (object < 32768 && (object & 0x1800) == 0 && object >= BuildingSlots)
      return Fail(error, "Objektebene" + Cell(i) + " nennt Gebäude " + Num(object));
  }
  return true;
}

// OverseasTrader is accepted as a seller only with `harbour` set, so the same entry on the market
// board is refused. The good matters only where there is a seller, and even then NoOwner may stand
// for no good.
bool CheckBoard(const TOfferEntry (&board)[OfferSlots], const char* name, bool harbour, std::string* error) {
  for (int32_t i = 0; i < OfferSlots; ++i) {
    const auto& e = board[i];
    if (!IsOwnerOrFree(e.Seller) && !(harbour && e.Seller == OverseasTrader))
      return Fail(error, std::string(name) + " " + Num(i) + " hat den Anbieter " + Num(e.Seller));
    if (e.Seller != NoOwner && (e.Good < 0 || e.Good >= GoodsCount) && e.Good != NoOwner)
      return Fail(error, std::string(name) + " " + Num(i) + " hat die Ware " + Num(e.Good));
  }
  return true;
}

bool CheckGameState(const TSavedWorld& w, std::string* error) {
  const auto& g = w.Game;
  if (!IsPlayerIndex(g.LocalPlayer)) return Fail(error, "Spielernummer " + Num(g.LocalPlayer));
  // The message shows a count, hence the 1 added in 64 bits: a damaged 2147483647 prints as
  // 2147483648 instead of overflowing.
  if (!IsPlayerIndex(g.LastPlayerIndex)) return Fail(error, "Spielerzahl " + Num(g.LastPlayerIndex + 1LL));
  for (int32_t j = 0; j < TrainingJobSlots; ++j) {
    const auto& job = g.TrainingJobs[j];
    if (!IsOwnerOrFree(job.Owner)) return Fail(error, "Ausbildung " + Num(j) + " hat den Besitzer " + Num(job.Owner));
    if (job.Owner != NoOwner && !IsFigureType(job.PersonType))
      return Fail(error, "Ausbildung " + Num(j) + " hat den Typ " + Num(job.PersonType));
  }
  if (!CheckBoard(g.OfferBoard, "Marktangebot", false, error) ||
      !CheckBoard(g.HarbourSellOffers, "Hafenangebot", true, error) ||
      !CheckBoard(g.HarbourBuyRequests, "Hafennachfrage", true, error))
    return false;
  // Runs over all MaxPlayers entries, including those beyond LastPlayerIndex, so unused players
  // need valid goals, sectors and start tiles as well.
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    const std::string who = "Spieler " + Num(p);  // four players: cheap enough
    if (!IsGoalId(g.GoalIds[p])) return Fail(error, who + " hat das Ziel " + Num(g.GoalIds[p]));
    if (g.HomeSector[p] < 0 || g.HomeSector[p] > 255)
      return Fail(error, who + " hat den Sektor " + Num(g.HomeSector[p]));
    if (!InsideMap(g.StartTiles[p][0], g.StartTiles[p][1]))
      return Fail(error, who + " hat das Startfeld " + Num(g.StartTiles[p][0]) + "," + Num(g.StartTiles[p][1]));
  }
  // NoOwner serves here as the mark for no type chosen, and likewise for the building being moved.
  if (g.PlacementType != NoOwner && !IsBuildingType(g.PlacementType))
    return Fail(error, "Bautyp " + Num(g.PlacementType));
  if (g.MoveBuildingType != NoOwner && !IsBuildingType(g.MoveBuildingType))
    return Fail(error, "Umzugstyp " + Num(g.MoveBuildingType));
  if (g.LocalMarktSlot != NoMarkt && (g.LocalMarktSlot < 0 || g.LocalMarktSlot >= BuildingSlots))
    return Fail(error, "Markt " + Num(g.LocalMarktSlot));
  return true;
}

bool CheckViewState(const TSavedWorld& w, std::string* error) {
  // This is a count and not an index, so a value equal to EdgeFigureRecords, a full table, is
  // allowed.
  if (w.View.EdgeFigureCount < 0 || w.View.EdgeFigureCount > EdgeFigureRecords)
    return Fail(error, "Randfiguren " + Num(w.View.EdgeFigureCount));
  return true;
}

// A counter outside 0..2^30 starts again at 0.
void KeepCounter(int32_t& counter) {
  if (counter < 0 || counter > MaxCounter) counter = 0;
}

}  // namespace

bool CheckSavedWorld(const TSavedWorld& w, std::string* error) {
  return CheckBuildings(w, error) && CheckFigures(w, error) && CheckRoutes(w, error) && CheckLayers(w, error) &&
         CheckGameState(w, error) && CheckViewState(w, error);
}

void BringCountersIntoRange(TSavedWorld& w) {
  auto& g = w.Game;
  // The calendar is clamped before LastDay and LastMonth are looked at, because their replacements
  // are copied from it.
  g.DayTicks = std::clamp(g.DayTicks, 0, 16);
  g.Day = std::clamp(g.Day, 0, 29);
  g.Month = std::clamp(g.Month, 0, 11);
  g.Year = std::clamp(g.Year, 0, MaxYear);
  // A day or month not met yet would run its jobs once more; an unknown one is taken as met.
  if ((g.LastDay < 0 || g.LastDay > 29) && g.LastDay != NewGameLastDay) g.LastDay = g.Day;
  // Month 40 with LastMonth -5, for example, has become month 11 by now, and LastMonth follows as
  // 11, so no month change is seen.
  if ((g.LastMonth < 0 || g.LastMonth > 11) && g.LastMonth != NewGameLastMonth) g.LastMonth = g.Month;
  KeepCounter(g.StepCounter);
  KeepCounter(g.TickCounter);
  // The countdown runs within 1..14. A 0 or a 15 starts a full period of 14 again.
  if (g.TrainingTickCountdown < 1 || g.TrainingTickCountdown > TrainingPeriod) g.TrainingTickCountdown = TrainingPeriod;
  for (auto& p : w.Players) p.Standing = std::clamp(p.Standing, 0, MaxStanding);
  // A slot's efficiency passes to the next building placed in it; a value beyond
  // the gauge (an older file's wrapped 0) would draw it wider than its page.
  for (auto& b : w.Buildings) b.Efficiency = static_cast<uint8_t>(std::min<int32_t>(b.Efficiency, MaxEfficiency));
}

/*
 * Hands out and takes back entries of the fixed building, figure, training job and offer tables.
 * Claiming writes owner and type and raises the player's count in one step, and releasing undoes
 * this, so the counts need no scan during play. RecountSlots rebuilds them from the tables, and
 * SlotCountsConsistent compares without changing anything; both rest on CountUsedSlots.
 */
#include "world/Slots.h"

#include <cstring>

namespace {

struct TCounts {
  int32_t Buildings[MaxPlayers][BuildingTypeCount];
  int32_t Figures[MaxPlayers][FigureTypeCount];
};

// Used slots with an owner or type out of range are not counted: they belong to
// no player's words.
TCounts CountUsedSlots() {
  TCounts c;
  std::memset(&c, 0, sizeof c);
  for (int32_t s = 1; s < BuildingSlots; ++s) {
    const auto& b = Buildings[s];
    // The range checks come first because owner and type are used as array indices in the
    // increment.
    if (b.Owner != NoOwner && IsPlayerIndex(b.Owner) && IsBuildingType(b.Type)) ++c.Buildings[b.Owner][b.Type];
  }
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const auto& fig = Figures[f];
    if (fig.Owner != NoOwner && IsPlayerIndex(fig.Owner) && IsFigureType(fig.Type)) ++c.Figures[fig.Owner][fig.Type];
  }
  return c;
}

}  // namespace

int32_t FindFreeBuildingSlot() {
  for (int32_t s = 1; s < BuildingSlots; ++s)
    if (Buildings[s].Owner == NoOwner) return s;
  // 0 can mean "none" because slot 0 is never handed out. The job and offer searches return -1
  // instead, since their entry 0 is usable.
  return 0;
}

int32_t FindFreeFigureSlot() {
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (Figures[f].Owner == NoOwner) return f;
  return 0;
}

int32_t FindFreeTrainingJob() {
  for (int32_t j = 0; j < TrainingJobSlots; ++j)
    if (GameState.TrainingJobs[j].Owner == NoOwner) return j;
  return -1;
}

int32_t FindFreeOffer(const TOfferEntry (&board)[OfferSlots]) {
  for (int32_t i = 0; i < OfferSlots; ++i)
    if (board[i].Seller == NoOwner) return i;
  return -1;
}

void ClearOfferBoard(TOfferEntry (&board)[OfferSlots]) {
  for (auto& e : board) {
    e.Seller = NoOwner;
    e.Good = NoOwner;
    e.Quantity = 0;
    e.UnitPrice = 0;
    e.DayTicks = 0;
  }
}

// The arguments are checked before the search, so a refused call leaves table and counts
// untouched. With slots 1 and 2 used and 3 free, the call returns 3 and the player's count for
// that type rises by one.
int32_t ClaimBuildingSlot(int32_t player, int32_t type) {
  if (!IsPlayerIndex(player) || !IsBuildingType(type)) return 0;
  const int32_t s = FindFreeBuildingSlot();
  if (s == 0) return 0;
  Buildings[s].Owner = static_cast<uint16_t>(player);
  Buildings[s].Type = static_cast<uint16_t>(type);
  ++Players[player].BuildingCounts[type];
  return s;
}

void ReleaseBuildingSlot(int32_t slot) {
  if (!IsBuildingSlot(slot)) return;
  auto& b = Buildings[slot];
  if (b.Owner == NoOwner) return;
  // Uncounting must come before the owner is cleared, because the owner selects the player whose
  // count drops. A slot with an out-of-range owner or type was never counted, so it is freed
  // without uncounting.
  if (IsPlayerIndex(b.Owner) && IsBuildingType(b.Type)) --Players[b.Owner].BuildingCounts[b.Type];
  // Only the owner is reset; the type and other fields keep their old values until the slot is
  // claimed and filled again.
  b.Owner = NoOwner;
}

int32_t ClaimFigureSlot(int32_t player, int32_t type) {
  if (!IsPlayerIndex(player) || !IsFigureType(type)) return 0;
  const int32_t f = FindFreeFigureSlot();
  if (f == 0) return 0;
  Figures[f].Owner = static_cast<uint16_t>(player);
  Figures[f].Type = static_cast<uint16_t>(type);
  ++Players[player].FigureCounts[type];
  return f;
}

bool ClaimFigureSlotAt(int32_t figure, int32_t player, int32_t type) {
  if (!IsFigureSlot(figure) || !IsPlayerIndex(player) || !IsFigureType(type)) return false;
  auto& fig = Figures[figure];
  // A used entry is refused rather than overwritten, which would leave the former owner's count
  // too high.
  if (fig.Owner != NoOwner) return false;
  fig.Owner = static_cast<uint16_t>(player);
  fig.Type = static_cast<uint16_t>(type);
  ++Players[player].FigureCounts[type];
  return true;
}

void ReleaseFigureSlot(int32_t figure) {
  if (!IsFigureSlot(figure)) return;
  auto& fig = Figures[figure];
  if (fig.Owner == NoOwner) return;
  if (IsPlayerIndex(fig.Owner) && IsFigureType(fig.Type)) --Players[fig.Owner].FigureCounts[fig.Type];
  fig.Owner = NoOwner;
}

void RecountSlots() {
  const TCounts c = CountUsedSlots();
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    // The byte copy works only while the player's count arrays have the same element type and
    // length as those in TCounts; the comparison in SlotCountsConsistent depends on this too.
    std::memcpy(Players[p].BuildingCounts, c.Buildings[p], sizeof c.Buildings[p]);
    std::memcpy(Players[p].FigureCounts, c.Figures[p], sizeof c.Figures[p]);
  }
}

bool SlotCountsConsistent() {
  const TCounts c = CountUsedSlots();
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    if (std::memcmp(Players[p].BuildingCounts, c.Buildings[p], sizeof c.Buildings[p]) != 0) return false;
    if (std::memcmp(Players[p].FigureCounts, c.Figures[p], sizeof c.Figures[p]) != 0) return false;
  }
  return true;
}

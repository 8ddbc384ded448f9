/*
 * Checks and writes the new strength of a damaged building or figure, and sends it from the host.
 */
#include "multiplayer/DefenceDamageMessage.h"

#include "multiplayer/NetRole.h"
#include "world/WorldData.h"

bool TDefenceDamage::Check() const {
  // Zero would mean removal, which this message does not carry.
  if (Value < 1) return false;
  if (Kind == DamagedBuilding) return IsBuildingSlot(Slot) && Buildings[Slot].Owner != NoOwner;
  if (Kind == DamagedFigure) return IsFigureSlot(Slot) && Figures[Slot].Owner != NoOwner;
  return false;
}

void TDefenceDamage::Apply() const {
  if (Kind == DamagedBuilding) {
    // Relies on Check for a valid kind and slot.
    Buildings[Slot].Condition = Value;
  } else {
    Figures[Slot].HitPoints = Value;
  }
}

void SendDefenceDamage(TDamagedKind kind, int32_t slot, int32_t value) {
  if (CurrentNetRole() == TNetRole::Host) SendToAll(TDefenceDamage{kind, slot, value});
}

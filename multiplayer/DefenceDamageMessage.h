#pragma once
// The damage a cannon's blast did short of removal (1023 to all, 16 bytes): the new
// condition of a building or the new hit points of a figure, set by the machine with
// authority over the world, so that every machine keeps the same values. A blast
// that removes goes through the removal messages instead.
#include <cstdint>

#include "multiplayer/NetMessage.h"

enum TDamagedKind : int32_t { DamagedBuilding = 0, DamagedFigure = 1 };

struct TDefenceDamage {
  static constexpr int32_t Code = NetDefenceDamage;
  static constexpr size_t Size = 16;
  int32_t Kind = 0, Slot = 0, Value = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Kind);
    f.I32(m.Slot);
    f.I32(m.Value);
  }
  // A taken slot of the kind and a value that leaves it standing (1 or more).
  bool Check() const;
  void Apply() const;
};

// The host sends the damage it dealt to every machine; a single game and a client
// send nothing.
void SendDefenceDamage(TDamagedKind kind, int32_t slot, int32_t value);

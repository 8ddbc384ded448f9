#pragma once
// The messages of buildings: a placement (101 to all, 100 the request to the host)
// and a demolition (109 to all, 108 the request).
#include <cstdint>

#include "multiplayer/NetMessage.h"

// A building goes up like a paid single-game placement; the authority charges its
// cost with a money message of its own.
struct TPlaceBuilding {
  static constexpr int32_t Code = NetPlaceBuildingMsg;
  static constexpr size_t Size = 24;
  int32_t X = 0, Y = 0, Player = 0, Type = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.X);
    f.I32(m.Y);
    f.U16(m.Player);
    f.U16(m.Type);
  }
  bool Check() const;
  void Apply() const;
};

// The requester's view of its money travels along, but the host's own record of
// it decides. A person founding the building is released when the building stands.
struct TPlaceBuildingRequest {
  static constexpr int32_t Code = NetPlaceBuildingToHost;
  static constexpr size_t Size = 24;
  int32_t X = 0, Y = 0, Player = 0, Type = 0, Builder = 0, Money = 0;
  int32_t PayFlag = 1;  // a single game's placement; not sent
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    TPlaceBuilding::Layout(f, m);  // the placement, then the requester's part
    f.I32(m.Builder);
    f.I32(m.Money);
  }
  bool Check() const;
  // For the sender's own player.
  bool SentBy(int32_t seat) const { return Player == seat; }
  bool ApplyInSingleGame() const;
  bool ApplyOnHost() const;
  void ReceivedOnHost() const;
};

struct TDemolishBuilding {
  static constexpr int32_t Code = NetDemolishBuildingMsg;
  static constexpr size_t Size = 8;
  int32_t Slot = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Slot);
  }
  bool Check() const;
  void Apply() const;
};

struct TDemolishBuildingRequest {
  static constexpr int32_t Code = NetDemolishBuildingToHost;
  static constexpr size_t Size = TDemolishBuilding::Size;
  int32_t Slot = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    TDemolishBuilding::Layout(f, m);
  }
  bool Check() const;
  // A building of the sender's player.
  bool SentBy(int32_t seat) const;
  TDemolishBuilding ToChange() const { return {Slot}; }
};

// The authority's handling of a placement: test (with its own record of the
// player's money), insert, broadcast, charge the cost. True when it was placed.
bool HostPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t builder, int32_t type);

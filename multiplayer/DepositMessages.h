#pragma once
// A deposit a unit marks on its tile (1043 to all, 1042 to the host, 20 bytes):
// the unit's player asks for it, the host checks it, puts the marker on the tile
// the unit stands on there and tells every machine that tile, so every map shows
// the same marker.
#include <cstdint>

#include "multiplayer/NetMessage.h"

struct TMarkDeposit {
  static constexpr int32_t Code = NetDepositMark;
  static constexpr size_t Size = 20;
  int32_t Player = 0, X = 0, Y = 0, Kind = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Player);
    f.I32(m.X);
    f.I32(m.Y);
    f.I32(m.Kind);
  }
  // A player 0..3, a tile on the map without an object, a kind 2..7.
  bool Check() const;
  void Apply() const;
};

struct TMarkDepositRequest {
  static constexpr int32_t Code = NetDepositMarkToHost;
  static constexpr size_t Size = TMarkDeposit::Size;
  int32_t Player = 0, Figure = 0, Kind = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Player);
    f.I32(m.Figure);
    f.I32(m.Kind);  // zeros after it up to the size
  }
  // A living figure of the player.
  bool Check() const;
  // The marker on the figure's tile as this machine sees it.
  TMarkDeposit ToChange() const;
  // A client speaks for its own player (whose figure the check asks for).
  bool SentBy(int32_t seat) const { return Player == seat; }
};

// The deposit kind 2..7 marked on the figure's tile, by this machine's role.
void NetMarkDeposit(int32_t figure, int32_t kind);

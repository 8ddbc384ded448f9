#pragma once
// A level set on a building page (1051 to all, 1050 the request to the host, 20
// bytes): a building's level, a level field of a player's record or a level word
// of the game state (world/PageLevels.h). The host refuses a client naming
// another player, and any client's level of the game state.
#include <cstdint>

#include "multiplayer/NetMessage.h"
#include "world/PageLevels.h"

struct TPageLevelChange {
  static constexpr int32_t Code = NetPageLevel;
  static constexpr size_t Size = 20;
  int32_t Store = 0, Index = 0, Player = 0, Value = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Store);
    f.I32(m.Index);
    f.I32(m.Player);
    f.I32(m.Value);
  }
  bool Check() const;
  void Apply() const;
};

struct TPageLevelRequest {
  static constexpr int32_t Code = NetPageLevelToHost;
  static constexpr size_t Size = TPageLevelChange::Size;
  int32_t Store = 0, Index = 0, Player = 0, Value = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    TPageLevelChange::Layout(f, m);
  }
  bool Check() const { return ToChange().Check(); }
  TPageLevelChange ToChange() const { return {Store, Index, Player, Value}; }
  // For the sender's own player (and, for a building, the player's own: the
  // level's check). The game's levels apply to every player: only the host sets them.
  bool SentBy(int32_t seat) const { return Player == seat && Store != lsGame; }
};

// The page's change by this machine's role.
void NetSetPageLevel(int32_t store, int32_t index, int32_t player, int32_t value);

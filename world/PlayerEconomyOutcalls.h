#pragma once
// What the market, production and unlock rules ask of the layers above: which
// players' own economy this machine runs, the sends of the market's shared
// results, the advisor's remarks on them and the market and build-menu pages. The
// multiplayer layer binds the network entries, the shell the rest; unbound, the
// machine runs a single game's every player and nothing is said, sent or drawn.
// Tests bind recorders.
#include <cstdint>

// The advisor's remark groups.
enum class TAdvisorGroup : int32_t { K, P, S, KA, W };

struct TPlayerEconomyOutcalls {
  // True where this machine runs the player's own economy (production, deposits,
  // soil, stocks, unlocks): every player in a single game, only the local one in
  // a network game.
  bool (*OwnsPlayer)(int32_t player);
  void (*SyncOfferBoard)();
  void (*SendMarketPrices)();
  // The stocks of a player this machine runs, to the other machines.
  void (*SendPlayerStocks)(int32_t player);
  // The standing and church settings of a player this machine runs, to the others.
  void (*SendPlayerStanding)(int32_t player);
  void (*SayAdvisor)(TAdvisorGroup group, int32_t remark, int32_t odds);
  // A market page's gauge standing on y + 47, as high as the value (negative
  // values in the other picture).
  void (*DrawMarketGauge)(int32_t x, int32_t y, int32_t value, const char* control);
  // Rebuilds the build menu for the group last chosen, after an unlock.
  void (*RefreshBuildMenu)();
};

extern TPlayerEconomyOutcalls PlayerEconomyOutcalls;

// The entries as they stand before any binding.
TPlayerEconomyOutcalls UnboundPlayerEconomyOutcalls();

#pragma once
// What the market, production and unlock rules call outside themselves: who may
// compute what (the authority for shared results, the owning machine for a
// player's own economy), the network sends of their results, advisor remarks and
// the build menu. The program binds the real operations at start; until then an
// entry stands for a single game with nothing to say or send, and tests bind
// recorders.
#include <cstdint>

// The advisor's remark groups.
enum class TAdvisorGroup : int32_t { K, P, S, KA };

struct TEconomyOutcalls {
  // True in a single game and on the host: shared results (market prices, the
  // offer board) are computed there and sent to the others.
  bool (*HasWorldAuthority)();
  // True where this machine runs the player's own economy: every player in a
  // single game, only the local one in a network game.
  bool (*OwnsPlayer)(int32_t player);
  void (*SyncOfferBoard)();
  void (*SendMarketPrices)();
  void (*SayAdvisor)(TAdvisorGroup group, int32_t remark, int32_t odds);
  void (*UpdatePlayerTotals)();
  // A market page's gauge standing on y + 47, as high as the value (negative
  // values in the other picture).
  void (*DrawMarketGauge)(int32_t x, int32_t y, int32_t value, const char* control);
  // Rebuilds the build menu for the group last chosen, after an unlock.
  void (*RefreshBuildMenu)();
  // Marks that the milestone pass has run (a flag the view state keeps).
  void (*MarkMilestonePass)();
};

extern TEconomyOutcalls EconomyOutcalls;

// The entries as they stand before any binding.
TEconomyOutcalls UnboundEconomyOutcalls();

// The computer players' purchases from the market board, and their inhabitants
// and production bonus at the month's end.
#include "simulation/ComputerOpponent.h"
#include "world/GameFlags.h"
#include "world/OfferBoard.h"
#include "world/PlayerCommands.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/Saturated.h"
#include "world/Slots.h"
#include "world/WorldData.h"

void ComputerBuyOnMarket(int32_t player) {
  for (int32_t i = 0; i < 21; ++i) {
    // The draw stands first so that each of the 21 passes takes it from the stream, even for a
    // player with 100 or less. Testing the money first would shift every later draw.
    if (ComputerRandom(750) != 1 || Players[player].Money <= 100) continue;
    // Every board entry can be drawn; an empty one is passed over.
    const int32_t slot = ComputerRandom(OfferSlots);
    const TOfferEntry& e = GameState.OfferBoard[slot];
    if (e.Seller == NoOwner || e.Seller == player) continue;
    // An offer that costs exactly the player's money is passed over as well.
    if (OfferTotal(e) < Players[player].Money) BuyMarketOffer(player, slot, true);
  }
}

void SetComputerInhabitants() {
  if (NetworkGame == 1) return;
  for (int32_t p = 0; p < MaxPlayers; ++p)
    if (IsComputerPlayer(p)) Players[p].Inhabitants = 800;
}

void ComputerProductionBonus() {
  if (NetworkGame == 1) return;
  // Range is the exclusive bound of the draw: a row with 5 yields 0..4 before the difficulty
  // multiplies it.
  struct TBonus {
    int32_t Type, Good, Range;
  };
  static constexpr TBonus Bonuses[] = {
      {btPelzjaegerhuette, gPelze, 5}, {btBauernhof, gKorn, 7},       {btToepferei, gTopfwaren, 5},
      {btHolzfaellerhuette, gHolz, 3}, {btErzbergwerk, gErz, 2},      {btSchmiede, gSchmiedewaren, 4},
      {btSteinbruch, gStein, 3},       {btZinnbergwerk, gZinn, 5},    {btStall, gVieh, 3},
      {btKloster, gBier, 3},           {btBibliothek, gBuecher, 2},   {btWaffenmeisterei, gWaffen, 2},
      {btGoldschuerfanlage, gGold, 3}, {btFischerhuette, gFisch, 2},  {btKrankenhaus, gSanitaetswaren, 3},
      {btWeingut, gWein, 2},           {btSeidenplantage, gSeide, 4}, {btSpinnerei, gStoffe, 3},
      {btKohlebergwerk, gKohle, 4},    {btTongrube, gTon, 6}};
  // One draw decides for all computer players together, so in a given month either each of them is
  // considered or none is.
  if (ComputerRandom(3) != 1) return;
  const int32_t level = ComputerDifficulty();
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    if (!IsComputerPlayer(p)) continue;
    auto& player = Players[p];
    for (int32_t slot = 1; slot < BuildingSlots; ++slot) {
      const auto& b = Buildings[slot];
      if (b.Owner == NoOwner) continue;
      for (const auto& bonus : Bonuses) {
        if (b.Type != bonus.Type) continue;
        // The one row of the table that tests another type than it counts.
        const int32_t tested = bonus.Type == btBauernhof ? btKornlager : bonus.Type;
        // The count is the player's own, while the building in the slot may be anyone's. Leaving
        // here takes no draw for the gain.
        if (player.BuildingCounts[tested] < 1) break;
        const int32_t gain = ComputerRandom(bonus.Range);
        auto& stock = player.Stocks[bonus.Good];
        // Korn has range 7, so at difficulty 3 one farm adds 0 to 18. The sum is formed in 64
        // bits, so it cannot overflow before SaturatedSum gets it.
        stock = SaturatedSum(static_cast<int64_t>(stock) + static_cast<int64_t>(gain) * level);
        break;
      }
    }
  }
}

// The computer players' purchases from the market board, and their inhabitants
// and production bonus at the month's end.
#include "simulation/ComputerOpponent.h"
#include "world/AdvisorOutcalls.h"
#include "world/GameFlags.h"
#include "world/PlayerCommands.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/Saturated.h"
#include "world/Slots.h"
#include "world/WorldData.h"

namespace {

// The advisor's two ways of telling the local player that a good of theirs sold.
constexpr int32_t SoldRemarks[20][2] = {{27, 28}, {29, 30}, {31, 32}, {33, 34}, {35, 36}, {53, 54}, {55, 56},
                                        {37, 38}, {39, 40}, {57, 58}, {59, 60}, {41, 42}, {43, 44}, {45, 46},
                                        {61, 62}, {63, 64}, {47, 48}, {49, 50}, {51, 52}, {65, 67}};

// Closes the gap a purchase leaves, so the board stays packed from the front.
void CompactOfferBoard() {
  auto& board = GameState.OfferBoard;
  for (int32_t i = 0; i < OfferSlots - 1; ++i) {
    if (board[i].Seller != NoOwner || board[i + 1].Seller == NoOwner) continue;
    for (int32_t j = i; j < OfferSlots - 1; ++j) {
      const int32_t spare = board[j].Spare;
      board[j] = board[j + 1];
      board[j].Spare = spare;
    }
    board[OfferSlots - 1].Seller = NoOwner;
    board[OfferSlots - 1].Good = 255;
  }
}

// A whole offer bought by a computer player, paid at once.
void BuyOffer(int32_t buyer, int32_t slot) {
  TOfferEntry& e = GameState.OfferBoard[slot];
  if (e.Seller == NoOwner || e.Seller == buyer || e.Good < 0 || e.Good >= GoodsCount || e.Quantity < 0) return;
  const int64_t total = static_cast<int64_t>(e.Quantity) * e.UnitPrice;
  if (total > Players[buyer].Money) return;
  auto& stock = Players[buyer].Stocks[e.Good];
  stock = SaturatedSum(static_cast<int64_t>(stock) + e.Quantity);
  ChargeMoney(buyer, SaturatedSum(total));
  if (IsPlayerIndex(e.Seller)) CreditMoney(e.Seller, SaturatedSum(total));
  if (e.Seller == GameState.LocalPlayer && e.Good < 20) {
    const int32_t which = PresentationRandomInt(2);
    AdvisorOutcalls.SayAdvisorW(SoldRemarks[e.Good][which == 1 ? 0 : 1], 1);
  }
  e.Seller = NoOwner;
  e.Good = 255;
  CompactOfferBoard();
  PlayerEconomyOutcalls.SyncOfferBoard();
}

}  // namespace

void ComputerBuyOnMarket(int32_t player) {
  for (int32_t i = 0; i < 21; ++i) {
    if (ComputerRandom(750) != 1 || Players[player].Money <= 100) continue;
    // Every board entry can be drawn; an empty one is passed over.
    const int32_t slot = ComputerRandom(OfferSlots);
    const TOfferEntry& e = GameState.OfferBoard[slot];
    if (e.Seller == NoOwner || e.Seller == player) continue;
    if (static_cast<int64_t>(e.Quantity) * e.UnitPrice < Players[player].Money) BuyOffer(player, slot);
  }
}

void SetComputerInhabitants() {
  if (NetworkGame == 1) return;
  for (int32_t p = 0; p < MaxPlayers; ++p)
    if (IsComputerPlayer(p)) Players[p].Inhabitants = 800;
}

void ComputerProductionBonus() {
  if (NetworkGame == 1) return;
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
        if (player.BuildingCounts[tested] < 1) break;
        const int32_t gain = ComputerRandom(bonus.Range);
        auto& stock = player.Stocks[bonus.Good];
        stock = SaturatedSum(static_cast<int64_t>(stock) + static_cast<int64_t>(gain) * level);
        break;
      }
    }
  }
}

/*
 * Runs the local player's population: inhabitants eat from three food stocks, grow on a surplus
 * and shrink in a famine, while their standing drifts with the tax level. FeedPopulation compares
 * need with food and calls GrowPopulation, DeclinePopulation or TakeFood, which change the same
 * player record. TakeFood relies on its caller to have checked the local player index.
 */
#include "simulation/Population.h"

#include <algorithm>
#include <array>
#include <string>

#include "simulation/MonthEnd.h"
#include "simulation/SeasonOutcalls.h"
#include "world/EconomyOutcalls.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/TextTables.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t BuildingPage = 6;
constexpr int32_t StatusLabelsPage = 1;
constexpr int32_t StatusImagesPage = 0;

int32_t LocalPlayer() { return GameState.LocalPlayer; }

int32_t Draw(int32_t n) { return PlayerRandomInt(LocalPlayer(), n); }

// Tries of a pass, capped; a negative count runs none.
int32_t CappedTries(int32_t tries) { return std::clamp(tries, 0, MaxPopulationTries); }

int32_t TakeWhole(int32_t need, std::array<int32_t, 3> order) {
  for (const int32_t good : order)
    if (need > 0) need = TakeFood(need, good, need);
  return need;
}

}  // namespace

void GrowPopulation(int32_t tries) {
  if (!IsPlayerIndex(LocalPlayer())) return;
  auto& inhabitants = Players[LocalPlayer()].Inhabitants;
  // The draw comes before the limit test, so a pass uses one random number per try even when the
  // count can no longer change.
  for (int32_t i = CappedTries(tries); i > 0; --i)
    if (Draw(32) == 2 && inhabitants < INT32_MAX) ++inhabitants;
}

void DeclinePopulation(int32_t tries) {
  if (!IsPlayerIndex(LocalPlayer())) return;
  auto& inhabitants = Players[LocalPlayer()].Inhabitants;
  for (int32_t i = CappedTries(tries); i > 0; --i)
    if (Draw(32) == 2 && inhabitants > MinDeclineInhabitants) --inhabitants;
}

// The amount must not exceed the need. A negative stock counts as empty and is set to 0. With need
// 8, amount 3 and stock 2, the stock ends at 0 and 6 is returned.
int32_t TakeFood(int32_t need, int32_t good, int32_t amount) {
  auto& stock = Players[LocalPlayer()].Stocks[good];
  if (stock <= amount) {
    need -= std::max(stock, 0);
    stock = 0;
  } else {
    stock -= amount;
    need -= amount;
  }
  return need;
}

void FeedPopulation() {
  const int32_t local = LocalPlayer();
  if (!IsPlayerIndex(local)) return;
  auto& player = Players[local];
  // This floor also keeps the division by inhabitants below from dividing by zero.
  if (player.Inhabitants < MinFedInhabitants) player.Inhabitants = MinFedInhabitants;
  const int32_t inhabitants = player.Inhabitants;
  const int32_t need = inhabitants / 100;
  const auto& stocks = player.Stocks;
  const int64_t food64 = int64_t{std::max(stocks[gKorn], 0)} + std::max(stocks[gFisch], 0) + std::max(stocks[gVieh], 0);
  const int32_t food = static_cast<int32_t>(std::min<int64_t>(food64, INT32_MAX));

  if (inhabitants < food) GrowPopulation(food / inhabitants);
  // Starving means wanting more than there is: food that just suffices is eaten
  // below, and no food for fewer than 100 inhabitants is no hunger.
  if (need > food) {
    player.Stocks[gKorn] = player.Stocks[gFisch] = player.Stocks[gVieh] = 0;
    // Four tries per missing unit: 1000 inhabitants need 10, so 4 units of food lead to 24 tries.
    DeclinePopulation(static_cast<int32_t>(std::min<int64_t>((int64_t{need} - food) * 4, MaxPopulationTries)));
    SeasonOutcalls.SayAdvisorW(0, 1);
  } else if (need > 0) {
    // Korn covers half the need, rounded up; the draw decides whether Vieh or Fisch gives the
    // larger part of the other half. A need of 10 takes 5, 3 and 2.
    const int32_t half = need / 2;
    int32_t rest = TakeFood(need, gKorn, need - half);
    if (Draw(3) != 1) {
      rest = TakeFood(rest, gVieh, half - half / 2);
      rest = TakeFood(rest, gFisch, half / 2);
    } else {
      rest = TakeFood(rest, gFisch, half - half / 2);
      rest = TakeFood(rest, gVieh, half / 2);
    }
    // A short stock leaves a rest, which one sweep through the three goods clears, since food
    // covers the need here. The second draw follows only when the first misses, so Korn leads in 4
    // of 16 cases, Vieh in 9 and Fisch in 3.
    if (rest > 0) {
      if (Draw(4) == 3)
        TakeWhole(rest, {gKorn, gVieh, gFisch});
      else if (Draw(4) != 3)
        TakeWhole(rest, {gVieh, gFisch, gKorn});
      else
        TakeWhole(rest, {gFisch, gKorn, gVieh});
    }
  }
  if (GetNotebookPage("AABauObjPanel") == BuildingPage)
    PageOutcalls.UpdateBuildingInfoPanel(GetNotebookPage("AAGebaeudeNoteBook"));
}

void DriftStanding() {
  const int32_t local = LocalPlayer();
  if (!IsPlayerIndex(local)) return;
  if (Draw(25) != 4) return;
  auto& standing = Players[local].Standing;
  // With the draw above, cell 0 raises the standing about once in 1250 calls, cell 2 lowers it
  // once in 250 and cell 3 once in 125. These falls stop at 2.
  switch (GetImageCell("gv04steuer")) {
    case 0:
      if (standing < MaxStanding && Draw(50) == 4) ++standing;
      break;
    case 2:
      if (standing >= 3 && Draw(10) == 4) --standing;
      break;
    case 3:
      if (standing >= 3 && Draw(5) == 4) --standing;
      break;
    default:
      break;
  }
}

void AlcoholTaxDay() {
  EconomyOutcalls.CollectAlcoholTax();
  TaxLevelPopulationChange(GetImageCell("gv04steuer"));
}

void ShowStatusTexts() {
  const int32_t local = LocalPlayer();
  if (!IsPlayerIndex(local)) return;
  const auto& player = Players[local];
  const auto& g = GameState;
  const int32_t page = GetNotebookPage("AATopNotebook");
  if (page == StatusLabelsPage) {
    SetLabelText("topgeldlabel", std::to_string(player.Money));
    SetLabelText("Einwohnerlabel", std::to_string(player.Inhabitants));
    // A month outside the table leaves the label's earlier text.
    if (g.Month >= 0 && g.Month < static_cast<int32_t>(MonthNames.size()))
      SetLabelText("Jareszeitenl1", MonthNames[g.Month]);
    SetLabelText("Jareszeitenl2", "im Jahr " + std::to_string(g.Year));
  } else if (page == StatusImagesPage) {
    static constexpr std::array<int32_t, 9> Types = {btHaupthaus,      btAusbildungshaus, btMarkt,
                                                     btHandelszentrum, btArmeehuette,     btSicherheitshaus,
                                                     btHafen,          btKloster,         btKathedrale};
    static constexpr std::array<std::string_view, Types.size()> Images = {
        "toph1image", "toph2image", "toph3image", "toph4image", "toph5image",
        "toph6image", "toph7image", "toph8image", "toph9image"};
    // Types and Images pair up by position, so their order must stay the same.
    for (size_t i = 0; i < Types.size(); ++i) SetControlVisible(Images[i], player.BuildingCounts[Types[i]] >= 1);
  }
}

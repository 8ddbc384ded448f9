// The computer players' turn: market, headquarters, money, buildings and training.
#include <algorithm>

#include "simulation/ComputerOpponent.h"
#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/MarketOffers.h"
#include "world/Placement.h"
#include "world/Random.h"
#include "world/Saturated.h"
#include "world/SubsidyPage.h"
#include "world/Training.h"
#include "world/WorldData.h"

namespace {

// Kept in this order: the earlier types get the first tries. The Armeehütte, where
// the fighters and scouts train, takes the place of a second Kloster entry.
constexpr int32_t BuildOrder[] = {
    btMarkt,      btKornlager,      btSchmiede,        btStall,           btErfinderhuette,  btToepferei,
    btKloster,    btGasthaus,       btSicherheitshaus, btKathedrale,      btWasserreservoir, btArmeehuette,
    btBibliothek, btHandelszentrum, btWaffenmeisterei, btWindmuehle,      btTheater,         btKrankenhaus,
    btWachturm,   btSpinnerei,      btBadehaus,        btKanonenstellung, btArena,           btHafen};

// One training rule: the building type that must stand and the figure type trained there.
struct TTrainOrder {
  int32_t BuildingType, FigureType;
};
// Rows are tried from top to bottom within a turn, and each row that wants a figure makes its own
// search for a building.
constexpr TTrainOrder TrainOrder[] = {{btAusbildungshaus, ftHolzfaeller},
                                      {btAusbildungshaus, ftErzbergarbeiter},
                                      {btHaupthaus, ftGouverneur},
                                      {btAusbildungshaus, ftTongraeber},
                                      {btAusbildungshaus, ftSteinbergarbeiter},
                                      {btAusbildungshaus, ftWeinbauer},
                                      {btAusbildungshaus, ftZinnbergarbeiter},
                                      {btAusbildungshaus, ftKohlebergarbeiter},
                                      {btAusbildungshaus, ftSeidenbauer},
                                      {btAusbildungshaus, ftGoldschuerfer},
                                      {btAusbildungshaus, ftFischer},
                                      {btArmeehuette, ftSicherheitsposten},
                                      {btKloster, ftPriester},
                                      {btArmeehuette, ftEroberer},
                                      {btMarkt, ftHaendler},
                                      {btArmeehuette, ftWachmann},
                                      {btSicherheitshaus, ftSaboteur},
                                      {btMarkt, ftSchmuggler},
                                      {btSicherheitshaus, ftSpion}};

// Only the value 1 counts as unlocked; any other value bars the type.
bool BuildingUnlocked(int32_t type, int32_t p) { return GameState.BuildingUnlocked[type][p] == 1; }
bool TrainingUnlocked(int32_t type, int32_t p) { return GameState.TrainingUnlocked[type][p] == 1; }

// The fighting types keep up with the local player's numbers.
bool MatchesLocalStrength(int32_t type) {
  return type == ftSicherheitsposten || type == ftEroberer || type == ftWachmann;
}

// Plays one player's turn in a fixed order: market purchases come first, then the headquarters,
// and everything else waits until a Haupthaus stands.
void TakeTurn(int32_t p) {
  auto& player = Players[p];
  ComputerBuyOnMarket(p);
  if (player.BuildingCounts[btHaupthaus] == 0) {
    FoundHeadquarters(p);
    return;
  }
  // (0, 0) marks a base not looked up yet, so the search through the building slots stops being
  // repeated once a Haupthaus is found.
  if (GameState.ComputerBase[p].X == 0 && GameState.ComputerBase[p].Y == 0) FindComputerBase(p);
  if (player.BuildingCounts[btMarkt] > 0) ComputerSellOnMarket(p);
  // A draw of 0 to 21 is multiplied by the difficulty: 10 at difficulty 3 adds 30. The sum is
  // formed in 64 bits and saturated, so a very large balance cannot wrap round to a negative one.
  const int32_t bonus = ComputerRandom(22);
  player.Money = SaturatedSum(static_cast<int64_t>(player.Money) + bonus * ComputerDifficulty());

  if (player.BuildingCounts[btAusbildungshaus] == 0 && BuildingUnlocked(btAusbildungshaus, p)) {
    PlaceComputerBuilding(btAusbildungshaus, p);
  } else {
    if (player.FigureCounts[ftBauer] < 3 && TrainingUnlocked(ftBauer, p))
      TrainComputerFigure(p, btAusbildungshaus, ftBauer);
    // Unlike the Bauer above, the Pelzjaeger is trained here without asking whether it is
    // unlocked.
    if (player.FigureCounts[ftPelzjaeger] < 2) TrainComputerFigure(p, btAusbildungshaus, ftPelzjaeger);
  }
  if (TrainingUnlocked(ftKundschafter, p) && player.FigureCounts[ftKundschafter] < 2)
    TrainComputerFigure(p, btArmeehuette, ftKundschafter);

  // A missing type gets one random site per turn; when that site is refused, the type is simply
  // still missing on a later turn.
  for (int32_t type : BuildOrder)
    if (player.BuildingCounts[type] == 0 && BuildingUnlocked(type, p)) PlaceComputerBuilding(type, p);

  const auto& local = Players[GameState.LocalPlayer];
  // Two of every unlocked type are the base stock. Beyond that only the fighting types grow: with
  // 4 Wachmann against the local player's 6 another is trained, at 6 against 6 none.
  for (const auto& order : TrainOrder) {
    const int32_t k = order.FigureType;
    if (!TrainingUnlocked(k, p)) continue;
    if (player.FigureCounts[k] < 2) {
      TrainComputerFigure(p, order.BuildingType, k);
    } else if (MatchesLocalStrength(k) && player.FigureCounts[k] < local.FigureCounts[k]) {
      TrainComputerFigure(p, order.BuildingType, k);
    }
  }

  RetaskIdleComputerFigures(p, 11);
  RetaskRandomComputerFigure(p);
}

}  // namespace

// The draws made in this code go through this pointer. A replacement must return 0 to n - 1 as
// well, because results serve as slot and goods indexes.
int32_t (*ComputerRandom)(int32_t n) = Random;

// The index test comes first because it guards the array read; after it both fields must be
// nonzero.
bool IsComputerPlayer(int32_t player) {
  if (!IsPlayerIndex(player)) return false;
  const auto& p = Players[player];
  return p.PlayerType != 0 && p.Word31 != 0;
}

// The clamp to 1..3 is relied on by ComputerTurn, which uses the value less one as an array index.
int32_t ComputerDifficulty() { return std::clamp(DifficultyLevel, 1, 3); }

void ComputerTurn() {
  if (NetworkGame == 1) return;
  static constexpr int32_t Odds[3] = {9, 5, 3};
  // One draw decides for all computer players together: they act on 1 in 9, 1 in 5 or 1 in 3 calls
  // as difficulty rises. The 2 can still be drawn at the smallest odds, where the range is 0 to 2.
  if (ComputerRandom(Odds[ComputerDifficulty() - 1]) != 2) return;
  // Keeps the loop inside the Players array whatever the stored last index is.
  const int32_t last = std::clamp(GameState.LastPlayerIndex, 0, MaxPlayers - 1);
  for (int32_t p = 0; p <= last; ++p)
    if (IsComputerPlayer(p)) TakeTurn(p);
}

// Looks through the figure slots for the player's Prinz and tries to found the Haupthaus where he
// stands. Slot 0 is skipped, as it means no figure.
void FoundHeadquarters(int32_t player) {
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const auto& fig = Figures[f];
    if (fig.Owner != player || fig.Type != ftPrinz) continue;
    // A Prinz whose site is refused keeps looking instead of vanishing.
    if (!FoundAtFigure(f, btHaupthaus)) WanderFigure(f);
  }
}

// Leaves the base unchanged when no Haupthaus is found; with several, the one in the highest slot
// stands.
void FindComputerBase(int32_t player) {
  for (int32_t slot = 1; slot < BuildingSlots; ++slot) {
    const auto& b = Buildings[slot];
    if (b.Owner == player && b.Type == btHaupthaus) GameState.ComputerBase[player] = TComputerBase{b.X, b.Y};
  }
}

// Makes a single attempt at a random tile and gives up silently if it lies outside 5..218 or
// outside the player's home sector. Repeated turns do the searching.
void PlaceComputerBuilding(int32_t type, int32_t player) {
  const int32_t x = ComputerRandom(223);
  const int32_t y = ComputerRandom(223);
  if (x < 5 || x > 218 || y < 5 || y > 218) return;
  if (GetMapSector(x, y) != GameState.HomeSector[player]) return;
  // The builder is shared game state, so it is put back after the placement for whoever set it.
  const int32_t builder = GameState.BuilderFigure;
  GameState.BuilderFigure = 0;  // nobody founds it, so figures on the site do not matter
  PlaceBuilding(x, y, player, 1, type);
  GameState.BuilderFigure = builder;
}

// Probes random slots instead of scanning: 6, 11 or 16 draws for difficulty 1 to 3, so a harder
// opponent finds a fitting building more often. A hit does not end the loop, and later draws may
// start further trainings.
void TrainComputerFigure(int32_t player, int32_t buildingType, int32_t figureType) {
  const int32_t draws = ComputerDifficulty() * 5 + 1;
  for (int32_t i = 0; i < draws; ++i) {
    const int32_t slot = ComputerRandom(BuildingSlots - 1) + 1;
    const auto& b = Buildings[slot];
    // A building still under construction is passed over like a wrong one.
    if (b.Owner != player || b.Type != buildingType || b.ConstructionStage != 0) continue;
    StartTraining(b.X, b.Y + 5, player, slot, 10, figureType);
  }
}

// Offers a random good, 4 to 201 pieces of it, when the draw against the customs odds gives 0.
void ComputerSellOnMarket(int32_t player) {
  if (ComputerRandom(CustomsOfferOdds()) != 0) return;
  const int32_t good = ComputerRandom(20);
  const int32_t quantity = ComputerRandom(198) + 4;
  const int32_t above = ComputerRandom(20);
  const int32_t below = ComputerRandom(40);
  // The price lies between 39 below and 19 above the market's, but never under 10: a market price
  // of 30 with draws 5 and 30 gives 5, which becomes 10.
  const int32_t price = std::max(10, SaturatedSum(int64_t{above} + GameState.MarketPrices[good] - below));
  AddMarketOffer(player, good, quantity, price, GameState.DayTicks);
}

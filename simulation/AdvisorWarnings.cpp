/*
 * Builds lists of due warnings from the local player's stocks, counts and unlocks, and hands them
 * to SayAdvisor, which decides what is heard. IssueAdvisorWarnings first draws whether a kind is
 * looked at in this step, gathers all the lists, and speaks only afterwards. The list functions
 * change no player data but do take presentation draws, so two calls in the same state can differ.
 * They index by LocalPlayer unchecked and need a valid one.
 */
#include "simulation/AdvisorWarnings.h"

#include <array>

#include "world/FoundedBuildings.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/WorldData.h"

namespace {

// Comes on top of the draw of 1 in 4 in IssueAdvisorWarnings: a lasting shortage has about 1
// chance in 10,000 a step to be spoken.
constexpr int32_t ShortageOdds = 2500;
constexpr int32_t RemarkOdds = 2500;

// A missing good, the building type whose unlock lets it be warned of (-1 = always),
// and its remark; a second remark, when given, is chosen half of the time.
struct TShortage {
  int32_t Good;
  int32_t Flag;
  int32_t Remark;
  int32_t OtherRemark;
};
// The remarks are numbers of group W. "Korn" has no row, as ShortageWarnings holds it against a
// drawn limit instead of zero. The order of the rows is the order of the warnings.
constexpr std::array<TShortage, 18> Shortages = {{
    {gFisch, btFischerhuette, 2, -1},
    {gVieh, btStall, 3, -1},
    {gPelze, btPelzjaegerhuette, 4, -1},
    {gSeide, btSeidenplantage, 5, -1},
    {gStoffe, btSpinnerei, 6, -1},
    {gErz, btErzbergwerk, 8, 7},
    {gKohle, btKohlebergwerk, 10, 9},
    {gZinn, btZinnbergwerk, 11, -1},
    {gStein, btSteinbruch, 12, -1},
    {gTon, btTongrube, 14, 13},
    {gSchmiedewaren, btSchmiede, 16, 15},
    {gBuecher, btBibliothek, 17, -1},
    {gWein, btWeingut, 19, 18},
    // Beer is brewed in the "Kloster".
    {gBier, btKloster, 21, 20},
    {gHolz, btHolzfaellerhuette, 22, -1},
    {gSanitaetswaren, btKrankenhaus, 25, 23},
    {gTopfwaren, btToepferei, 24, -1},
    {gGold, btGoldschuerfanlage, 26, -1},
}};

const TPlayerRecord& Local() { return Players[GameState.LocalPlayer]; }
bool BuildingFlag(int32_t type) { return GameState.BuildingUnlocked[type][GameState.LocalPlayer] == 1; }
bool FigureFlag(int32_t type) { return GameState.TrainingUnlocked[type][GameState.LocalPlayer] == 1; }
int32_t FigureCount(int32_t type) { return Local().FigureCounts[type]; }

// The houses that figures found are never unlocked as buildings: the player can
// have one once its founder can be trained.
bool ProducerAvailable(int32_t type) {
  // The direct unlock settles most simply; otherwise every person type is searched for a trainable
  // one that founds this building.
  if (BuildingFlag(type)) return true;
  for (int32_t figure = 0; figure <= LastPersonType; ++figure)
    if (FoundedBuildingType(figure) == type && FigureFlag(figure)) return true;
  return false;
}
int32_t BuildingsOf(int32_t type) { return Local().BuildingCounts[type]; }

int32_t EitherRemark(int32_t first, int32_t second) {
  // Without a second remark no draw is taken.
  if (second < 0) return first;
  return PresentationRandomInt(2) == 1 ? second : first;
}

}  // namespace

std::vector<TAdvisorWarning> ShortageWarnings() {
  std::vector<TAdvisorWarning> due;
  const auto& p = Local();
  // The limit lies between 250 and 299, so the warning fades in: a stock of 249 always falls
  // short, 299 never, and 275 in 24 draws of 50.
  const int32_t kornLimit = PresentationRandomInt(50) + 250;
  if (kornLimit > p.Stocks[gKorn]) due.push_back({TAdvisorGroup::W, 1, ShortageOdds});
  for (const auto& s : Shortages) {
    if (p.Stocks[s.Good] >= 1 || !ProducerAvailable(s.Flag)) continue;
    due.push_back({TAdvisorGroup::W, EitherRemark(s.Remark, s.OtherRemark), ShortageOdds});
  }
  return due;
}

std::vector<TAdvisorWarning> PopulationAndMoneyWarnings() {
  std::vector<TAdvisorWarning> due;
  const auto& p = Local();
  // Remark 0 needs a loss of at least 15 since last month, else remark 1 is due: with 100 last
  // month, 85 gives 0 and 86 gives 1.
  const int32_t last = GameState.InhabitantsLastMonth;
  // Wide, as a map may start a player with as many inhabitants as the count holds.
  due.push_back({TAdvisorGroup::P, int64_t{p.Inhabitants} + 15 <= last ? 0 : 1, 1500});
  // Comes in addition to remark 1, which an unchanged count has already made due.
  if (p.Inhabitants == last) due.push_back({TAdvisorGroup::P, 2, 8500});
  if (GetImageCell("gv04steuer") == 2) due.push_back({TAdvisorGroup::P, 4, 2500});
  // The poorer the player, the likelier: money of 250 or more never warns, 100 does in 149 draws
  // of 250. The K remark below makes its own draw.
  if (PresentationRandomInt(250) > p.Money) due.push_back({TAdvisorGroup::P, 5, 4500});
  if (PresentationRandomInt(250) > p.Money) due.push_back({TAdvisorGroup::K, 10, 4500});
  return due;
}

std::vector<TAdvisorWarning> CultureWarnings() {
  std::vector<TAdvisorWarning> due;
  // The "Kornlager"'s fill level (word 248) above 30.
  if (Local().StockGauge[gKorn] > 30 && BuildingFlag(btKornlager)) due.push_back({TAdvisorGroup::K, 3, RemarkOdds});
  // Each missing building adds the same remark, which raises its chance; once one is spoken, the
  // cool-down silences the others.
  for (int32_t type : {btBadehaus, btTheater, btArena})
    if (BuildingsOf(type) == 0 && BuildingFlag(type)) due.push_back({TAdvisorGroup::K, 23, RemarkOdds});
  return due;
}

std::vector<TAdvisorWarning> DefenceWarnings() {
  std::vector<TAdvisorWarning> due;
  auto warn = [&](bool when, int32_t remark, int32_t spread) {
    if (!when) return;
    // A spread of n picks one of n remarks in a row, such as 4 to 6 for remark 4 and spread 3; a
    // spread of 1 takes no draw.
    const int32_t extra = spread > 1 ? PresentationRandomInt(spread) : 0;
    due.push_back({TAdvisorGroup::S, remark + extra, RemarkOdds});
  };
  constexpr std::array<int32_t, 3> Guards = {ftEroberer, ftSicherheitsposten, ftWachmann};
  auto none = [](int32_t type) { return FigureCount(type) == 0 && FigureFlag(type); };
  auto noBuilding = [](int32_t type) { return BuildingsOf(type) == 0 && BuildingFlag(type); };
  for (int32_t type : Guards) {
    warn(FigureCount(type) > 3 && FigureFlag(type), 3, 1);
    warn(none(type), 4, 3);
  }
  // A missing guard type was already listed above with 4 to 6 and is listed again here with other
  // remarks, each entry having its own chance.
  for (int32_t type : Guards) warn(none(type), 15, 4);
  for (int32_t type : {ftSicherheitsposten, ftWachmann}) warn(none(type), 7, 3);
  for (int32_t type : {btWachturm, btKanonenstellung}) warn(noBuilding(type), 7, 3);
  for (int32_t type : {btWachturm, btKanonenstellung}) warn(noBuilding(type), 10, 1);
  return due;
}

void IssueAdvisorWarnings() {
  if (IsPlayerIndex(GameState.LocalPlayer)) {
    std::vector<TAdvisorWarning> due;
    // Takes the function rather than its list, so a kind that misses its draw is neither worked
    // out nor draws any further.
    auto add = [&](int32_t odds, std::vector<TAdvisorWarning> (*kind)()) {
      if (PresentationRandomInt(odds) != 1) return;
      for (const auto& w : kind()) due.push_back(w);
    };
    add(4, ShortageWarnings);
    add(100, PopulationAndMoneyWarnings);
    add(100, CultureWarnings);
    add(100, DefenceWarnings);
    for (const auto& w : due) SayAdvisor(w.Group, w.Remark, w.Odds);
  }
  // Outside the test for a local player, so the cool-downs run without one too. It follows the
  // speaking, so a remark spoken now ends the step at 5999.
  CountDownAdvisorCooldowns();
}

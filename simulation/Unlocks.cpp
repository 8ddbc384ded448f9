/*
 * Walks a fixed table of milestones for a player; a row whose condition holds sets unlock flags in
 * GameState and may make the advisor speak. CheckPlayerMilestones does this for the players this
 * machine owns, CheckMilestonesOf for one given player, and both first drop the cached Markt slots
 * that two conditions read. Remarks and the build menu's refresh concern the local player alone.
 * Row order matters, because the flags of single buildings already built are cleared partway
 * through the pass. ShowTrainingButtons later turns the local player's training flags into visible
 * buttons.
 */
#include "simulation/Unlocks.h"

#include <array>
#include <span>

#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/SidePanel.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

using G = TAdvisorGroup;

enum class TFlagKind { Building, Training };

struct TFlag {
  TFlagKind Kind;
  int32_t Index;
};

// The special numbers are negative because 0 is a real remark: the Buergerhaus row uses KA 0.
constexpr int32_t NoRemark = -1;
// The remark on the "Schmiede" depends on chance and the player's money.
constexpr int32_t SchmiedeRemark = -2;

struct TRemark {
  G Group = G::K;
  int32_t Number = NoRemark;
};

// The second remark is optional and silent by default; in this table only B(5) of the Tongrube row
// has one.
struct TUnlock {
  constexpr TUnlock(TFlag flag, TRemark first, TRemark second = TRemark{}) : Flag(flag), First(first), Second(second) {}
  TFlag Flag;
  TRemark First;
  TRemark Second;
};

// Guard is read only when Guarded is set. Each guarded row names one of its own unlocks, so a row
// that has run stays quiet while that flag is set. Unlocks only views its array, which must
// therefore live as long as the table.
struct TMilestone {
  TMilestoneCondition When;
  bool Guarded;
  TFlag Guard;
  std::span<const TUnlock> Unlocks;
};

constexpr TFlag B(int32_t type) { return {TFlagKind::Building, type}; }
constexpr TFlag P(int32_t figure) { return {TFlagKind::Training, figure}; }
constexpr TRemark Say(G group, int32_t number) { return {group, number}; }
constexpr TRemark Quiet{};

constexpr int32_t AdvisorOdds = 2;

// Returns a reference, so the same lookup serves for testing a guard and for setting a flag.
// Neither index is checked: the flag comes from the table, and the player must already be a valid
// index.
uint8_t& FlagOf(TFlag flag, int32_t player) {
  return flag.Kind == TFlagKind::Building ? GameState.BuildingUnlocked[flag.Index][player]
                                          : GameState.TrainingUnlocked[flag.Index][player];
}

int32_t Count(int32_t player, int32_t type) { return Players[player].BuildingCounts[type]; }

// Each player's own first finished "Markt", as the local player's is remembered
// when its work begins; NoMarkt when there is none. Two milestones ask, for every
// player checked, and a check runs after every placement: the slots are looked
// through once per check, for all players at a time. Nothing a milestone unlocks
// or announces moves a building, so the answers hold until the check ends.
class TFinishedMarkts {
 public:
  // Must be called at the start of a check; otherwise Of answers from the slots found in an
  // earlier one.
  void Forget() { found_ = false; }
  int32_t Of(int32_t player) {
    if (!found_) Find();
    return slot_[player];
  }

 private:
  void Find() {
    found_ = true;
    for (int32_t& s : slot_) s = NoMarkt;
    // Counting down leaves each owner's lowest slot in place: with finished Markts in slots 7 and
    // 3, 7 is stored first and 3 then replaces it. Slot 0 is not looked at.
    for (int32_t slot = BuildingSlots - 1; slot >= 1; --slot) {
      const TBauSpritesInfoIndex& b = Buildings[slot];
      if (IsPlayerIndex(b.Owner) && b.Type == btMarkt && b.ConstructionStage == 0) slot_[b.Owner] = slot;
    }
  }
  bool found_ = false;
  int32_t slot_[MaxPlayers] = {};
};
TFinishedMarkts FinishedMarkts;

int32_t MarktSlotOf(int32_t player) { return FinishedMarkts.Of(player); }

constexpr TUnlock FirstBuilding[] = {
    {P(2), Say(G::S, 25)}, {B(0), Say(G::P, 6)}, {B(21), Say(G::S, 12)}, {P(0), Say(G::K, 24)}, {P(1), Say(G::K, 26)}};
constexpr TUnlock MarktAgain[] = {{B(23), Quiet}};
constexpr TUnlock FirstMarkt[] = {{B(23), Say(G::P, 12)}};
constexpr TUnlock Bauernhof[] = {{P(5), Say(G::K, 25)}};
constexpr TUnlock Holzfaeller[] = {{B(3), Quiet}, {P(6), Say(G::K, 27)}};
constexpr TUnlock Erzbergwerk[] = {{B(8), {G::K, SchmiedeRemark}}, {B(12), Say(G::K, 7)}, {P(4), Say(G::P, 18)}};
constexpr TUnlock Schmiede[] = {
    {B(17), Say(G::S, 11)}, {P(18), Say(G::K, 32)}, {P(3), Say(G::S, 24)}, {B(26), Say(G::P, 15)}};
constexpr TUnlock Tongrube[] = {{B(5), Say(G::K, 4), Say(G::P, 7)}, {P(8), Say(G::K, 30)}};
constexpr TUnlock Buergerhaus[] = {
    {P(4), Quiet}, {B(14), Say(G::KA, 0)}, {B(13), Say(G::P, 8)}, {P(9), Say(G::KA, 2)}, {B(29), Say(G::S, 26)}};
constexpr TUnlock Kloster[] = {{P(19), Say(G::K, 34)}};
constexpr TUnlock TwoKirchen[] = {{B(27), Quiet}, {B(37), Say(G::P, 16)}};
constexpr TUnlock Kathedrale[] = {{B(16), Say(G::P, 9)}};
constexpr TUnlock Wealth[] = {{B(22), Say(G::K, 9)}, {P(7), Say(G::K, 29)}, {P(17), Say(G::K, 28)}};
constexpr TUnlock Handelszentrum[] = {
    {P(12), Say(G::P, 19)}, {P(11), Say(G::S, 23)}, {P(20), Say(G::K, 35)}, {B(36), Say(G::K, 36)}};
constexpr TUnlock Steinbruch[] = {
    {P(10), Say(G::K, 31)}, {B(18), Say(G::P, 10)}, {B(25), Say(G::P, 14)}, {B(38), Say(G::S, 14)}};
constexpr TUnlock Seidenplantage[] = {{B(32), Say(G::K, 8)}};
constexpr TUnlock Waffenmeisterei[] = {{P(16), Say(G::S, 21)}, {P(21), Say(G::S, 20)}, {P(14), Say(G::S, 25)}};
constexpr TUnlock Erfinderhuette[] = {
    {P(22), Say(G::S, 19)}, {P(15), Say(G::K, 34)}, {B(20), Say(G::P, 11)}, {B(33), Say(G::S, 13)}};
constexpr TUnlock Theater[] = {{B(39), Say(G::P, 17)}, {B(28), Say(G::P, 13)}};

// Holds the same value as B(0), so only the row's Guarded field tells that there is no guard.
constexpr TFlag Unguarded{};

// The table in its order; the single buildings' rule comes between 11 and 13.
constexpr int32_t SingleBuildingsRule = 11;
using MT = TMilestoneTest;
constexpr TMilestoneCondition BuiltAtLeast(int32_t type, int32_t atLeast = 1) { return {MT::Count, type, atLeast}; }

// The two Markt rows have no guard: they set their flag again, and FirstMarkt offers its remark
// again, at every check while their condition holds.
const std::array<TMilestone, 19> Milestones = {{
    {{MT::FirstBuilding}, true, P(2), FirstBuilding},
    {{MT::MarktRemembered}, false, Unguarded, MarktAgain},
    {{MT::NoMarkt, btAusbildungshaus}, false, Unguarded, FirstMarkt},
    {BuiltAtLeast(btBauernhof), true, P(5), Bauernhof},
    {BuiltAtLeast(btHolzfaellerhuette), true, P(6), Holzfaeller},
    {BuiltAtLeast(btErzbergwerk), true, P(4), Erzbergwerk},
    {BuiltAtLeast(btSchmiede), true, P(18), Schmiede},
    {BuiltAtLeast(btTongrube), true, P(8), Tongrube},
    {BuiltAtLeast(btBuergerhaus), true, P(9), Buergerhaus},
    {BuiltAtLeast(btKloster), true, P(19), Kloster},
    {BuiltAtLeast(btKirche, 2), true, B(37), TwoKirchen},
    {BuiltAtLeast(btKathedrale), true, B(16), Kathedrale},
    {{MT::Wealth, 0, 0, 10000, 750}, true, P(7), Wealth},
    {BuiltAtLeast(btHandelszentrum), true, P(12), Handelszentrum},
    {BuiltAtLeast(btSteinbruch), true, P(10), Steinbruch},
    {BuiltAtLeast(btSeidenplantage), true, B(32), Seidenplantage},
    {BuiltAtLeast(btWaffenmeisterei), true, P(16), Waffenmeisterei},
    {BuiltAtLeast(btErfinderhuette), true, P(22), Erfinderhuette},
    {BuiltAtLeast(btTheater), true, B(39), Theater},
}};

bool Reached(const TMilestoneCondition& c, int32_t p) {
  switch (c.Test) {
    case MT::FirstBuilding:
      return Players[p].HasBuilt == 1;
    case MT::MarktRemembered:
      return Count(p, btMarkt) == 0 && MarktSlotOf(p) != NoMarkt;
    case MT::NoMarkt:
      return Count(p, c.Type) > 0 && MarktSlotOf(p) == NoMarkt;
    case MT::Count:
      return Count(p, c.Type) >= c.AtLeast;
    case MT::Wealth:
      // Both limits must be passed, not just met: with 10000 money or 750 inhabitants the Wealth
      // row is not reached yet.
      return Players[p].Money > c.Money && Players[p].Inhabitants > c.Inhabitants;
  }
  return false;
}

void Announce(TRemark remark, int32_t player) {
  if (remark.Number == NoRemark || player != GameState.LocalPlayer) return;
  if (remark.Number == SchmiedeRemark) {
    // Only this machine hears it, so the chance comes from its own stream.
    const int32_t pick = PresentationRandomInt(2);
    // A pick of 1 gives remark 6 whatever the money. Otherwise remark 5 needs more than 1300, so a
    // player with exactly 1300 hears nothing.
    if (pick == 1)
      PlayerEconomyOutcalls.SayAdvisor(G::K, 6, AdvisorOdds);
    else if (Players[player].Money > 1300)
      PlayerEconomyOutcalls.SayAdvisor(G::K, 5, AdvisorOdds);
    return;
  }
  PlayerEconomyOutcalls.SayAdvisor(remark.Group, remark.Number, AdvisorOdds);
}

bool RunMilestone(const TMilestone& m, int32_t player) {
  // The guard is tested before the condition, so a row already done costs one lookup and cannot
  // repeat its remarks.
  if (m.Guarded && FlagOf(m.Guard, player) != 0) return false;
  if (!Reached(m.When, player)) return false;
  for (const TUnlock& u : m.Unlocks) {
    FlagOf(u.Flag, player) = 1;
    Announce(u.First, player);
    Announce(u.Second, player);
  }
  return true;
}

// Takes back the permission for each single building the player already has. The result says that
// such a building exists, not that a flag changed, so it is true at every check from then on.
bool ClearSingleBuildings(int32_t player) {
  bool any = false;
  for (const int32_t type : SingleBuildingTypes) {
    if (Count(player, type) <= 0) continue;
    GameState.BuildingUnlocked[type][player] = 0;
    any = true;
  }
  return any;
}

// The menu is redrawn only if the local player has it open; changes for other players leave the
// panel alone.
void AfterUnlock(int32_t player) {
  if (player == GameState.LocalPlayer && GetNotebookPage("AABauObjPanel") == BuildMenuPage)
    PlayerEconomyOutcalls.RefreshBuildMenu();
}

// Indexed by figure type, so the order must not change. Type 13 has no button, and no row of the
// milestone table unlocks it.
constexpr std::array<const char*, 23> TrainingButtons = {
    "MovBauer",      "MovJaeger",     "MovKundschaft",   "MovSicherheitsposten", "MovGouverneur", "MovHolzfaeller",
    "MovErzwerker",  "MovZinnwerker", "MovSteinbrecher", "MovPriester",          "MovGoldsucher", "MovEroberer",
    "MovHaendler",   nullptr,         "MovSchmuggler",   "MovFischer",           "MovWachman",    "MovKohlewerker",
    "MovLehmgraber", "MovWeinbauer",  "MovSeidenbauer",  "MovSaboteur",          "MovSpion"};

void CheckMilestones(int32_t player) {
  ViewState.MilestoneFlags[0] = 1;
  for (size_t i = 0; i < Milestones.size(); ++i) {
    // Runs after the TwoKirchen row (index 10) and before the Kathedrale row (index 11). A single
    // building's flag set by an earlier row can be cleared in the same pass, while one set by a
    // later row stays at least until the next check.
    if (static_cast<int32_t>(i) == SingleBuildingsRule && ClearSingleBuildings(player)) AfterUnlock(player);
    if (RunMilestone(Milestones[i], player)) AfterUnlock(player);
  }
}

}  // namespace

// Unlike CheckPlayerMilestones, this does not ask whether the machine owns the player; it only
// refuses an invalid index.
void CheckMilestonesOf(int32_t player) {
  if (!IsPlayerIndex(player)) return;
  FinishedMarkts.Forget();
  CheckMilestones(player);
}

void CheckPlayerMilestones() {
  FinishedMarkts.Forget();
  for (int32_t p = 0; p < MaxPlayers; ++p)
    if (PlayerEconomyOutcalls.OwnsPlayer(p)) CheckMilestones(p);
}

std::vector<TMilestoneRule> MilestoneRules() {
  std::vector<TMilestoneRule> rules;
  for (const TMilestone& m : Milestones) {
    // The reference is used only until the next emplace_back, which may move the vector's
    // elements. Guards and remarks are not copied into the rules.
    TMilestoneRule& rule = rules.emplace_back(TMilestoneRule{m.When, {}});
    for (const TUnlock& u : m.Unlocks) rule.Unlocks.push_back({u.Flag.Kind == TFlagKind::Training, u.Flag.Index});
  }
  return rules;
}

// Null means either a type outside 0 to 22 or the type without a button, so callers must test the
// result.
const char* TrainingButtonName(int32_t figureType) {
  if (figureType < 0 || figureType >= static_cast<int32_t>(TrainingButtons.size())) return nullptr;
  return TrainingButtons[static_cast<size_t>(figureType)];
}

// Only makes buttons visible: a button whose figure is locked is left as it is, not hidden.
void ShowTrainingButtons() {
  const int32_t local = GameState.LocalPlayer;
  if (!IsPlayerIndex(local)) return;
  for (int32_t k = 0; k < static_cast<int32_t>(TrainingButtons.size()); ++k) {
    const char* button = TrainingButtonName(k);
    if (button != nullptr && GameState.TrainingUnlocked[k][local] == 1) SetControlVisible(button, true);
  }
}

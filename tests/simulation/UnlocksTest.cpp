// The milestone table, the training buttons and the storage bonus of buildings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "fixtures/EconomyRecorder.h"
#include "simulation/BuildingBonus.h"
#include "simulation/Production.h"
#include "simulation/Unlocks.h"
#include "world/PanelLinks.h"
#include "world/ViewState.h"

namespace {

using G = TAdvisorGroup;

// Names one unlock flag. With Building true, Index is a building type in BuildingUnlocked,
// otherwise a figure type in TrainingUnlocked. B and P below are shorthand for the two kinds.
struct TFlagSet {
  bool Building;
  int32_t Index;
};
TFlagSet B(int32_t t) { return {true, t}; }
TFlagSet P(int32_t k) { return {false, k}; }

// An expected remark. Said turns it into a recorded call by adding the constant third argument 2.
struct TSaid {
  G Group;
  int32_t Number;
};

// One row of the milestone table. Reach puts the given player into the state that earns it, Flags
// is the exact set of unlocks that must follow, in whatever order, and Remarks are the spoken
// lines, whose order does count.
struct TMilestoneCase {
  const char* Name;
  std::function<void(int32_t player)> Reach;
  std::vector<TFlagSet> Flags;
  std::vector<TSaid> Remarks;
};

std::vector<TFlagSet> FlagsOf(int32_t player) {
  std::vector<TFlagSet> set;
  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    if (GameState.BuildingUnlocked[t][player] != 0) set.push_back(B(t));
  for (int32_t k = 0; k < FigureTypeCount; ++k)
    if (GameState.TrainingUnlocked[k][player] != 0) set.push_back(P(k));
  return set;
}

// Puts buildings before figures and each kind in ascending index, so that the order in which a
// rule sets its flags plays no part in the comparison.
std::vector<TFlagSet> Sorted(std::vector<TFlagSet> flags) {
  std::sort(flags.begin(), flags.end(), [](const TFlagSet& a, const TFlagSet& b) {
    return a.Building != b.Building ? a.Building : a.Index < b.Index;
  });
  return flags;
}

// Comparing text instead of structs makes a failure readable. P(2), B(0), B(21), P(0), P(1) become
// "B0 B21 P0 P1 P2 ".
std::string Text(const std::vector<TFlagSet>& flags) {
  std::string s;
  for (const auto& f : Sorted(flags)) s += (f.Building ? "B" : "P") + std::to_string(f.Index) + " ";
  return s;
}

std::vector<fixture::TEconomyCall> Said(const std::vector<TSaid>& remarks) {
  std::vector<fixture::TEconomyCall> calls;
  for (const auto& r : remarks) calls.push_back({"SayAdvisor", {static_cast<int32_t>(r.Group), r.Number, 2}});
  return calls;
}

std::vector<fixture::TEconomyCall> RecordedRemarks() {
  std::vector<fixture::TEconomyCall> calls;
  for (const auto& c : fixture::EconomyCalls)
    if (c.Name == "SayAdvisor") calls.push_back(c);
  return calls;
}

// Captures type and count by value, because the returned function is stored in the table and runs
// after these parameters are gone. It sets the count and creates no building record.
std::function<void(int32_t)> Has(int32_t type, int32_t count = 1) {
  return [=](int32_t p) { Players[p].BuildingCounts[type] = count; };
}

class MilestoneTest : public testing::TestWithParam<TMilestoneCase> {};

TEST_P(MilestoneTest, SetsItsFlagsOnceAndSpeaksOnlyToTheLocalPlayer) {
  const TMilestoneCase& c = GetParam();
  // Player 0 is the local one and hears the remarks. Player 2 has to get the same flags in
  // silence.
  for (const int32_t player : {0, 2}) {
    fixture::ClearEconomyWorld();
    fixture::RecordEconomyOutcalls();
    // The "Schmiede" remark: the chance that speaks K 6.
    ASSERT_TRUE(fixture::ScriptDraws(PresentationRandom, {{2, 1}}));
    ViewState.MilestoneFlags[0] = 0;
    c.Reach(player);
    CheckMilestonesOf(player);
    EXPECT_EQ(Text(FlagsOf(player)), Text(c.Flags)) << player;
    EXPECT_EQ(RecordedRemarks(), player == 0 ? Said(c.Remarks) : Said({})) << player;
    EXPECT_EQ(ViewState.MilestoneFlags[0], 1);

    // One block covers both unlock tables, which relies on TrainingUnlocked following
    // BuildingUnlocked directly in GameState. A field placed between them would shift the part
    // that is compared.
    uint8_t before[sizeof GameState.BuildingUnlocked + sizeof GameState.TrainingUnlocked];
    std::memcpy(before, GameState.BuildingUnlocked, sizeof before);
    CheckMilestonesOf(player);
    EXPECT_EQ(std::memcmp(before, GameState.BuildingUnlocked, sizeof before), 0) << player;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MilestoneTest,
    testing::Values(
        TMilestoneCase{"R1FirstBuilding",
                       [](int32_t p) { Players[p].HasBuilt = 1; },
                       {P(2), B(0), B(21), P(0), P(1)},
                       {{G::S, 25}, {G::P, 6}, {G::S, 12}, {G::K, 24}, {G::K, 26}}},
        TMilestoneCase{"R2MarktGone",
                       [](int32_t p) {
                         // Sets a building record but no BuildingCounts entry, and this
                         // combination unlocks the Markt. With a count of 1 as well, as for player
                         // 0 in EachPlayersOwnMarktCounts, the flag stays 0.
                         Buildings[7].Owner = static_cast<uint16_t>(p);
                         Buildings[7].Type = btMarkt;
                       },
                       {B(23)},
                       {}},
        TMilestoneCase{"R3NoMarktYet", Has(btAusbildungshaus), {B(23)}, {{G::P, 12}}},
        TMilestoneCase{"R4", Has(btBauernhof), {P(5)}, {{G::K, 25}}},
        TMilestoneCase{"R5", Has(btHolzfaellerhuette), {B(3), P(6)}, {{G::K, 27}}},
        TMilestoneCase{"R6", Has(btErzbergwerk), {B(8), B(12), P(4)}, {{G::K, 6}, {G::K, 7}, {G::P, 18}}},
        TMilestoneCase{
            "R7", Has(btSchmiede), {B(17), P(18), P(3), B(26)}, {{G::S, 11}, {G::K, 32}, {G::S, 24}, {G::P, 15}}},
        TMilestoneCase{"R8", Has(btTongrube), {B(5), P(8)}, {{G::K, 4}, {G::P, 7}, {G::K, 30}}},
        TMilestoneCase{"R9",
                       Has(btBuergerhaus),
                       {P(4), B(14), B(13), P(9), B(29)},
                       {{G::KA, 0}, {G::P, 8}, {G::KA, 2}, {G::S, 26}}},
        TMilestoneCase{"R10", Has(btKloster), {P(19)}, {{G::K, 34}}},
        TMilestoneCase{"R11OneKircheIsNotEnough", Has(btKirche), {}, {}},
        TMilestoneCase{"R11TwoKirchen", Has(btKirche, 2), {B(27), B(37)}, {{G::P, 16}}},
        TMilestoneCase{"R13", Has(btKathedrale), {B(16)}, {{G::P, 9}}},
        TMilestoneCase{"R14",
                       [](int32_t p) {
                         // The next row differs in money alone: 10001 earns the unlocks and 10000
                         // does not, so the amount has to be exceeded.
                         Players[p].Money = 10001;
                         Players[p].Inhabitants = 751;
                       },
                       {B(22), P(7), P(17)},
                       {{G::K, 9}, {G::K, 29}, {G::K, 28}}},
        TMilestoneCase{"R14NotRichEnough",
                       [](int32_t p) {
                         Players[p].Money = 10000;
                         Players[p].Inhabitants = 751;
                       },
                       {},
                       {}},
        TMilestoneCase{"R15",
                       Has(btHandelszentrum),
                       {P(12), P(11), P(20), B(36)},
                       {{G::P, 19}, {G::S, 23}, {G::K, 35}, {G::K, 36}}},
        TMilestoneCase{
            "R16", Has(btSteinbruch), {P(10), B(18), B(25), B(38)}, {{G::K, 31}, {G::P, 10}, {G::P, 14}, {G::S, 14}}},
        TMilestoneCase{"R17", Has(btSeidenplantage), {B(32)}, {{G::K, 8}}},
        TMilestoneCase{"R18", Has(btWaffenmeisterei), {P(16), P(21), P(14)}, {{G::S, 21}, {G::S, 20}, {G::S, 25}}},
        TMilestoneCase{"R19",
                       Has(btErfinderhuette),
                       {P(22), P(15), B(20), B(33)},
                       {{G::S, 19}, {G::K, 34}, {G::P, 11}, {G::S, 13}}},
        TMilestoneCase{"R20", Has(btTheater), {B(39), B(28)}, {{G::P, 17}, {G::P, 13}}}),
    [](const testing::TestParamInfo<TMilestoneCase>& info) { return info.param.Name; });

TEST(MilestoneRulesTest, TheSchmiedeRemarkFollowsChanceAndMoney) {
  struct TCase {
    int32_t Pick, Money;
    std::vector<TSaid> Remarks;
  };
  // Pick is the scripted result of the draw. A 1 gives K 6 even with no money; a 0 gives K 5 at
  // 1301 and nothing at 1300.
  const TCase cases[] = {{1, 0, {{G::K, 6}}}, {0, 1301, {{G::K, 5}}}, {0, 1300, {}}};
  for (const auto& c : cases) {
    fixture::ClearEconomyWorld();
    fixture::RecordEconomyOutcalls();
    GameState.TrainingUnlocked[4][0] = 0;
    Players[0].BuildingCounts[btErzbergwerk] = 1;
    Players[0].Money = c.Money;
    // Only the local player hears it: the world's draws stay in step.
    const TRandomStream world = WorldRandom;
    ASSERT_TRUE(fixture::ScriptDraws(PresentationRandom, {{2, c.Pick}}));
    CheckMilestonesOf(0);
    std::vector<TSaid> expected = c.Remarks;
    expected.push_back({G::K, 7});
    expected.push_back({G::P, 18});
    EXPECT_EQ(RecordedRemarks(), Said(expected)) << c.Pick << " " << c.Money;
    EXPECT_EQ(WorldRandom.State(), world.State());
  }
}

TEST(MilestoneRulesTest, AKathedraleClearsItsFlagOnEveryPass) {
  fixture::ClearEconomyWorld();
  fixture::RecordEconomyOutcalls();
  Players[1].BuildingCounts[btKirche] = 2;
  CheckMilestonesOf(1);
  EXPECT_EQ(GameState.BuildingUnlocked[btKathedrale][1], 1);
  EXPECT_EQ(GameState.BuildingUnlocked[btWasserreservoir][1], 1);
  Players[1].BuildingCounts[btKathedrale] = 1;
  for (int32_t pass = 0; pass < 2; ++pass) {
    // Set back by hand before each pass, so the 0 afterwards shows that the check clears the flag
    // each time, not just when the Kathedrale first appears. The two Kirchen are still counted and
    // do not win over this.
    GameState.BuildingUnlocked[btKathedrale][1] = 1;
    CheckMilestonesOf(1);
    EXPECT_EQ(GameState.BuildingUnlocked[btKathedrale][1], 0);
  }
  EXPECT_EQ(GameState.BuildingUnlocked[btWasserreservoir][1], 1);
}

TEST(MilestoneRulesTest, EachPlayersOwnMarktCounts) {
  fixture::ClearEconomyWorld();
  fixture::RecordEconomyOutcalls();
  // The local player's finished Markt says nothing about player 2's.
  GameState.LocalMarktSlot = 5;
  Buildings[5].Owner = 0;
  Buildings[5].Type = btMarkt;
  Players[0].BuildingCounts[btMarkt] = 1;
  // An Ausbildungshaus without a Markt of the player's own earns the Markt flag, so player 2 gets
  // it although player 0 has one. Player 1 has neither building and gets nothing.
  Players[2].BuildingCounts[btAusbildungshaus] = 1;
  CheckPlayerMilestones();
  EXPECT_EQ(GameState.BuildingUnlocked[btMarkt][2], 1);
  EXPECT_EQ(GameState.BuildingUnlocked[btMarkt][0], 0);
  EXPECT_EQ(GameState.BuildingUnlocked[btMarkt][1], 0);
}

// A Markt finished between two checks counts at the second, whichever way the
// checks are made.
TEST(MilestoneRulesTest, AMarktFinishedSinceTheLastCheckCounts) {
  for (const bool allPlayers : {false, true}) {
    SCOPED_TRACE(allPlayers);
    fixture::ClearEconomyWorld();
    fixture::RecordEconomyOutcalls();
    const auto check = [&] { allPlayers ? CheckPlayerMilestones() : CheckMilestonesOf(1); };
    // This check sees no Markt. Whatever it may keep for later must not hide the record added
    // below from the second check.
    check();
    EXPECT_EQ(GameState.BuildingUnlocked[btMarkt][1], 0);
    Buildings[7].Owner = 1;
    Buildings[7].Type = btMarkt;
    Buildings[7].ConstructionStage = 0;
    check();
    EXPECT_EQ(GameState.BuildingUnlocked[btMarkt][1], 1);
  }
}

TEST(MilestoneRulesTest, OnlyThePlayersThisMachineRunsAreChecked) {
  fixture::ClearEconomyWorld();
  // The list marks player 1 as the one this machine runs. All players have built, so flag P(2) of
  // the first-building milestone would appear for each of them if the list were ignored.
  fixture::RecordEconomyOutcalls(true, {false, true, false, false});
  for (auto& p : Players) p.HasBuilt = 1;
  CheckPlayerMilestones();
  for (int32_t p = 0; p < MaxPlayers; ++p) EXPECT_EQ(GameState.TrainingUnlocked[2][p], p == 1 ? 1 : 0) << p;
}

TEST(MilestoneRulesTest, TheBuildMenuIsRebuiltForTheLocalPlayerOnItsPage) {
  // Builds a fresh world per call, reaches two milestones at once (a first building and a
  // Bauernhof) and returns how often the build menu was rebuilt.
  const auto refreshes = [](int32_t player, int32_t page) {
    fixture::ClearEconomyWorld();
    fixture::RecordEconomyOutcalls();
    ResetPanelLinks();
    SetNotebookPage("AABauObjPanel", page);
    Players[player].HasBuilt = 1;
    Players[player].BuildingCounts[btBauernhof] = 1;
    CheckMilestonesOf(player);
    return fixture::CountCalls("RefreshBuildMenu");
  };
  // Two milestones give two rebuilds, not one per check. The other calls change one condition
  // each: another notebook page, then a player who is not local.
  EXPECT_EQ(refreshes(0, 0), 2);
  EXPECT_EQ(refreshes(0, 7), 0);
  EXPECT_EQ(refreshes(3, 0), 0);
}

TEST(TrainingButtonsTest, UnlockedTypesShowTheirButtons) {
  fixture::ClearEconomyWorld();
  fixture::RecordEconomyOutcalls();
  ResetPanelLinks();
  GameState.LocalPlayer = 1;
  // Hidden first, so that a button visible below was shown by ShowTrainingButtons. Some figure
  // types, such as ftReiter, have no button and give a null name, which has to be skipped.
  for (int32_t k = 0; k <= 22; ++k)
    if (TrainingButtonName(k) != nullptr) SetControlVisible(TrainingButtonName(k), false);
  GameState.TrainingUnlocked[ftBauer][1] = 1;
  GameState.TrainingUnlocked[ftSpion][1] = 1;
  GameState.TrainingUnlocked[ftReiter][1] = 1;
  // Unlocked for player 0 while player 1 is local, so its button must stay hidden.
  GameState.TrainingUnlocked[ftFischer][0] = 1;
  ShowTrainingButtons();
  EXPECT_TRUE(IsControlVisible("MovBauer"));
  EXPECT_TRUE(IsControlVisible("MovSpion"));
  EXPECT_FALSE(IsControlVisible("MovFischer"));
  EXPECT_FALSE(IsControlVisible("MovJaeger"));
  EXPECT_EQ(TrainingButtonName(ftReiter), nullptr);
}

TEST(BuildingBonusTest, EveryTypesBonusIsTakenBackWhole) {
  for (int32_t type = 0; type < BuildingTypeCount; ++type) {
    fixture::ClearEconomyWorld();
    // A different start value per good, so that a capacity written to the wrong good shows.
    for (int32_t g = 0; g < GoodsCount; ++g) Players[1].StorageCapacity[g] = 1000 + g;
    const TPlayerRecord start = Players[1];
    ApplyBuildingBonus(1, type);
    for (int32_t g = 0; g < GoodsCount; ++g) {
      // Expected raise: 2500 Korn for a Kornlager, 500 of the produced good for other types up to
      // 35 except the Stall, nothing from type 36 on. The second condition excludes btKornlager,
      // so it cannot overwrite the 2500.
      int32_t raised = 0;
      if (type == btKornlager && g == gKorn) raised = 2500;
      if (type != btKornlager && type != btStall && type <= 35 && ProducedGood(type) == g) raised = 500;
      EXPECT_EQ(Players[1].StorageCapacity[g], start.StorageCapacity[g] + raised) << type << " good " << g;
    }
    RemoveBuildingBonus(1, type);
    // Compares the whole record, so a change left in another field of the player would show too.
    EXPECT_EQ(std::memcmp(&Players[1], &start, sizeof start), 0) << type;
  }
}

TEST(BuildingBonusTest, RemovalNeverGoesBelowZeroAndBadIndicesChangeNothing) {
  fixture::ClearEconomyWorld();
  // Less than the 500 that removal takes: plain subtraction would give -300, but the result stops
  // at 0.
  Players[2].StorageCapacity[gSchmiedewaren] = 200;
  RemoveBuildingBonus(2, btSchmiede);
  EXPECT_EQ(Players[2].StorageCapacity[gSchmiedewaren], 0);
  RemoveBuildingBonus(2, btKornlager);
  EXPECT_EQ(Players[2].StorageCapacity[gKorn], 0);
  // Player 4 and building types 40 and -1 are out of range; these calls must leave the capacity
  // checked below at 0.
  ApplyBuildingBonus(4, btSchmiede);
  ApplyBuildingBonus(2, 40);
  ApplyBuildingBonus(2, -1);
  EXPECT_EQ(Players[2].StorageCapacity[gSchmiedewaren], 0);
}

}  // namespace

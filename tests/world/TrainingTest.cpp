/*
 * Checks training jobs and building construction through the shared GameState, Players and
 * Buildings tables. The tests call the game functions directly, then read the job entries, the
 * treasury and the texts and widths of named controls. Construction moves one step per
 * AdvanceConstruction call, and StepCounter has to be set beforehand for the step to happen.
 * Finishing a building links the two halves, since a completed local Markt starts a training job
 * itself.
 */
#include "world/Training.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "world/Construction.h"
#include "world/Placement.h"

namespace {

class TrainingTest : public fixture::WorldTest {};

TEST_F(TrainingTest, StartFillsTheFirstFreeJobAndCharges) {
  // Entry 0 is taken by another owner, so the search has to pass over it and use entry 1.
  GameState.TrainingJobs[0].Owner = 3;
  EXPECT_TRUE(StartTraining(5, 6, 0, 9, 30, ftHolzfaeller));
  const auto& j = GameState.TrainingJobs[1];
  EXPECT_EQ(j.Owner, 0);
  EXPECT_EQ(j.PersonType, ftHolzfaeller);
  EXPECT_EQ(j.X, 5);
  EXPECT_EQ(j.Y, 6);
  EXPECT_EQ(j.Remaining, 30);
  EXPECT_EQ(j.BuildingSlot, 9);
  EXPECT_EQ(Players[0].Money, 10000 - GameState.TrainingCosts[ftHolzfaeller]);
}

TEST_F(TrainingTest, RefusalsChargeNothing) {
  Players[0].Money = GameState.TrainingCosts[ftBauer] - 1;
  // The control starts visible with a stale count, so the hiding and the reset to "0" checked
  // below can only come from the refusal.
  SetControlVisible("gv0lbauer", true);
  SetLabelText("gv0lbauer", "12");
  EXPECT_FALSE(StartTraining(5, 6, 0, 9, 30, ftBauer));
  EXPECT_EQ(GetStatusText(), "Sie haben zu wenig Geld zum Ausbilden");
  EXPECT_FALSE(IsControlVisible("gv0lbauer"));
  EXPECT_EQ(GetLabelText("gv0lbauer"), "0");
  EXPECT_EQ(GameState.TrainingJobs[0].Owner, NoOwner);

  // No free job: nothing is started, nothing is charged.
  Players[0].Money = 10000;
  for (auto& job : GameState.TrainingJobs) job.Owner = 2;
  EXPECT_FALSE(StartTraining(5, 6, 0, 9, 30, ftBauer));
  EXPECT_EQ(Players[0].Money, 10000);

  for (auto& job : GameState.TrainingJobs) job.Owner = NoOwner;
  // The job table is free again, so player number 4 and person type 29 are what these two calls
  // are refused for.
  EXPECT_FALSE(StartTraining(5, 6, 4, 9, 30, ftBauer));
  EXPECT_FALSE(StartTraining(5, 6, 0, 9, 30, 29));
  EXPECT_EQ(GameState.TrainingJobs[0].Owner, NoOwner);
}

// Exactly the training's cost in the treasury is enough, and leaves it empty;
// one Taler less is not.
TEST_F(TrainingTest, ExactlyTheCostIsEnough) {
  const int32_t cost = GameState.TrainingCosts[ftHolzfaeller];
  ASSERT_GT(cost, 0);
  const struct {
    int32_t Money;
    bool Started;
    int32_t Left;
  } cases[] = {{cost, true, 0}, {cost - 1, false, cost - 1}, {cost + 1, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Money);
    // Frees the table before each case, because the job started by the first case would otherwise
    // still hold entry 0 and spoil the owner check of the second.
    for (auto& job : GameState.TrainingJobs) job.Owner = NoOwner;
    Players[0].Money = c.Money;
    EXPECT_EQ(StartTraining(5, 6, 0, 9, 30, ftHolzfaeller), c.Started);
    EXPECT_EQ(GameState.TrainingJobs[0].Owner, c.Started ? 0 : NoOwner);
    EXPECT_EQ(Players[0].Money, c.Left);
  }
}

TEST_F(TrainingTest, ReiterSkipsTheMoneyTest) {
  // A debt of 500 would refuse a type that goes through the money test.
  Players[1].Money = -500;
  EXPECT_TRUE(StartTraining(5, 6, 1, 9, 6, ftReiter));
  EXPECT_EQ(GameState.TrainingJobs[0].PersonType, ftReiter);
  EXPECT_EQ(GetStatusText(), "");
}

TEST_F(TrainingTest, CancelClearsExactlyTheBuildingsJobs) {
  // The three jobs land in entries 0, 1 and 2 in call order. Entries 0 and 2 share building slot 4
  // but have different owners, so the cancel must go by building and not by player.
  StartTraining(1, 1, 0, 4, 30, ftBauer);
  StartTraining(1, 1, 1, 5, 30, ftHolzfaeller);
  StartTraining(1, 1, 2, 4, 30, ftPriester);
  CancelTrainingAt(btBauernhof, 4);
  EXPECT_EQ(GameState.TrainingJobs[0].Owner, NoOwner);
  EXPECT_EQ(GameState.TrainingJobs[0].Remaining, 0);
  EXPECT_EQ(GameState.TrainingJobs[1].Owner, 1);
  EXPECT_EQ(GameState.TrainingJobs[2].Owner, NoOwner);
}

TEST_F(TrainingTest, FreeReiterOnlyForMarktsThatHaveAnOwner) {
  ASSERT_TRUE(PlaceBuilding(40, 40, 0, 0, btMarkt));
  ASSERT_TRUE(PlaceBuilding(80, 80, 1, 0, btMarkt));
  Buildings[9].Type = btMarkt;  // a free slot that once held a Markt
  StartFreeTrainingAtType23();
  EXPECT_EQ(GameState.LocalMarktSlot, 1);
  EXPECT_EQ(GameState.TrainingJobs[0].Owner, 0);
  EXPECT_EQ(GameState.TrainingJobs[0].Y, 45);
  EXPECT_EQ(GameState.TrainingJobs[0].Remaining, 6);
  EXPECT_EQ(GameState.TrainingJobs[1].Owner, 1);
  EXPECT_EQ(GameState.TrainingJobs[2].Owner, NoOwner);
}

TEST_F(TrainingTest, LabelsAndCostText) {
  GameState.TrainingJobs[3].Remaining = 17;
  ShowTrainingTime(ftSpion, 3);
  EXPECT_EQ(GetLabelText("gv0lspion"), "17");
  EXPECT_FALSE(IsControlVisible("gv0lspion"));
  EXPECT_EQ(TrainingLabel(ftReiter), "");
  EXPECT_EQ(TrainingLabel(ftPrinz), "");
  ShowTrainingCostText(ftGouverneur);
  EXPECT_EQ(GetStatusText(), "Gouverneur  14 Taler");
}

TEST_F(TrainingTest, ConstructionStages) {
  ASSERT_TRUE(PlaceBuilding(40, 40, 0, 1, btBauernhof));
  const struct {
    int32_t TimeLeft, Stage;
  } table[] = {{99, 5}, {87, 5}, {86, 4}, {73, 4}, {72, 3}, {57, 3},
               {56, 2}, {39, 2}, {38, 1}, {21, 1}, {20, 0}, {0, 0}};
  auto& b = Buildings[1];
  for (const auto& row : table) {
    // One more than the row's value, since the call takes off one before it derives stage and
    // condition. For the row 87, 88 becomes 87, which gives stage 5 and condition 1000 - 870 =
    // 130.
    b.ConstructionTimeLeft = row.TimeLeft + 1;
    GameState.StepCounter = 1;
    AdvanceConstruction();
    EXPECT_EQ(b.ConstructionTimeLeft, row.TimeLeft);
    EXPECT_EQ(b.ConstructionStage, row.Stage) << row.TimeLeft;
    EXPECT_EQ(b.Condition, 1000 - 10 * row.TimeLeft);
    EXPECT_EQ(GameState.StepCounter, 0);
  }
}

TEST_F(TrainingTest, ConstructionWaitsForTheSeasonDelay) {
  ASSERT_TRUE(PlaceBuilding(40, 40, 0, 1, btBauernhof));
  GameState.SeasonMoveDelay = 2;
  // A counter equal to the delay still waits; it has to exceed it, so 2 does nothing and 3 takes
  // the step.
  GameState.StepCounter = 2;
  AdvanceConstruction();
  EXPECT_EQ(Buildings[1].ConstructionTimeLeft, 100);
  EXPECT_EQ(GameState.StepCounter, 2);
  GameState.StepCounter = 3;
  AdvanceConstruction();
  EXPECT_EQ(Buildings[1].ConstructionTimeLeft, 99);
}

TEST_F(TrainingTest, FinishedBuildingsStartTheirWork) {
  fixture::SetSector(50, 50, 30, 30, 1);
  fixture::SetSector(70, 30, 30, 20, 2);
  ASSERT_TRUE(PlaceBuilding(40, 40, 0, 1, btMarkt));
  ASSERT_TRUE(PlaceBuilding(60, 60, 1, 1, btMarkt));
  GroundLayer.Cells[CellIndex(84, 40)] = 1780;
  ASSERT_TRUE(PlaceBuilding(80, 40, 2, 1, btFischerhuette));
  GameState.SelectedBuilding = 2;
  for (int i = 0; i < 100; ++i) {
    // A completed step resets the counter to 0, so it is set again for each of the 100 steps from
    // 100 down to 0.
    GameState.StepCounter = 1;
    AdvanceConstruction();
  }
  EXPECT_EQ(Buildings[1].ConstructionStage, 0);
  EXPECT_EQ(Buildings[1].Condition, 1000);
  // the local Markt trains its free Reiter; the remote one is its owner's machine's business
  EXPECT_EQ(GameState.LocalMarktSlot, 1);
  EXPECT_EQ(GameState.TrainingJobs[0].Owner, 0);
  EXPECT_EQ(GameState.TrainingJobs[0].PersonType, ftReiter);
  EXPECT_EQ(GameState.TrainingJobs[1].Owner, NoOwner);
  EXPECT_EQ(GameState.FishingWater[2].BoatFlag, 1);
  EXPECT_EQ(GetControlWidth("Zustandimage"), 100);
}

TEST_F(TrainingTest, FinishingTheShownBuildingRefreshesItsPage) {
  ASSERT_TRUE(PlaceBuilding(40, 40, 0, 1, btBauernhof));
  GameState.SelectedBuilding = 1;
  GameState.ClickedBuildingType = btBauernhof;
  SetNotebookPage("AABauObjPanel", 6);
  SetNotebookPage("AAGebaeudeNoteBook", 40);
  Buildings[1].ConstructionTimeLeft = 1;
  // The bar shows 33 while the record ends at 5, so the page is refreshed before the efficiency is
  // reset.
  Buildings[1].Efficiency = 33;
  GameState.StepCounter = 1;
  AdvanceConstruction();
  EXPECT_EQ(GetNotebookPage("AAGebaeudeNoteBook"), btBauernhof);
  EXPECT_EQ(GetLabelText("NameLabel"), " Bauernhof");
  EXPECT_EQ(GetControlWidth("EffiktivitaetImage"), 33);
  EXPECT_EQ(Buildings[1].Efficiency, 5);
}

}  // namespace

/*
 * Tests claiming, releasing and counting slots in the fixed tables of buildings, figures, training
 * jobs and trade offers. Claims and releases keep the players' counts in step with the owners
 * stored in the tables; SlotCountsConsistent tells whether the two agree, and RecountSlots brings
 * the counts back in line. The tables are globals, so the fixture empties them before its tests.
 */
#include "world/Slots.h"

#include <gtest/gtest.h>

namespace {

class SlotsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Owner 0 is a player, so a cleared record becomes a free slot by setting NoOwner.
    for (auto& b : Buildings) b = TBauSpritesInfoIndex{}, b.Owner = NoOwner;
    for (auto& f : Figures) f = TFigureRecord{}, f.Owner = NoOwner;
    for (auto& p : Players) p = TPlayerRecord{};
    for (auto& j : GameState.TrainingJobs) j = TTrainingJob{}, j.Owner = NoOwner;
  }
};

}  // namespace

TEST_F(SlotsTest, LowestFreeSlotIsReusedAndSlotZeroNeverTaken) {
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(ClaimBuildingSlot(1, btBauernhof), i);
  EXPECT_EQ(Players[1].BuildingCounts[btBauernhof], 10);
  ReleaseBuildingSlot(7);
  EXPECT_EQ(Players[1].BuildingCounts[btBauernhof], 9);
  EXPECT_EQ(ClaimBuildingSlot(2, btMarkt), 7);
  EXPECT_EQ(Buildings[0].Owner, NoOwner);
  EXPECT_TRUE(SlotCountsConsistent());
}

TEST_F(SlotsTest, FullTablesReportFailureAndChangeNothing) {
  // Slot 0 is never given out and stands for failure, so 512 building slots hold 511 buildings and
  // 401 figure slots hold 400 figures.
  for (int s = 1; s < BuildingSlots; ++s) ASSERT_NE(ClaimBuildingSlot(0, btHaupthaus), 0);
  EXPECT_EQ(ClaimBuildingSlot(0, btHaupthaus), 0);
  EXPECT_EQ(Players[0].BuildingCounts[btHaupthaus], 511);

  for (int f = 1; f < FigureSlots; ++f) ASSERT_NE(ClaimFigureSlot(3, ftBauer), 0);
  EXPECT_EQ(ClaimFigureSlot(3, ftBauer), 0);
  EXPECT_EQ(Players[3].FigureCounts[ftBauer], 400);

  for (auto& j : GameState.TrainingJobs) j.Owner = 0;
  // Here -1 means none, unlike the claims, which report 0.
  EXPECT_EQ(FindFreeTrainingJob(), -1);
  GameState.TrainingJobs[500].Owner = NoOwner;
  EXPECT_EQ(FindFreeTrainingJob(), 500);
  EXPECT_TRUE(SlotCountsConsistent());
}

TEST_F(SlotsTest, InvalidRequestsAndFreeSlotsAreNoOps) {
  // The arguments sit just outside the ranges: players are 0..3, building types 0..39 and figure
  // types 0..28.
  EXPECT_EQ(ClaimBuildingSlot(4, btMarkt), 0);
  EXPECT_EQ(ClaimBuildingSlot(0, 40), 0);
  EXPECT_EQ(ClaimFigureSlot(-1, ftBauer), 0);
  EXPECT_EQ(ClaimFigureSlot(0, 29), 0);
  ReleaseBuildingSlot(0);
  ReleaseBuildingSlot(512);
  ReleaseBuildingSlot(3);  // free already: the count must not go negative
  ReleaseFigureSlot(401);
  ReleaseFigureSlot(1);
  for (const auto& p : Players) {
    for (int32_t c : p.BuildingCounts) EXPECT_EQ(c, 0);
    for (int32_t c : p.FigureCounts) EXPECT_EQ(c, 0);
  }
}

TEST_F(SlotsTest, RecountRepairsCountsOfSlotsTakenBehindTheRules) {
  Figures[4].Owner = 2;
  Figures[4].Type = ftWolf;
  Figures[9].Owner = 7;  // corrupt owner: counted for nobody
  EXPECT_FALSE(SlotCountsConsistent());
  // The owner 7 in slot 9 does not make the later check fail, since it adds to no player's count.
  RecountSlots();
  EXPECT_EQ(Players[2].FigureCounts[ftWolf], 1);
  EXPECT_TRUE(SlotCountsConsistent());
}

TEST(OfferBoard, ClearingWritesFiveWordsAndFreeMeansSeller255) {
  TOfferEntry board[OfferSlots];
  for (auto& e : board) e = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(FindFreeOffer(board), -1);
  ClearOfferBoard(board);
  for (const auto& e : board) {
    EXPECT_EQ(e.Seller, 255);
    EXPECT_EQ(e.Good, 255);
    EXPECT_EQ(e.Quantity, 0);
    EXPECT_EQ(e.UnitPrice, 0);
    EXPECT_EQ(e.DayTicks, 0);
    EXPECT_EQ(e.Spare, 6);
  }
  // Seller 0 is a real player, so this entry is taken.
  board[0] = {0, 3, 10, 10, 0, 0};
  board[1] = {255, 3, 10, 10, 7, 0};  // seller 255: free whatever else it holds
  EXPECT_EQ(FindFreeOffer(board), 1);
}

/*
 * Creates and removes figures and checks that the figure record, the map cell, the owner's count
 * and the route stay in step. Slots start at 1, so CreateFigure can answer 0 for failure. A slot
 * counts as free when its owner is NoOwner, and it may be taken again at once.
 */
#include "world/Figures.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"

namespace {

class FiguresTest : public fixture::WorldTest {};

TEST_F(FiguresTest, CreateTakesTheLowestSlotWithStartValues) {
  EXPECT_EQ(CreateFigure(10, 12, 2, ftHolzfaeller), 1);
  const auto& f = Figures[1];
  EXPECT_EQ(f.Owner, 2);
  EXPECT_EQ(f.Type, ftHolzfaeller);
  EXPECT_EQ(f.HitPoints, 999);
  EXPECT_EQ(GameState.FigureMaxHitPoints[1], 999);
  EXPECT_EQ(f.Direction, 5);
  EXPECT_EQ(f.Flag, 1);
  EXPECT_EQ(f.X, 10);
  // A new figure has its own tile as its target, so it starts without anywhere to go.
  EXPECT_EQ(f.TargetY, 12);
  EXPECT_EQ(GetMapFigure(10, 12), 1);
  EXPECT_EQ(Players[2].FigureCounts[ftHolzfaeller], 1);
}

TEST_F(FiguresTest, InvalidOrImpossibleCreationsGiveZeroAndChangeNothing) {
  ASSERT_EQ(CreateFigure(10, 12, 0, ftBauer), 1);
  // A refused creation must leave no trace, so the whole world is compared and not just the figure
  // table.
  const auto before = fixture::Snapshot();
  EXPECT_EQ(CreateFigure(10, 12, 1, ftBauer), 0);   // tile taken
  EXPECT_EQ(CreateFigure(11, 12, 4, ftBauer), 0);   // no such player
  EXPECT_EQ(CreateFigure(11, 12, 0, 29), 0);        // no such type
  EXPECT_EQ(CreateFigure(224, 12, 0, ftBauer), 0);  // outside the map
  EXPECT_EQ(CreateFigure(-1, 12, 0, ftBauer), 0);
  EXPECT_TRUE(fixture::Snapshot() == before);
}

TEST_F(FiguresTest, FullTableGivesZero) {
  // Setting the owner alone is enough to make a slot count as taken.
  for (int32_t f = 1; f < FigureSlots; ++f) Figures[f].Owner = 1;
  EXPECT_EQ(CreateFigure(10, 12, 0, ftBauer), 0);
  EXPECT_EQ(GetMapFigure(10, 12), 0);
}

TEST_F(FiguresTest, RemovedSlotIsReusedWithoutItsOldOrders) {
  ASSERT_EQ(CreateFigure(10, 12, 0, ftEroberer), 1);
  auto& f = Figures[1];
  f.FightingFlag = f.WorkingFlag = f.HeadingForBuildingFlag = f.HeadingForFigureFlag = 1;
  f.TargetFigure = 9;
  f.OrderX = 4;
  GameState.FigureRoute[1].X[0] = 30;
  // Index 0 stands for a route under way. If it survived, the next figure in this slot would
  // follow the old route.
  GameState.FigureRoute[1].WalkIndex = 0;
  RemoveFigure(1);
  EXPECT_EQ(f.Owner, NoOwner);
  EXPECT_EQ(f.FightingFlag, 0);
  EXPECT_EQ(GameState.FigureMaxHitPoints[1], 0);
  EXPECT_EQ(GetMapFigure(10, 12), 0);
  EXPECT_EQ(Players[0].FigureCounts[ftEroberer], 0);

  f.FightingFlag = 1;  // whatever a free slot may carry
  ASSERT_EQ(CreateFigure(20, 20, 1, ftBauer), 1);
  EXPECT_EQ(f.FightingFlag, 0);
  EXPECT_EQ(f.WorkingFlag, 0);
  EXPECT_EQ(f.TargetFigure, 0);
  EXPECT_EQ(f.OrderX, 0);
  EXPECT_EQ(GameState.FigureRoute[1].X[0], 0);
  EXPECT_EQ(GameState.FigureRoute[1].WalkIndex, RouteFinished);
}

TEST_F(FiguresTest, RemoveLeavesAnotherFiguresCellAndOtherMoves) {
  ASSERT_EQ(CreateFigure(10, 12, 0, ftBauer), 1);
  // The removed figure may clear the cell only while the cell still holds its own number, here 1.
  SetMapFigure(10, 12, 7);  // another figure has stepped onto the tile
  GameState.MovingBuilding = 1;
  RemoveFigure(1);
  EXPECT_EQ(GetMapFigure(10, 12), 7);
  EXPECT_EQ(GameState.MovingBuilding, 1);  // an unselected figure does not end the move

  ASSERT_EQ(CreateFigure(30, 30, 0, ftBauer), 1);
  // Removing a selected figure ends the pending move, in contrast to the unselected one above.
  Figures[1].Selected = 1;
  RemoveFigure(1);
  EXPECT_EQ(GameState.MovingBuilding, 0);
  // A second removal and slots outside the table must not lower the count again, so it stays at 0.
  RemoveFigure(1);  // free: nothing
  RemoveFigure(0);
  RemoveFigure(401);
  EXPECT_EQ(Players[0].FigureCounts[ftBauer], 0);
}

}  // namespace

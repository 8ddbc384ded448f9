/*
 * Gives figures orders to walk to a building or to another figure, then checks the flags and
 * targets in the figure's record, its route and the music that the order asks for. CreateFigure
 * fills slots from 1 upwards, so the tests address figures by the order in which they were made.
 * Orders of the local player also use up OrderMusicCounter, which carries over from one order to
 * the next. The fixture replaces the music hook with a recorder.
 */
#include "world/FigureOrders.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "fixtures/WorldFixture.h"
#include "world/Figures.h"
#include "world/Placement.h"
#include "world/SoundOutcalls.h"

namespace {

// Holds track and request of each hooked call, in order. It lives outside the fixture, so SetUp
// has to empty it.
std::vector<std::pair<int32_t, int32_t>> MusicRequests;

class FigureOrdersTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    MusicRequests.clear();
    SoundOutcalls.RequestMusicTrack = [](int32_t track, int32_t request) { MusicRequests.push_back({track, request}); };
  }
};

TEST_F(FigureOrdersTest, APersonIsSentToTheBuildingOnTheTile) {
  ASSERT_TRUE(PlaceBuilding(20, 20, 1, 0, btBauernhof));  // covers (20..22, 18..20)
  ASSERT_EQ(CreateFigure(10, 20, 0, ftBauer), 1);
  // Raises the flags of earlier activities, so the checks below prove that the new order clears
  // them.
  Figures[1].WorkingFlag = Figures[1].FightingFlag = Figures[1].HeadingForFigureFlag = 1;
  SetFigureTargetBuilding(1, 21, 19);
  const auto& fig = Figures[1];
  // The route won, so the target tile reads (0, 0): arrival is the route's end.
  EXPECT_EQ(fig.TargetX, 0);
  EXPECT_EQ(fig.TargetY, 0);
  EXPECT_EQ(fig.HeadingForBuildingFlag, 1);
  EXPECT_EQ(fig.HeadingForFigureFlag, 0);
  EXPECT_EQ(fig.WorkingFlag, 0);
  EXPECT_EQ(fig.FightingFlag, 0);
  EXPECT_EQ(fig.TargetBuilding, 1);
  EXPECT_EQ(GameState.FigureRoute[1].X[0], 11);  // the route starts towards the building
}

TEST_F(FigureOrdersTest, OrdersLeaveBoatsAnimalsAndReiterAsTheyAre) {
  // figure type, target figure type, whether the figure-order fields change
  const struct {
    int32_t Type, TargetType;
    bool BuildingOrderTaken, FigureOrderTaken;
  } table[] = {
      {ftBauer, ftBauer, true, true},   {ftPrinz, ftBauer, true, true},         {ftReiter, ftBauer, true, false},
      {ftBauer, ftReiter, true, false}, {ftFischerboot, ftBauer, false, false}, {ftWolf, ftBauer, false, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.Type << " against " << row.TargetType);
    fixture::ResetWorld();
    ASSERT_EQ(CreateFigure(10, 10, 0, row.Type), 1);
    ASSERT_EQ(CreateFigure(30, 10, 1, row.TargetType), 2);
    // No building stands on (40, 40). A figure that takes orders still sets its heading flag, with
    // NoBuilding as the target.
    SetFigureTargetBuilding(1, 40, 40);
    EXPECT_EQ(Figures[1].HeadingForBuildingFlag == 1 && Figures[1].TargetBuilding == NoBuilding,
              row.BuildingOrderTaken);
    // Cleared by hand, so the figure order starts without the building order before it.
    Figures[1].HeadingForBuildingFlag = 0;
    SetFigureTargetFigure(1, 30, 10);
    const auto& fig = Figures[1];
    EXPECT_EQ(fig.HeadingForFigureFlag == 1 && fig.TargetFigure == 2 && fig.OrderX == 30 && fig.OrderY == 10,
              row.FigureOrderTaken);
  }
}

TEST_F(FigureOrdersTest, OrdersOffTheMapOrForAFreeSlotChangeNothing) {
  ASSERT_EQ(CreateFigure(10, 10, 0, ftBauer), 1);
  OrderMusicCounter = 5;
  // Column -1 and row 224 lie just outside the map. Slot 2 is free, slot 0 is not given to
  // figures, and FigureSlots is one past the end.
  for (const auto& [figure, x, y] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{
           {1, -1, 5}, {1, 5, 224}, {2, 12, 12}, {0, 12, 12}, {FigureSlots, 12, 12}}) {
    SetFigureTargetBuilding(figure, x, y);
    SetFigureTargetFigure(figure, x, y);
  }
  EXPECT_EQ(Figures[1].HeadingForBuildingFlag + Figures[1].HeadingForFigureFlag, 0);
  EXPECT_EQ(OrderMusicCounter, 5);
  EXPECT_TRUE(MusicRequests.empty());
}

TEST_F(FigureOrdersTest, TheLocalPlayersOrdersSpendTheMusicCounter) {
  ASSERT_EQ(CreateFigure(10, 10, 0, ftBauer), 1);
  ASSERT_EQ(CreateFigure(12, 10, 1, ftBauer), 2);
  ASSERT_EQ(CreateFigure(14, 10, 0, ftReiter), 3);
  OrderMusicCounter = 0;
  SetFigureTargetBuilding(1, 20, 20);
  EXPECT_TRUE(MusicRequests.empty());

  OrderMusicCounter = 40;
  SetFigureTargetBuilding(2, 20, 20);  // another player's figure
  EXPECT_EQ(OrderMusicCounter, 40);
  const uint64_t presentation = PresentationRandom.State();
  // Thirty orders take the counter from 40 to 10, one for each order.
  for (int32_t i = 0; i < 30; ++i) SetFigureTargetBuilding(3, 20, 20);
  EXPECT_EQ(OrderMusicCounter, 10);
  // A Reiter's order always asks for the quiet track.
  EXPECT_EQ(MusicRequests, (std::vector<std::pair<int32_t, int32_t>>(30, {13, 5})));
  // The Reiter's requests are all alike, yet the state has moved: orders draw from the
  // presentation generator even here.
  EXPECT_NE(PresentationRandom.State(), presentation);

  MusicRequests.clear();
  for (int32_t i = 0; i < 9; ++i) SetFigureTargetBuilding(1, 20, 20);
  ASSERT_EQ(MusicRequests.size(), 9u);
  // Counts the requests for track 14. A Bauer's order picks between two tracks at random, so nine
  // orders must contain both.
  int32_t lively = 0;
  for (const auto& request : MusicRequests) {
    EXPECT_TRUE(request == std::make_pair(14, 1) || request == std::make_pair(13, 5));
    lively += request.first == 14;
  }
  EXPECT_GT(lively, 0);
  EXPECT_LT(lively, 9);
  // Nine building orders have left the counter at 1, and this one takes the last.
  SetFigureTargetFigure(1, 12, 10);  // spends without music
  EXPECT_EQ(OrderMusicCounter, 0);
  EXPECT_EQ(MusicRequests.size(), 9u);
}

}  // namespace

// The ambient sounds: which counter a value feeds, and which sounds the counters,
// the weather and the cannon pair start, as the sound unit's sink records them.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/WorldFixture.h"
#include "graphics/FrameRandom.h"
#include "shell/AmbientSounds.h"
#include "shell/ShellState.h"
#include "world/MapLayers.h"

namespace {

// A sound that was started: which of the sink's two functions took it, and its id. A refused sound
// leaves no entry.
struct TPlayed {
  bool Channel1;
  uint32_t Id;
};
std::vector<TPlayed> Played;
// False makes both sink functions refuse, as busy channels would.
bool ChannelFree = true;

class AmbientSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::ResetWorld();
    ResetAmbientCounters();
    // The countdowns and the cannon loop's state outlive a frame, so without this a test would
    // inherit them from the one before.
    AmbientMemory = TAmbientMemory{};
    Played.clear();
    ChannelFree = true;
    Weather = 0;
    QuitGame = 0;
    // The first function stands for channel 1, the second for the effect channels. Their return
    // value tells PlayAmbientSounds whether the sound started.
    AmbientSoundSink = {[](uint32_t id) { return Record(true, id); }, [](uint32_t id) { return Record(false, id); }};
    // A fixed seed makes the picked sounds and countdowns the same in every run.
    FrameRandom.Seed(5);
  }
  void TearDown() override {
    // The sink is global, so the sound unit's own goes back before other tests run.
    AmbientSoundSink = SoundUnitSink();
    Weather = 0;
  }
  static bool Record(bool channel1, uint32_t id) {
    if (!ChannelFree) return false;
    Played.push_back({channel1, id});
    return true;
  }
  // The sounds of `frames` frames, each counting `value` `count` times.
  static std::vector<TPlayed> Frames(int32_t frames, int32_t value, int32_t count) {
    Played.clear();
    for (int32_t f = 0; f < frames; ++f) {
      // The counters hold one frame's view and start from zero each time. AmbientMemory is left
      // alone, so the countdowns run on from frame to frame and from one call of Frames to the
      // next.
      ResetAmbientCounters();
      for (int32_t i = 0; i < count; ++i) CountAmbientSource(value);
      PlayAmbientSounds();
    }
    return Played;
  }
};

struct TClass {
  int32_t Value;
  int32_t TAmbientCounters::*Counter;  // null: counted nowhere
};

TEST_F(AmbientSoundsTest, ValuesFallIntoTheirClasses) {
  using C = TAmbientCounters;
  // The rows test the edges: 40 and 131 both feed Count40, while 132 is already in the next class.
  // 255 goes back to Count132, and 65576 counts as 40 does.
  const TClass table[] = {
      {0, &C::Count0},     {39, &C::Count0},    {40, &C::Count40},         {131, &C::Count40},  {132, &C::Count132},
      {137, &C::Count132}, {138, &C::Count138}, {143, &C::Count138},       {144, &C::Count144}, {148, &C::Count148},
      {152, &C::Count152}, {156, &C::Count156}, {159, &C::Count156},       {160, &C::Count160}, {164, &C::Count164},
      {239, &C::Count164}, {240, &C::Count240}, {241, &C::Count241},       {242, &C::Count242}, {243, nullptr},
      {254, nullptr},      {255, &C::Count132}, {65536 + 40, &C::Count40},
  };
  for (const TClass& row : table) {
    SCOPED_TRACE(row.Value);
    ResetAmbientCounters();
    CountAmbientSource(row.Value);
    TAmbientCounters expected;
    if (row.Counter) expected.*row.Counter = 1;
    // The whole structure is compared, so a value that also raised a second counter would fail.
    EXPECT_EQ(std::memcmp(&AmbientCounters, &expected, sizeof expected), 0);
  }
}

TEST_F(AmbientSoundsTest, OnlyFreeCellsCountTheirTerrainAndZeroNever) {
  SetMapTerrain(3, 3, 150);
  CountVisibleCellTerrain(3, 3);
  // 150 lies between 148 and 151, the class of Count148. The count must then stay at 1 through
  // three more calls: with a figure on the cell, with a building, and with terrain 0.
  EXPECT_EQ(AmbientCounters.Count148, 1);
  SetMapFigure(3, 3, 5);
  CountVisibleCellTerrain(3, 3);
  SetMapFigure(3, 3, 0);
  SetMapBuilding(3, 3, 9);
  CountVisibleCellTerrain(3, 3);
  SetMapBuilding(3, 3, NoBuilding);
  // The cell is free again, so only the terrain value can keep it from counting.
  // CountAmbientSource itself does put a 0 into Count0.
  SetMapTerrain(3, 3, 0);
  CountVisibleCellTerrain(3, 3);
  EXPECT_EQ(AmbientCounters.Count148, 1);
  EXPECT_EQ(AmbientCounters.Count0, 0);
}

TEST_F(AmbientSoundsTest, ACountdownRunsOnlyAboveItsThresholdAndPlaysOnTheFirstFrame) {
  // The count has to exceed 30: thirty frames of exactly 30 leave the countdown untouched, while a
  // single frame of 31 plays at once.
  EXPECT_TRUE(Frames(30, 150, 30).empty());  // Count148 at its threshold: nothing runs
  EXPECT_EQ(AmbientMemory.Countdowns[5], 0);
  const std::vector<TPlayed> played = Frames(1, 150, 31);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_TRUE(played[0].Channel1);
  EXPECT_TRUE(played[0].Id == 45 || played[0].Id == 46);
  // A start draws the next pause, 200 to 249 frames. With 200 drawn, the following 199 frames are
  // silent and the 200th plays again.
  const int32_t countdown = AmbientMemory.Countdowns[5];
  EXPECT_GE(countdown, 200);
  EXPECT_LT(countdown, 250);
  EXPECT_TRUE(Frames(countdown - 1, 150, 31).empty());
  EXPECT_EQ(Frames(1, 150, 31).size(), 1u);
}

TEST_F(AmbientSoundsTest, WhatIsInViewChoosesTheSound) {
  struct TView {
    int32_t Value, Count;
    std::vector<uint32_t> Ids;
  };
  // Each row gives a value, how often one frame counts it, and the ids it may start: 100 counted
  // 101 times has to bring 20 or 21.
  const TView views[] = {
      {100, 101, {20, 21}},    {200, 16, {42, 43, 44}}, {157, 31, {22, 23, 24}},     {133, 31, {29, 30}},
      {145, 31, {25, 26, 27}}, {140, 21, {45, 46}},     {10, 1, {2, 3, 4, 5, 6, 7}}, {240, 1, {9}}};
  for (const TView& v : views) {
    SCOPED_TRACE(v.Value);
    // Run again for each view, as the countdown started by the view before could otherwise keep
    // this one silent.
    SetUp();
    const std::vector<TPlayed> played = Frames(1, v.Value, v.Count);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(std::find(v.Ids.begin(), v.Ids.end(), played[0].Id), v.Ids.end()) << played[0].Id;
  }
}

// The sounds come with the frames, as many as the machine draws: the streams the
// step draws from stay where they are.
TEST_F(AmbientSoundsTest, TheFramesDrawFromTheFrameStreamAlone) {
  const uint64_t world = WorldRandom.State(), presentation = PresentationRandom.State(), frame = FrameRandom.State();
  ASSERT_EQ(Frames(1, 100, 101).size(), 1u);
  EXPECT_EQ(WorldRandom.State(), world);
  EXPECT_EQ(PresentationRandom.State(), presentation);
  // This stream has to have moved, or the unchanged ones would prove nothing: picking the sound
  // and its pause takes draws.
  EXPECT_NE(FrameRandom.State(), frame);
}

TEST_F(AmbientSoundsTest, TheCannonPairTogglesOnlyWhenItsSoundStarts) {
  ChannelFree = false;
  // 241 asks for sound 0, which turns the loop on, and 242 for sound 1, which turns it off. A
  // refused sound leaves LoopOn as it was, so a later frame can try again; otherwise the state
  // would run ahead of what is heard.
  Frames(1, 241, 1);
  EXPECT_FALSE(AmbientMemory.LoopOn);
  ChannelFree = true;
  ASSERT_EQ(Frames(1, 241, 1).size(), 1u);
  EXPECT_EQ(Played[0].Id, 0u);
  EXPECT_TRUE(AmbientMemory.LoopOn);
  EXPECT_TRUE(Frames(1, 241, 1).empty());  // already on
  // While on, the birds and the fire wait.
  EXPECT_TRUE(Frames(1, 10, 1).empty());
  ChannelFree = false;
  Frames(1, 242, 1);
  EXPECT_TRUE(AmbientMemory.LoopOn);
  ChannelFree = true;
  ASSERT_EQ(Frames(1, 242, 1).size(), 1u);
  EXPECT_EQ(Played[0].Id, 1u);
  EXPECT_FALSE(AmbientMemory.LoopOn);
}

TEST_F(AmbientSoundsTest, RainPlaysAboutEveryFifthFrameAndWinterOncePerMonthChange) {
  Weather = 2;
  // 243 feeds no counter, so what is heard comes from the weather alone. One frame in five makes
  // about 200 of 1000, and the limits leave room for chance.
  const std::vector<TPlayed> rain = Frames(1000, 243, 1);
  EXPECT_GT(rain.size(), 150u);
  EXPECT_LT(rain.size(), 250u);
  for (const TPlayed& p : rain) EXPECT_TRUE(p.Channel1 && p.Id >= 14 && p.Id <= 17);

  Weather = 1;
  int32_t winter = 0;
  for (int32_t change = 0; change < 60; ++change) {
    // The month switches between 11 and 0 every 20 frames, so 60 rounds allow 60 sounds at most,
    // however many frames pass within a month.
    GameState.Month = change % 2 == 0 ? 11 : 0;
    winter += static_cast<int32_t>(Frames(20, 243, 1).size());
  }
  EXPECT_GT(winter, 5);
  EXPECT_LE(winter, 60);  // at most one each month change
  GameState.Month = 5;
  // The frame that meets the new month is left unchecked; the 500 after it must be silent.
  Frames(1, 243, 1);
  EXPECT_TRUE(Frames(500, 243, 1).empty());  // month 5 has no winter sound
}

TEST_F(AmbientSoundsTest, NothingWhileTheGameQuits) {
  QuitGame = 1;
  // Rain and value 10 would both bring sounds within these frames if the game were not quitting.
  Weather = 2;
  EXPECT_TRUE(Frames(50, 10, 5).empty());
  QuitGame = 0;
}

}  // namespace

// A fight in view rings one of the alarm bells, a tree being felled sounds the
// axe, each on the effect channels and then only after its own long countdown.
TEST_F(AmbientSoundsTest, AFightRingsTheAlarmAndAFelledTreeTheAxe) {
  struct TRow {
    int32_t TAmbientCounters::*Counter;
    uint32_t Lowest, Highest;
    // The pause after a sound, in frames: at least Countdown, with up to Spread more drawn on top.
    int32_t Countdown, Spread;
  };
  const TRow rows[] = {{&TAmbientCounters::CountExtraB, 10, 13, 800, 50},
                       {&TAmbientCounters::CountExtraC, 61, 61, 160, 50}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Lowest);
    SetUp();
    std::vector<uint32_t> heard;
    // Long enough for a second sound and too short for a third. For the axe that is 160 + 50 + 1 =
    // 211 frames: one sound at frame 0, one from frame 160 on, and a third not before frame 320.
    for (int32_t frame = 0; frame < row.Countdown + row.Spread + 1; ++frame) {
      Played.clear();
      ResetAmbientCounters();
      // Set directly, because none of the values in the class table feeds these two counters.
      AmbientCounters.*row.Counter = 1;
      PlayAmbientSounds();
      for (const TPlayed& p : Played) {
        EXPECT_FALSE(p.Channel1);
        heard.push_back(p.Id);
      }
    }
    ASSERT_EQ(heard.size(), 2u);  // the first frame, and once more after the countdown
    for (uint32_t id : heard) {
      EXPECT_GE(id, row.Lowest);
      EXPECT_LE(id, row.Highest);
    }
  }
}

// Headless runs repeat: the same start gives the same world, a saved and loaded
// game continues as the unbroken one, and a fixed run's fingerprint is pinned so
// that any unintended change of the rules shows.
#include "tools/HeadlessRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "fixtures/MapFixture.h"
#include "simulation/Production.h"
#include "simulation/SavedGame.h"
#include "tools/SampleMaps.h"
#include "world/GameFlags.h"
#include "world/WorldData.h"

namespace {

class HeadlessRunTest : public testing::Test {
 protected:
  void SetUp() override {
    home_.WriteMap("World3", *GenerateSampleMap(3));
    std::filesystem::create_directories(home_.Path() + "/GAMES");
  }

  static THeadlessStart Start(int32_t speed) {
    THeadlessStart start;
    start.Scenario = 3;
    start.Seed = 7;
    start.GameSpeed = speed;
    start.WanderEvery = 16;
    return start;
  }

  static uint64_t Run(const THeadlessStart& start, int32_t steps) {
    std::string error;
    EXPECT_TRUE(StartHeadlessGame(start, &error)) << error;
    for (int32_t i = 0; i < steps; ++i) RunHeadlessStep();
    return LiveWorldHash();
  }

  TTempHome home_;
};

// The fingerprint of 5,000 steps of scenario 3 with seed 7 (the computer playing
// seats 1..3, with their boats): a change here means
// the rules, the order of the draws or the records changed (the image also holds the
// month's trend arrows). Mean it, then pin the new value.
TEST_F(HeadlessRunTest, GoldenHashOfFiveThousandSteps) {
  const uint64_t hash = Run(Start(5), 5000);
  EXPECT_EQ(hash, 0x8c7e119f02003905ULL) << std::hex << hash;
  // The sample scenario is neither lost nor won by then.
  EXPECT_EQ(GameResult, 0) << "reason " << GameState.LoseReason << ", goal " << GameState.GoalReached;
}

// A second fingerprint, of a whole year: 6,400 steps of scenario 3 from its start
// in March to the March after, through every month, for every month has rules of
// its own (the season's factor of the fields above all, the weather, the ground).
// The computer plays every seat, this machine's too: the production pass works
// the local player's buildings, and so its farms grow by the season.
TEST_F(HeadlessRunTest, GoldenHashOfAWholeYear) {
  THeadlessStart start = Start(5);
  start.ComputerSeats = 0b1111;
  std::string error;
  ASSERT_TRUE(StartHeadlessGame(start, &error)) << error;
  const int32_t firstYear = GameState.Year;
  std::set<int32_t> months;
  for (int32_t i = 0; i < 6400; ++i) {
    RunHeadlessStep();
    months.insert(GameState.Month);
  }
  EXPECT_EQ(months.size(), 12u);
  EXPECT_EQ(GameState.Year, firstYear + 1);
  const uint64_t hash = LiveWorldHash();
  EXPECT_EQ(hash, 0x046203d592181685ULL) << std::hex << hash;
  EXPECT_EQ(GameResult, 0) << "reason " << GameState.LoseReason << ", goal " << GameState.GoalReached;
}

// A new game's first production pass comes before its start buildings stand: it
// clears the map's negative stocks and cuts those above 500 to the storage.
TEST_F(HeadlessRunTest, ANewGameBeginsWithAProductionPass) {
  const auto map = GenerateSampleMap(3);
  map->Stocks[0][gKorn] = 900;
  map->Stocks[0][gHolz] = -20;
  home_.WriteMap("World3", *map);
  std::string error;
  ASSERT_TRUE(StartHeadlessGame(Start(5), &error)) << error;
  EXPECT_EQ(Players[0].Stocks[gKorn], FreeStockLimit);
  EXPECT_EQ(Players[0].Stocks[gHolz], 0);
}

TEST_F(HeadlessRunTest, ASavedGameContinuesAsTheUnbrokenOne) {
  for (int32_t speed : {5, 3, 0}) {
    SCOPED_TRACE(speed);
    const uint64_t unbroken = Run(Start(speed), 2 * 1001);
    EXPECT_EQ(Run(Start(speed), 2 * 1001), unbroken);  // the same inputs, the same world

    Run(Start(speed), 1001);
    std::string error;
    const std::string path = home_.Path() + "/GAMES/SAVED5";
    ASSERT_TRUE(SaveGameFile(path, &error)) << error;
    THeadlessStart load = Start(speed);
    load.Scenario = -1;
    load.SavedGame = path;
    load.Seed = 99;  // the side file's streams win over a fresh seed
    EXPECT_EQ(Run(load, 1001), unbroken);
  }
}

#ifdef ZAVSIM_PATH
std::string RunZavsim(const std::string& args, int* status) {
  std::string output;
  const std::string command = std::string(ZAVSIM_PATH) + " " + args + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) output += buffer.data();
  *status = ::pclose(pipe.release());
  return output;
}

TEST_F(HeadlessRunTest, ZavsimPrintsTheHashesOfItsSteps) {
  int status = 0;
  const std::string out = RunZavsim("--scenario 3 --seed 7 --steps 40 --every 20 --wander 16", &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(out.size(), std::string("step 20 0123456789abcdef\nstep 40 0123456789abcdef\n0123456789abcdef\n").size())
      << out;
  EXPECT_EQ(out.substr(out.size() - 17), out.substr(out.size() - 34, 17));  // the last line is the hash of step 40
  EXPECT_EQ(RunZavsim("--scenario 3 --seed 7 --steps 40 --every 20 --wander 16", &status), out);
  EXPECT_NE(RunZavsim("--help", &status).find("--scenario N"), std::string::npos);
  EXPECT_EQ(status, 0);
  for (const char* bad : {"--seed 7 --steps 5", "--scenario 3 --steps 5", "--scenario 3 --seed x --steps 5",
                          "--scenario 3 --load a --seed 1 --steps 1", "--scenario 3 --seed 1 --steps 1 --bogus 2"}) {
    RunZavsim(bad, &status);
    EXPECT_NE(status, 0) << bad;
  }
  RunZavsim("--scenario 17 --seed 1 --steps 1", &status);  // no such map in this home
  EXPECT_NE(status, 0);
}
#endif

}  // namespace

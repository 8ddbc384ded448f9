// A game saved at step N, loaded and run N more steps ends exactly as the game run
// 2N steps without a break, whatever N: the advisor's quiet start, the computer's
// first attack, the boats' rhythm, the game's result and every stream continue
// where they stood.
// And the world does not notice how fast the machine runs it. The runs are zavsim
// processes side by side, so that the table costs the time of its longest row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/MapFixture.h"
#include "tools/SampleMaps.h"

#ifdef ZAVSIM_PATH

namespace {

struct TOutput {
  int Status = -1;
  std::string Text;
};

TOutput Zavsim(const std::string& args) {
  TOutput out;
  const std::string command = std::string(ZAVSIM_PATH) + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) out.Text += buffer.data();
  out.Status = ::pclose(pipe.release());
  return out;
}

// "step <n> <hash>" lines by step; the last line (the final hash) under -1.
std::map<int32_t, std::string> Hashes(const std::string& text) {
  std::map<int32_t, std::string> hashes;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    int step = 0;
    char hash[17] = {};
    if (std::sscanf(line.c_str(), "step %d %16s", &step, hash) == 2)
      hashes[step] = hash;
    else if (line.size() == 16)
      hashes[-1] = line;
  }
  return hashes;
}

struct TGame {
  int32_t Scenario;
  uint32_t Computers;
  int32_t Difficulty = 2;
};

std::string GameArgs(const TGame& game) {
  return "--seed 7 --wander 16 --computers " + std::to_string(game.Computers);
}

// The computer's level is no part of a saved game: a continuation names it again.
std::string LevelArgs(const TGame& game) { return " --difficulty " + std::to_string(game.Difficulty); }

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Continuation : public testing::Test {
 protected:
  void SetUp() override {
    // Scenarios 3 and 19 do not end within their tables; 20, with the computer on
    // every seat, is won within the first hundreds of steps and zavsim steps on past it.
    for (int32_t scenario : {3, 19, 20}) home_.WriteMap("World" + std::to_string(scenario), *GenerateSampleMap(scenario));
    std::filesystem::create_directories(home_.Path() + "/GAMES");
  }

  // Every row of the table at once: the unbroken run prints its hash at each 2N,
  // each row saves at N and continues the loaded game for N steps.
  void ExpectContinuations(const TGame& game, const std::vector<int32_t>& saves) {
    const int32_t longest = *std::max_element(saves.begin(), saves.end());
    const std::string scenario = "--scenario " + std::to_string(game.Scenario) + " " + GameArgs(game);
    auto unbroken = std::async(std::launch::async, [&] {
      return Zavsim(scenario + " --steps " + std::to_string(2 * longest) + " --every 100");
    });
    std::vector<std::future<TOutput>> rows;
    for (int32_t n : saves) {
      const std::string slot =
          home_.Path() + "/GAMES/S" + std::to_string(game.Scenario) + "N" + std::to_string(n);
      rows.push_back(std::async(std::launch::async, [=] {
        const TOutput saved = Zavsim(scenario + " --steps " + std::to_string(n) + " --save " + slot);
        if (saved.Status != 0) return saved;
        // A fresh seed: the side file's streams must win over it.
        return Zavsim("--load " + slot + " --seed 99 --wander 16 --steps " + std::to_string(n));
      }));
    }
    const TOutput whole = unbroken.get();
    ASSERT_EQ(whole.Status, 0) << whole.Text;
    const auto expected = Hashes(whole.Text);
    for (size_t i = 0; i < saves.size(); ++i) {
      const int32_t n = saves[i];
      const TOutput continued = rows[i].get();
      ASSERT_EQ(continued.Status, 0) << "N " << n << ": " << continued.Text;
      // The loaded game took its side file without a word.
      EXPECT_EQ(continued.Text.find("Zufallsdatei"), std::string::npos) << continued.Text;
      ASSERT_TRUE(expected.contains(2 * n)) << n;
      EXPECT_EQ(Hashes(continued.Text)[-1], expected.at(2 * n))
          << "scenario " << game.Scenario << ", saved at " << n << ", loaded and run " << n;
    }
  }

  struct TSave {
    TGame Game;
    int32_t Step;
    int32_t Result;  // of the game when saved: 0 running, 1 won
  };

  // Each game saved at its step, loaded and run `steps` further, leaves the same
  // image and side file as the game run that much longer without a break: the same
  // world, streams, counters and result. All rows at once.
  void ExpectTheSameFilesAfterContinuing(const std::vector<TSave>& saves, int32_t steps) {
    std::vector<std::future<std::string>> rows;
    for (const TSave& save : saves) {
      const TGame& game = save.Game;
      const int32_t n = save.Step;
      const std::string args =
          "--scenario " + std::to_string(game.Scenario) + " " + GameArgs(game) + LevelArgs(game) + " --players 4";
      const std::string slot = home_.Path() + "/GAMES/L" + std::to_string(game.Difficulty) + "N" + std::to_string(n);
      const std::string load = "--load " + slot + " --seed 99 --wander 16" + LevelArgs(game);
      rows.push_back(std::async(std::launch::async, [=] {
        auto unbroken = std::async(std::launch::async, [&] {
          return Zavsim(args + " --steps " + std::to_string(n + steps) + " --save " + slot + "U");
        });
        const TOutput saved = Zavsim(args + " --steps " + std::to_string(n) + " --save " + slot);
        const TOutput continued = Zavsim(load + " --steps " + std::to_string(steps) + " --save " + slot + "C");
        const TOutput whole = unbroken.get();
        for (const TOutput* run : {&saved, &continued, &whole})
          if (run->Status != 0 || run->Text.find("Zufallsdatei") != std::string::npos) return run->Text;
        // The result comes before the scenario and the level, the side file's last
        // fields before its checksum.
        const std::string side = FileText(slot + ".rng");
        if (side.size() < 20 || side[side.size() - 20] != save.Result) return std::string("saved with another result");
        std::string differs;
        for (const char* ext : {".gam", ".rng"})
          if (FileText(slot + "U" + ext) != FileText(slot + "C" + ext)) differs += ext;
        return differs;
      }));
    }
    for (size_t i = 0; i < saves.size(); ++i)
      EXPECT_EQ(rows[i].get(), "") << "difficulty " << saves[i].Game.Difficulty << ", saved at " << saves[i].Step
                                   << ", loaded and run " << steps;
  }

  TTempHome home_;
};

// Before the advisor may speak (400), just after, and well before the computer's
// first attack (2,250).
TEST_F(Continuation, ALoadedGameContinuesAsTheUnbrokenOneEarlyInTheGame) {
  ExpectContinuations({3, 0b1110}, {200, 300, 400});
  ExpectContinuations({19, 0b1111}, {200, 300, 400});
}

// The computer on every seat wins scenario 20 for this machine early (at step 49 on
// level 3, 724 on level 1, 314 on level 2). Saved before and after that, the game
// goes on alike: an ended game runs no more end tests, so a loaded one must know it
// has ended.
constexpr TGame Level1{20, 0b1111, 1}, Level2{20, 0b1111, 2}, Level3{20, 0b1111, 3};

TEST_F(Continuation, ALoadedGameContinuesAsTheUnbrokenOneBeforeAndAfterItsEnd) {
  ExpectTheSameFilesAfterContinuing({{Level3, 1, 0}, {Level3, 100, 1}, {Level3, 300, 1}}, 200);
}

TEST_F(Continuation, ALoadedGameContinuesAsTheUnbrokenOneAfterItsEndAtTheLowerLevels) {
  ExpectTheSameFilesAfterContinuing({{Level1, 800, 1}, {Level2, 400, 1}}, 200);
}

class ContinuationLong : public Continuation {};

// Across the computer's first attack and beyond it, also with the computer
// playing this machine's seat.
TEST_F(ContinuationLong, ALoadedGameContinuesAsTheUnbrokenOne) {
  ExpectContinuations({3, 0b1110}, {1200, 2000, 3000});
  ExpectContinuations({19, 0b1111}, {1200, 2000, 3000});
}

// The same game on a fast machine and on one that takes a second for every step:
// the same world at every checkpoint (the step reads no clock).
void ExpectTheSameWorldAtTwoSpeeds(int32_t steps) {
  const std::string game = "--scenario 3 " + GameArgs({3, 0b1111}) + " --players 4 --steps " +
                           std::to_string(steps) + " --every " + std::to_string(steps / 12);
  auto fast = std::async(std::launch::async, [&] { return Zavsim(game); });
  const TOutput slow = Zavsim(game + " --clock-step 1000");
  const TOutput quick = fast.get();
  ASSERT_EQ(quick.Status, 0) << quick.Text;
  ASSERT_EQ(slow.Status, 0) << slow.Text;
  const auto expected = Hashes(quick.Text);
  EXPECT_EQ(expected.size(), 13u);  // 12 checkpoints and the end
  for (const auto& [step, hash] : Hashes(slow.Text)) EXPECT_EQ(hash, expected.at(step)) << "step " << step;
}

// Long enough for the fighting in view to begin, where the attack sounds come
// (a game of 6,750 steps parted when their variant followed the clock).
TEST_F(Continuation, TheWorldDoesNotDependOnTheMachinesSpeed) { ExpectTheSameWorldAtTwoSpeeds(7200); }

}  // namespace

#endif

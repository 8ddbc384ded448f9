// Saves killed at random moments: a process saves the same game on and on into one
// slot and is killed (SIGKILL) at a moment drawn at random, a few hundred times.
// Each time a load must find a whole pair, the old or the new one, and the game
// must go on exactly as it does from that save; the next saver meets the slot as
// the kill left it, so a save follows a killed save too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "simulation/GameTimerOutcalls.h"
#include "simulation/SavedGame.h"
#include "fixtures/PlayedGame.h"

namespace {

// The test script's run holds 100 kills; ZAV_SAVE_KILLS asks for more by hand.
int KillCount() {
  const char* asked = std::getenv("ZAV_SAVE_KILLS");
  const int n = asked ? std::atoi(asked) : 0;
  return n > 0 ? n : 100;
}
constexpr int Saves = 4;  // one saver's saves, each after StepsPerSave steps
constexpr int StepsPerSave = 2;
constexpr int StepsOn = 5;  // the game played on from a loaded save

// The verdicts of a load after a kill (a child's exit code).
enum : int { WholePair = 0, MixedPair = 1, UnknownImage = 2, NotLoaded = 3 };

// Runs `work` in a child process; its result is the child's exit code (-1 when it
// did not end by itself).
template <typename Work>
int InChild(Work work) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(work());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint64_t FileHash(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return HashSavedGameImage(bytes);
}

// The world's hash after the saved game at `path` is started and played on.
bool ContinuedHash(const std::string& path, uint64_t& hash) {
  if (!StartHeadlessGame(LoadOf(path), nullptr)) return false;
  for (int i = 0; i < StepsOn; ++i) RunHeadlessStep();
  hash = LiveWorldHash();
  return true;
}

class SavedGameKillLong : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(StartPlayedGame(home_, 200, &error)) << error;
    GameTimerOutcalls = UnboundGameTimerOutcalls();
  }

  std::string Games() const { return home_.Path() + "/GAMES"; }
  std::string Slot() const { return Games() + "/SAVED1"; }

  // Saves k = 1..Saves, each StepsPerSave steps after the one before (save 0 is the
  // world as it stands). Never returns before its last save.
  int SaveOnAndOn() const {
    for (int k = 1; k <= Saves; ++k) {
      for (int i = 0; i < StepsPerSave; ++i) RunHeadlessStep();
      if (!SaveGameFile(Slot(), nullptr)) return 1;
    }
    return 0;
  }

  // Save k's image hash and the hash its game reaches StepsOn steps after loading,
  // from a save of its own in a folder of its own.
  bool Reference(int k, uint64_t& image, uint64_t& goesOn) const {
    const std::string folder = home_.Path() + "/REF" + std::to_string(k);
    std::filesystem::create_directories(folder);
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const int result = InChild([&] {
      ::close(fds[0]);
      for (int i = 0; i < k * StepsPerSave; ++i) RunHeadlessStep();
      uint64_t hashes[2] = {};
      if (!SaveGameFile(folder + "/SAVED1", nullptr)) return 1;
      hashes[0] = FileHash(folder + "/SAVED1.gam");
      if (!ContinuedHash(folder + "/SAVED1", hashes[1])) return 1;
      return ::write(fds[1], hashes, sizeof hashes) == sizeof hashes ? 0 : 1;
    });
    ::close(fds[1]);
    uint64_t hashes[2] = {};
    const bool read = ::read(fds[0], hashes, sizeof hashes) == sizeof hashes;
    ::close(fds[0]);
    std::filesystem::remove_all(folder);
    image = hashes[0];
    goesOn = hashes[1];
    return result == 0 && read;
  }

  TTempHome home_;
};

TEST_F(SavedGameKillLong, ASaveKilledAtARandomMomentLeavesAWholePair) {
  std::vector<uint64_t> images(Saves + 1), goesOn(Saves + 1);
  for (int k = 0; k <= Saves; ++k) ASSERT_TRUE(Reference(k, images[size_t(k)], goesOn[size_t(k)])) << k;
  ASSERT_TRUE(SaveGameFile(Slot(), nullptr));

  // How long one saver runs, to draw the kills over the whole of its work.
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(InChild([&] { return SaveOnAndOn(); }), 0);
  const auto saverUs =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before).count();

  std::mt19937 draw(56);
  std::uniform_int_distribution<long long> moment(0, saverUs);
  const int Kills = KillCount();
  int verdicts[4] = {};
  for (int kill = 0; kill < Kills; ++kill) {
    std::fflush(nullptr);
    const pid_t saver = ::fork();
    if (saver == 0) ::_exit(SaveOnAndOn());
    std::this_thread::sleep_for(std::chrono::microseconds(moment(draw)));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    const int verdict = InChild([&] {
      // A copy is loaded: a load mends what a kill left, and the next saver must
      // meet the slot as the kill left it.
      const std::string look = home_.Path() + "/LOOK";
      std::filesystem::remove_all(look);
      std::filesystem::copy(Games(), look);
      const uint64_t image = FileHash(look + "/SAVED1.gam");
      size_t k = 0;
      while (k < images.size() && images[k] != image) ++k;
      if (k == images.size()) return int(UnknownImage);
      uint64_t hash = 0;
      if (!ContinuedHash(look + "/SAVED1", hash)) return int(NotLoaded);
      return hash == goesOn[k] ? int(WholePair) : int(MixedPair);
    });
    ASSERT_GE(verdict, 0) << "kill " << kill;
    ASSERT_LT(verdict, 4) << "kill " << kill;
    ++verdicts[verdict];
  }
  std::printf("%d kills: %d whole pairs, %d mixed pairs, %d unknown images, %d not loaded\n", Kills,
              verdicts[WholePair], verdicts[MixedPair], verdicts[UnknownImage], verdicts[NotLoaded]);
  EXPECT_EQ(verdicts[WholePair], Kills);
  EXPECT_EQ(verdicts[MixedPair], 0);
  EXPECT_EQ(verdicts[UnknownImage], 0);
  EXPECT_EQ(verdicts[NotLoaded], 0);
}

}  // namespace

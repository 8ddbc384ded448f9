// Opening the sound device on a machine without a sound card: the game plays
// silent and says so in one line of its own, without ALSA's screenful.
#include "platform/AudioDevice.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fixtures/TempFolder.h"

namespace {

bool SoundCardPresent() {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

TEST(AudioDevice, WithoutASoundCardOneLineOfOurOwnAndSilence) {
  if (SoundCardPresent()) GTEST_SKIP() << "this machine has a sound card";
  TTempFolder folder;
  const std::string log = folder.Path() + "/stderr";
  // In a child: the ALSA driver, as on a player's machine, opened twice.
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen(log.c_str(), "w", stderr);
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    const bool audible = platform::OpenAudioDevice(22050)->Audible() || platform::OpenAudioDevice(22050)->Audible();
    std::fflush(stderr);
    ::_exit(audible ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // silent
  const std::string said = ReadTextFile(log);
  EXPECT_EQ(said.find("ALSA"), std::string::npos) << said;
  int lines = 0;
  for (char c : said) lines += c == '\n' ? 1 : 0;
  EXPECT_LE(lines, 1) << said;
}

}  // namespace

#include "platform/FolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "fixtures/TempFolder.h"

namespace {

// One holder at a time, in this process or another; a killed holder leaves the
// folder free, and a folder that is not there is neither held nor busy.
TEST(FolderLock, OneHolderAtATimeAndAKilledOneLeavesItFree) {
  TTempFolder folder;
  {
    const platform::TFolderLock first(folder.Path(), 0);
    ASSERT_TRUE(first.Held());
    const platform::TFolderLock second(folder.Path(), 20);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Busy());
  }
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  std::fflush(nullptr);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const platform::TFolderLock held(folder.Path(), 0);
    const char said = held.Held() ? 'y' : 'n';
    if (::write(ready[1], &said, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  // Only the holder keeps the pipe's writing end: a holder that dies before it
  // says ends the read instead of leaving it waiting.
  ::close(ready[1]);
  char said = 0;
  const ssize_t got = ::read(ready[0], &said, 1);
  ::close(ready[0]);
  const bool busyWhileHeld = platform::TFolderLock(folder.Path(), 0).Busy();
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ASSERT_EQ(got, 1);
  EXPECT_EQ(said, 'y');
  EXPECT_TRUE(busyWhileHeld);
  EXPECT_TRUE(platform::TFolderLock(folder.Path(), 0).Held());

  const platform::TFolderLock nowhere(folder.Path() + "/not-there", 0);
  EXPECT_FALSE(nowhere.Held());
  EXPECT_FALSE(nowhere.Busy());
}

}  // namespace

/*
 * Checks the platform layer's Windows-style calls against the running system: key states, clock,
 * date texts, memory figures, screen saver and the starting of programs. Key states and the
 * instant-wait switch are shared by the whole process, so a test clears them first or switches
 * them back. Settings read from the environment are put in place by TScopedEnv before the call
 * that depends on them.
 */
#include <SDL2/SDL_keycode.h>
#include <sys/mman.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "fixtures/TempFolder.h"
#include "fixtures/TestTime.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/Process.h"
#include "platform/SysInfo.h"

using namespace platform;

TEST(Keyboard, PressedSinceTheLastQueryIsReportedOnce) {
  ClearKeyStates();
  EXPECT_EQ(GetAsyncKeyState('B'), 0);
  KeyPressed('B');
  // Bit 15 says the key is down, bit 0 that it was pressed since the last query. Asking takes bit
  // 0 away, so the same question gives 0x8001 and then 0x8000. The mask keeps a sign-extended
  // result from spoiling the comparison.
  EXPECT_EQ(GetAsyncKeyState('B') & 0xFFFF, 0x8001);
  EXPECT_EQ(GetAsyncKeyState('B') & 0xFFFF, 0x8000);  // still down, no new press
  KeyReleased('B');
  EXPECT_EQ(GetAsyncKeyState('B'), 0);
  // A press and release between two queries still counts as a press.
  KeyPressed(VK_F4);
  KeyReleased(VK_F4);
  EXPECT_EQ(GetAsyncKeyState(VK_F4), 1);
  EXPECT_EQ(GetAsyncKeyState(VK_F4), 0);
  // The key is still down and its press unread, so clearing has to drop both bits to give 0.
  KeyPressed('S');
  ClearKeyStates();
  EXPECT_EQ(GetAsyncKeyState('S'), 0);
  // Codes outside 0 to 255 read as not pressed.
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(256), 0);
  KeyPressed(1000);  // ignored
}

TEST(Keyboard, SdlKeysMapToVirtualKeys) {
  const std::pair<int32_t, int> cases[] = {
      {SDLK_b, 'B'},
      {SDLK_0, '0'},
      {SDLK_9, '9'},
      {SDLK_F4, VK_F4},
      {SDLK_ESCAPE, VK_ESCAPE},
      {SDLK_RETURN, VK_RETURN},
      {SDLK_LEFT, VK_LEFT},
      {SDLK_KP_5, VK_NUMPAD0 + 5},
      {SDLK_CAPSLOCK, 0},
  };
  // SDL's letter codes are the lower-case characters, so 98 for b has to become 66, 'B'. A key
  // without a counterpart, Caps Lock here, gives 0.
  for (const auto& [sdl, vk] : cases) EXPECT_EQ(VirtualKeyFromSdl(sdl), vk) << sdl;
}

TEST(Clock, TickCountIsMonotonicMilliseconds) {
  const uint64_t before = GetTickCount64();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const uint64_t after = GetTickCount64();
  EXPECT_GE(after - before, 19u);
  EXPECT_LT(after - before, uint64_t(Scaled(std::chrono::seconds(2)).count()));
}

TEST(Clock, InstantWaitsMoveTheClockOnInsteadOfSleeping) {
  const auto realStart = std::chrono::steady_clock::now();
  SetInstantWaits(true);
  const uint64_t before = GetTickCount64();
  // The tick clock must jump a minute while steady_clock, which the switch does not touch, shows
  // less than five scaled seconds.
  PassTime(60'000);
  const uint64_t after = GetTickCount64();
  // The switch would outlast this test and keep later waits from sleeping.
  SetInstantWaits(false);
  EXPECT_GE(after - before, 60'000u);
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, Scaled(std::chrono::seconds(5)));
  // Off again, a wait sleeps and the clock never runs back.
  PassTime(20);
  EXPECT_GE(GetTickCount64() - after, 20u);
}

TEST(Clock, DateAndTimeTextsHaveFixedFormats) {
  TScopedEnv tz("TZ", "UTC");
  // Makes the C library read TZ again, so the texts do not depend on the machine's own zone.
  tzset();
  const std::time_t when = 1785490265;  // 2026-07-31 09:31:05 UTC
  EXPECT_EQ(DateText(when), "31.07.2026");
  EXPECT_EQ(TimeText(when), "09:31");
  EXPECT_EQ(TimeTextWithSeconds(when), "09:31:05");
}

TEST(SysInfo, MemoryAndNamesComeFromTheSystem) {
  const TMemoryStatus status = GlobalMemoryStatus();
  EXPECT_GT(status.TotalPhys, 0u);
  EXPECT_GE(status.TotalPageFile, status.TotalPhys);
  EXPECT_FALSE(HostName().empty());
  bool active = false;
  EXPECT_TRUE(SetScreenSaverActive(false));
  EXPECT_TRUE(GetScreenSaverActive(active));
  EXPECT_FALSE(active);
  EXPECT_TRUE(SetScreenSaverActive(true));
  EXPECT_TRUE(GetScreenSaverActive(active));
  EXPECT_TRUE(active);
}

// The program's resident memory: 16 MB written grow it by as much, and the peak
// keeps the highest after they are freed.
TEST(SysInfo, TheProgramsResidentMemoryAndItsPeak) {
  const TProcessMemory before = ProcessMemory();
  EXPECT_GT(before.Resident, 0u);
  EXPECT_GE(before.PeakResident, before.Resident);
  constexpr uint64_t Block = 16u << 20;
  {
    // Pages of their own, written: every one resident. A block from the heap could
    // take pages an earlier test freed and left resident, and grow nothing.
    void* block = mmap(nullptr, Block, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, not null. The test must stop here, or memset would
    // write through that address.
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, Block);
    // A tenth is left as slack for other memory given back meanwhile: of 16777216 bytes, 15099494
    // must show as growth.
    EXPECT_GE(ProcessMemory().Resident, before.Resident + Block * 9 / 10);
    munmap(block, Block);
  }
  const TProcessMemory after = ProcessMemory();
  EXPECT_GE(after.PeakResident, before.Resident + Block * 9 / 10);
}

TEST(Process, SpawnLogRecordsTheCommandLinesInstead) {
  TTempFolder temp;
  const std::string log = temp.Path() + "/spawn.log";
  TScopedEnv spawnLog("ZAV_SPAWN_LOG", log);
  // By the Windows rule a result above 31 means success. No SERVER.EXE is needed here, as the line
  // only goes to the log, in the order of the calls.
  EXPECT_GT(WinExec("SERVER.EXE -MENU", SW_SHOWMAXIMIZED), 31u);
  EXPECT_GT(WinExec("SERVER.EXE -ZAV", SW_SHOWMAXIMIZED), 31u);
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  EXPECT_EQ(text.str(), "SERVER.EXE -MENU\nSERVER.EXE -ZAV\n");
}

TEST(Process, SpawnsASiblingProgramFoundWithoutItsExeEnding) {
  TTempFolder home;
  const std::string marker = home.Path() + "/ran.txt";
  // The file is called "server", in lower case and without an ending, while the command asks for
  // SERVER.EXE. The script leaves its arguments in the marker file as proof that it ran.
  const std::string script = home.Write("server", "#!/bin/sh\necho \"$@\" > " + marker + "\n");
  // Without the execute right the system would refuse to start the script.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  TScopedEnv programFolder("ZAV_HOME", home.Path());
  TScopedEnv spawnLog("ZAV_SPAWN_LOG", "");
  // 2 is the Windows code for a file that was not found.
  EXPECT_EQ(WinExec("NOSUCH.EXE -X", SW_SHOWMAXIMIZED), 2u);
  EXPECT_GT(WinExec("SERVER.EXE -MENU", SW_SHOWMAXIMIZED), 31u);
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(2));
  // The script runs in a process of its own, so its output is polled for. The shell creates the
  // file before echo fills it, so the loop waits for a word and not just for the file.
  while (line.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream(marker) >> line;
  }
  EXPECT_EQ(line, "-MENU");
}

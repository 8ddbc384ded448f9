#include "shell/Support.h"

#include <cstdlib>
#include <string>

#include "components/Controls.h"
#include "components/Forms.h"
#include "components/MPlayer.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "shell/ShellState.h"
#include "world/DataPaths.h"

uint32_t ShiftRandomStateA = 0;
uint32_t ShiftRandomStateB = 0;
uint8_t MemoryOk = 0;

void PumpMessages(int32_t n) {
  // Up to n + 1 rounds, so that what a round's messages post runs too; a round
  // with nothing in it ends the pump, since the rounds after it would find nothing
  // either (the drawing pumps after every shadow, and a round costs locks and clock
  // reads).
  for (int32_t i = 0; i <= n; ++i)
    if (!platform::ProcessMessages()) break;
  Screen().Idle(platform::GetTickCount());  // a resting pointer's hint
}

uint64_t DelayMs(uint32_t ms) {
  if (platform::InstantWaits()) {
    PumpMessages(9);
    platform::PassTime(ms);
    return platform::GetTickCount64();
  }
  const uint64_t end = platform::GetTickCount64() + ms;
  for (;;) {
    PumpMessages(9);
    const uint64_t now = platform::GetTickCount64();
    if (now >= end) break;
    // Sleep until something is posted or the time is up, instead of spinning.
    platform::WaitMessage(static_cast<uint32_t>(std::min<uint64_t>(end - now, 10)));
  }
  return end;
}

void DebounceKeys() {
  DelayMs(100);
  DelayMs(100);
}

namespace {

int32_t ShiftStep(uint32_t& state, int32_t n) {
  if (n < 1) return 0;  // no range to draw from
  if (state == 0) state = static_cast<uint32_t>(n);
  const uint32_t feedback = 1u ^ (state & 1u) ^ ((state >> 1) & 1u) ^ ((state >> 15) & 1u);
  state = (state >> 1) | (feedback << 31);
  // In 64 bits, so that the most negative state has an absolute value too.
  const int64_t value = std::llabs(static_cast<int64_t>(static_cast<int32_t>(state)));
  return static_cast<int32_t>(value % n);
}

}  // namespace

void SeedShiftRandomA(uint32_t seed) { ShiftRandomStateA = seed; }
void SeedShiftRandomB(uint32_t seed) { ShiftRandomStateB = seed; }
int32_t ShiftRandomA(int32_t n) { return ShiftStep(ShiftRandomStateA, n); }
int32_t ShiftRandomB(int32_t n) { return ShiftStep(ShiftRandomStateB, n); }

void CheckMemoryStatus(const platform::TMemoryStatus& status) {
  const uint64_t pageKb = status.TotalPageFile / 1024;
  const uint64_t physKb = status.TotalPhys / 1024;
  if (pageKb < 15400)
    throw std::runtime_error("You have only " + std::to_string(pageKb) + " K of page memory!\r\n" +
                             "Please make sure that you have >=16MB or more!\r\n");
  if (physKb < 30000)
    throw std::runtime_error(
        "You have only " + std::to_string(physKb) +
        " K of physical memory installed!\r\nPlease make sure that you have >=16MB or more installed!");
  MemoryOk = 1;
}

void CheckMemory() { CheckMemoryStatus(platform::GlobalMemoryStatus()); }

namespace {

bool SwitchScreensaver(bool on, const char* failure) {
  bool active = false;
  if (!platform::GetScreenSaverActive(active)) throw std::runtime_error("Can´t get screensaver state!");
  if (!platform::SetScreenSaverActive(on)) throw std::runtime_error(failure);
  return active;
}

}  // namespace

bool ScreensaverOff() { return SwitchScreensaver(false, "Can´t deactivate screensaver!"); }
bool ScreensaverOn() { return SwitchScreensaver(true, "Can´t activate screensaver!"); }

bool OpenCdAudio(TMediaPlayer& player) {
  NoRelaunch = 1;
  player.FileName = SourceDrive + "\\";
  player.DeviceType = dtCDAudio;
  player.AutoEnable = false;
  player.TimeFormat = tfTMSF;
  player.Wait = false;
  player.StartPos = MciMakeTmsf(1, 0, 0, 0);
  NoRelaunch = 0;
  player.Wait = false;
  player.Shareable = true;
  try {
    player.Open();
  } catch (const std::exception&) {
    NoRelaunch = 1;
    return true;
  }
  player.Wait = false;
  player.Play();
  DelayMs(100);
  player.Wait = false;
  player.Stop();
  player.Position = MciMakeTmsf(1, 0, 0, 0);
  return true;
}

namespace {

template <typename F>
void ForEachWindowedControl(TComponent& form, F&& action) {
  for (int32_t i = 0; i < form.ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(form.Components(i)); control != nullptr && control->Windowed())
      action(*control);
}

}  // namespace

void RepaintAllControls(TComponent& form) {
  ForEachWindowedControl(form, [](TControl& control) { control.Repaint(); });
  if (auto* control = dynamic_cast<TControl*>(&form)) control->Repaint();
}

void HideAllControls(TComponent& form) {
  ForEachWindowedControl(form, [](TControl& control) { control.SetVisible(false); });
}

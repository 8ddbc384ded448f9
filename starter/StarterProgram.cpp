#include "starter/StarterProgram.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "components/Forms.h"
#include "graphics/dx/DXSoundComponent.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Present.h"
#include "platform/Process.h"
#include "platform/TextCase.h"
#include "platform/Window.h"
#include "shell/GameCursors.h"
#include "shell/IniManage.h"
#include "shell/LeaveNotice.h"
#include "shell/ScreenReport.h"
#include "shell/ScriptedRun.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "shell/Support.h"
#include "starter/ScenarioTextFile.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterDump.h"
#include "starter/StarterForm.h"
#include "starter/StarterSettings.h"
#include "starter/StarterSound.h"
#include "starter/StarterState.h"
#include "world/DataPaths.h"
#include "world/GameFlags.h"

namespace starter {

std::array<std::string, 8> StarterArgs;

namespace {

constexpr int32_t Width = 800, Height = 600;
// A round with nothing timed to do: the pointer's hint shows this much late at most.
constexpr uint32_t IdleRoundMs = 100;

bool EnvOn(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && v[0] == '1';
}

// The scripted run: actions due by round of the wait loop.
struct TStarterScript {
  std::vector<TScriptAction> Actions;
  size_t Next = 0;
  int64_t Rounds = 0;
  int64_t MaxRounds = -1;
};

TStarterScript ReadScript() {
  TStarterScript script;
  if (const char* max = std::getenv("ZAV_MAX_TICKS")) script.MaxRounds = std::atoll(max);
  script.Actions = ReadEnvironmentScript();
  return script;
}

bool VirtualClock() { return EnvOn("ZAV_VIRTUAL_CLOCK"); }

// The start-up's waits: Esc or a click (Timer1's tag) cuts them short; a scripted
// run on the virtual clock skips them.
void StarterWait(uint32_t ms) {
  if (VirtualClock()) {
    PumpMessages(9);
    return;
  }
  const uint64_t end = platform::GetTickCount64() + ms;
  while (platform::GetTickCount64() < end && Timer1Tag < SkipTag) {
    PumpMessages(9);
    platform::WaitMessage(10);
  }
}

void SoundDelay(uint32_t ms) {
  if (VirtualClock())
    PumpMessages(9);
  else
    DelayMs(ms);
}

class TStarterProgram {
 public:
  int Run(int argc, char** argv);

 private:
  void StartUp();
  void WaitForChoice();
  // Every flip: the form and its page composed over the black back surface (only
  // the black surface when `page` is false).
  void Present(bool page = true);
  void ShutdownStarter();
  // How long a round of the wait loop sleeps at most.
  uint32_t RoundWaitMs() const;

  std::unique_ptr<platform::Window> window_;
  TDXSound sound_;
  std::unique_ptr<TStarterForm> form_;
  std::vector<uint16_t> back_ = std::vector<uint16_t>(size_t(Width) * Height, 0);
  TStarterScript script_;
  bool shutdownDone_ = false;
  int32_t clicksPlayed_ = 0;
};

void TStarterProgram::Present(bool page) {
  std::fill(back_.begin(), back_.end(), uint16_t{0});
  if (page) Screen().Compose(back_.data(), Width, Height, Width);
  window_->Show(back_.data(), Width, Height);
}

void TStarterProgram::StartUp() {
  // 1.-2. Folder, parameters, settings, screen saver, memory.
  IniFolder = platform::WindowsFolder() + "\\";
  OpenIniFile(SettingsFilePath());
  try {
    ReadSettings();
  } catch (...) {
    CloseIniFile();
    throw;
  }
  LoadGamePos = -1;
  NetworkChoice = 0;
  CloseIniFile();
  HadScreensaver = ScreensaverOff() ? 1 : 0;
  CheckMemory();
  // 3. The display.
  window_ = std::make_unique<platform::Window>("Zavrana");
  window_->SetMode(EnvOn("ZAV_FULLSCREEN"), Width, Height);
  form_ = std::make_unique<TStarterForm>();
  Screen().Attach(*window_);
  RegisterProgramCursors();
  window_->SetWindowProc([previous = window_->GetWindowProc()](platform::TMessage& m) {
    // Closing the window is leaving the starter: nothing starts.
    if (m.Msg == platform::WM_CLOSE) QuitFlag = 1;
    if (previous) previous(m);
  });
  window_->Show();
  Present();
  // Sound that cannot start leaves the starter silent, not ended.
  sound_.AutoInitialize = false;
  sound_.SetOptions({soGlobalFocus});
  sound_.SetOwnerForm(window_.get());
  StarterSoundDelay = SoundDelay;
  SetupStarterSound(&sound_);
  StarterClick = [this](int32_t id) { clicksPlayed_ += PlayClick(uint32_t(id), false) ? 1 : 0; };
  SkipEnabled = 1;
  // 4. The loading picture while the rest comes up.
  form_->ShowLoadingPicture();
  form_->Show();
  Present();
  // 5. The scenarios' names, goals and descriptions: without them there is nothing to choose.
  std::string error;
  // The reason names the file as it stands on disk.
  if (!BindScenarioTextFile(platform::ResolvePath(GetMapPath("sztext.dat")), &error))
    throw std::runtime_error("Szenariotexte fehlen: " + error);
  StarterWait(1000);
  // 6.-9. The pages' pictures and the waits.
  form_->LoadPagePictures();
  StarterWait(platform::GlobalMemoryStatus().TotalPhys / 1024000 > 63 ? 500 : 2000);
  // 10. The menu music and the start page.
  PrepareMusic(MenuMusicId, MenuMusicChannel, true);
  StartMusicChannel(MenuMusicChannel);
  form_->ShowPage(TStarterPage::Start);
  form_->StartNotice->Text = TakeLeaveNotice();
  form_->Cursor = crNormal;
  Screen().SetCursor(crNormal);
  QuitFlag = 0;
  StartFlag = 0;
  Present();
}

uint32_t TStarterProgram::RoundWaitMs() const {
  // The page timer's work: a held scroll button repeats, the credits roll, a
  // script's actions come by round. Otherwise the loop sleeps until a message or
  // the pointer's hint is due.
  const bool timed = std::any_of(Choice.ScrollHeld.begin(), Choice.ScrollHeld.end(), [](bool held) { return held; }) ||
                     form_->Credits().Running || script_.Next < script_.Actions.size() || script_.MaxRounds >= 0;
  return timed ? StarterTimerMs : IdleRoundMs;
}

void TStarterProgram::WaitForChoice() {
  // 11. Pump until the player has chosen or left.
  uint64_t last = platform::GetTickCount64();
  // The page timer runs every 25 ms of time, not every round: a round ends early
  // whenever a message comes (the pointer moving over a held button, say).
  int32_t timerMs = 0;
  while (!StartFlag && !QuitFlag) {
    while (script_.Next < script_.Actions.size() && script_.Actions[script_.Next].Tick <= script_.Rounds) {
      const TScriptAction& a = script_.Actions[script_.Next++];
      if (RunInputAction(a) || RunScreenAction(a.Verb, a.Args)) continue;
      if (a.Verb == "dump" && !a.Args.empty() && !WriteStarterDump(a.Args[0], *form_, clicksPlayed_))
        std::fprintf(stderr, "Zavrana: %s kann nicht geschrieben werden\n", a.Args[0].c_str());
    }
    PumpMessages(9);
    const uint64_t now = platform::GetTickCount64();
    const int32_t elapsed = VirtualClock() ? StarterTimerMs : int32_t(std::min<uint64_t>(now - last, 1000));
    last = now;
    for (timerMs += elapsed; timerMs >= StarterTimerMs; timerMs -= StarterTimerMs)
      if (StarterTimerTick()) form_->Refresh();
    form_->AdvanceCredits(elapsed);
    // The picture is composed and shown only when a control changed.
    if (platform::TakePresentRequest()) Present();
    ++script_.Rounds;
    if (script_.MaxRounds >= 0 && script_.Rounds >= script_.MaxRounds) QuitFlag = 1;
    if (!VirtualClock()) platform::WaitMessage(RoundWaitMs());
  }
  // The choice reaches the game through QEN.INI only.
  if (StartFlag) SaveStarterSettings();
  // 12. The last click plays out, the music fades.
  WaitForClick();
  PumpMessages(1);
  FadeOutChannel(20, MenuMusicChannel);
  StopMusicChannel(MenuMusicChannel);
}

void TStarterProgram::ShutdownStarter() {
  if (shutdownDone_) return;
  shutdownDone_ = true;
  if (form_) form_->Hide();
  Screen().SetCursor(crDefault);
  ReleaseProgramCursors();
  Screen().Detach();
  StarterClick = nullptr;
  ShutdownStarterSound();
  sound_.Finalize();
  sound_.SetOwnerForm(nullptr);
  StarterSoundDelay = nullptr;
  if (HadScreensaver) ScreensaverOn();
}

int TStarterProgram::Run(int argc, char** argv) {
  ResetStarterState();
  ComputeStarterColourWords();
  StarterArgs.fill(std::string());
  for (int i = 1; i < argc && i < int(StarterArgs.size()); ++i)
    StarterArgs[size_t(i)] = platform::AsciiUpperCase(argv[i]);
  try {
    script_ = ReadScript();
    StartUp();
    WaitForChoice();
    Present(false);
    ShutdownStarter();
  } catch (const std::exception& e) {
    ShutdownStarter();
    std::fprintf(stderr, "Zavrana: %s\n", e.what());
    return 1;
  }
  form_.reset();
  window_.reset();
  if (!StartFlag) return 0;
  if (platform::WinExec(StarterHandOver, platform::SW_SHOWMAXIMIZED) <= 31) {
    std::fprintf(stderr, "Zavrana: \"%s\" konnte nicht gestartet werden\n", StarterHandOver);
    return 1;
  }
  return 0;
}

}  // namespace

int RunStarterProgram(int argc, char** argv) {
  TStarterProgram program;
  return program.Run(argc, argv);
}

}  // namespace starter

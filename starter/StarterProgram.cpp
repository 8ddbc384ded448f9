#include "starter/StarterProgram.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "components/Forms.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/TextCase.h"
#include "platform/Window.h"
#include "shell/IniManage.h"
#include "shell/ScriptedRun.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "shell/Support.h"
#include "starter/SinglePlayerPage.h"
#include "starter/StarterForm.h"
#include "starter/StarterSettings.h"
#include "starter/StarterState.h"
#include "world/GameFlags.h"

namespace starter {

std::array<std::string, 8> StarterArgs;

namespace {

constexpr int32_t Width = 800, Height = 600;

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

// The starter's waits; a scripted run on the virtual clock skips them.
void StarterWait(uint32_t ms) {
  if (EnvOn("ZAV_VIRTUAL_CLOCK")) {
    PumpMessages(9);
    return;
  }
  DelayMs(ms);
}

class TStarterProgram {
 public:
  int Run(int argc, char** argv);

 private:
  void StartUp();
  void WaitForChoice();
  void Present();
  void ShutdownStarter();

  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<TStarterForm> form_;
  std::vector<uint16_t> back_ = std::vector<uint16_t>(size_t(Width) * Height, 0);
  TStarterScript script_;
  bool shutdownDone_ = false;
};

void TStarterProgram::Present() { window_->Show(back_.data(), Width, Height); }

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
  window_->SetWindowProc([previous = window_->GetWindowProc()](platform::TMessage& m) {
    // Closing the window is leaving the starter: nothing starts.
    if (m.Msg == platform::WM_CLOSE) QuitFlag = 1;
    if (previous) previous(m);
  });
  window_->Show();
  Present();
  SkipEnabled = 1;
  // 4. The loading picture while the rest comes up.
  form_->ShowLoadingPicture();
  form_->Show();
  Present();
  // 5.-9. The pages' pictures and the waits.
  StarterWait(1000);
  form_->LoadPagePictures();
  StarterWait(platform::GlobalMemoryStatus().TotalPhys / 1024000 > 63 ? 500 : 2000);
  // 10. The start page.
  form_->ShowPage(TStarterPage::Start);
  QuitFlag = 0;
  StartFlag = 0;
  Present();
}

void TStarterProgram::WaitForChoice() {
  // 11. Pump until the player has chosen or left.
  while (!StartFlag && !QuitFlag) {
    while (script_.Next < script_.Actions.size() && script_.Actions[script_.Next].Tick <= script_.Rounds)
      RunInputAction(script_.Actions[script_.Next++]);
    PumpMessages(9);
    if (StarterTimerTick()) form_->Refresh();
    Present();
    ++script_.Rounds;
    if (script_.MaxRounds >= 0 && script_.Rounds >= script_.MaxRounds) QuitFlag = 1;
    if (!EnvOn("ZAV_VIRTUAL_CLOCK")) platform::WaitMessage(25);
  }
  // The choice reaches the game through QEN.INI only.
  if (StartFlag) SaveStarterSettings();
}

void TStarterProgram::ShutdownStarter() {
  if (shutdownDone_) return;
  shutdownDone_ = true;
  if (form_) form_->Hide();
  Screen().Detach();
  if (HadScreensaver) ScreensaverOn();
}

int TStarterProgram::Run(int argc, char** argv) {
  ResetStarterState();
  StarterArgs.fill(std::string());
  for (int i = 1; i < argc && i < int(StarterArgs.size()); ++i)
    StarterArgs[size_t(i)] = platform::AsciiUpperCase(argv[i]);
  try {
    script_ = ReadScript();
    StartUp();
    WaitForChoice();
    std::fill(back_.begin(), back_.end(), 0);
    Present();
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

#include "shell/NetworkGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "components/Controls.h"
#include "components/Forms.h"
#include "graphics/Drawing.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "multiplayer/DPlayerOutcalls.h"
#include "multiplayer/Lockstep.h"
#include "multiplayer/MoveOrderMessage.h"
#include "multiplayer/NetSetupDialog.h"
#include "multiplayer/NetStartup.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SenderRules.h"
#include "multiplayer/SessionOutcalls.h"
#include "multiplayer/SetupMessages.h"
#include "multiplayer/StartFigureMessage.h"
#include "multiplayer/TrainingMessages.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "shell/GameTick.h"
#include "shell/IniManage.h"
#include "shell/LeaveNotice.h"
#include "shell/MainForm.h"
#include "shell/MainLoop.h"
#include "shell/MapLifeOutcalls.h"
#include "shell/NetworkForm.h"
#include "shell/OptionsPage.h"
#include "shell/ResourceLoaders.h"
#include "shell/Settings.h"
#include "shell/SetupScript.h"
#include "shell/ShellOutcalls.h"
#include "shell/ShellState.h"
#include "world/ChatLines.h"
#include "world/GameFlags.h"
#include "world/PanelLinks.h"
#include "world/WorldData.h"

namespace {

constexpr uint32_t DialogTimerMs = 50;
constexpr const char* NoGameText = "das Netzwerkspiel kam nicht zustande";

std::string Env(const char* name, const std::string& otherwise) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::string(v) : otherwise;
}

int32_t EnvNumber(const char* name, int32_t otherwise) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::atoi(v) : otherwise;
}

// The log of a network game that did not come about, or went down, is read on stderr.
void Log(const std::string& text) { std::fprintf(stderr, "Zavrana: %s\n", text.c_str()); }

void ShowPage(const char* notebook, const char* page) {
  if (MainForm == nullptr) return;
  if (TNotebook* n = MainForm->FindNotebook(notebook)) n->SetPageIndex(n->FindPage(page));
}

// The game cannot go on and ends by itself in a moment: the player is told why,
// not asked whether to end it (the quit page's "Ja/Nein" would go unanswered).
void NetworkLost(const std::string& reason) {
  const std::string why = !reason.empty() ? reason
                          : IsHost        ? "Die Verbindung zum Netzwerkspiel ist verloren. Das Spiel endet."
                                          : "Der Gastgeber hat das Spiel verlassen. Das Spiel endet.";
  ShowPage("AABauObjPanel", "Options");
  AddChatLine(why);
  SetStatusText(why);
  // The game ends by itself: the starter's start page says why, once.
  LeaveNoticeForStarter(why);
  GamePaused = 1;
  NetConnectionLost = 1;
}

void SetupAborted() {
  if (ActiveSetupDialog) ActiveSetupDialog->SessionLost();
}

// A choice of the set-up kept in QEN.INI for the next game.
void KeepSetting(const char* key, std::string& setting, const std::string& value) {
  setting = value;
  if (OpenIniFile(SettingsFilePath()) == nullptr) return;
  SetIniSection("STARTUP");
  WriteIniString(key, value);
  CloseIniFile();
}

void KeepPlayerName(const std::string& name) { KeepSetting("NetWorkPlayername", NetWorkPlayername, name); }
void KeepSessionName(const std::string& name) { KeepSetting("NetWorkSession", NetWorkSession, name); }

// A network failure the game cannot go on from: said on stderr, the game ends.
void FatalNetworkError(const std::string& message) {
  Log(message);
  EndMessage = message;
  QuitGame = 1;
  if (ActiveSetupDialog) ActiveSetupDialog->SessionLost();
}

// Pumps the session's messages and the dialog's timer until `done` or the wait ends.
bool PumpUntil(TNetSetupDialog& dialog, bool (*done)(const TNetSetupDialog&), uint32_t waitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  auto last = std::chrono::steady_clock::now();
  while (!done(dialog)) {
    if (dialog.Result() != TSetupResult::Open || QuitGame) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    platform::WaitMessage(10);
    platform::ProcessMessages();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - last);
    if (elapsed.count() >= DialogTimerMs) {
      dialog.Tick(static_cast<uint32_t>(elapsed.count()));
      last = std::chrono::steady_clock::now();
    }
  }
  return true;
}

bool Hosting(TNetSetupDialog& dialog, uint32_t waitMs) {
  dialog.ChooseHost();
  // The session opens with its seats: nobody is turned away before the count is set.
  const int32_t players = std::clamp(EnvNumber("ZAV_NET_PLAYERS", NetWorkPlayers), 2, 4);
  NumPlayers = players;
  dialog.CreateHostedSession();
  if (dialog.Page() != TSetupPage::MultiPlayer) return false;
  dialog.SetPlayerCount(players);
  dialog.SelectScenario(std::clamp(EnvNumber("ZAV_NET_SCENARIO", ScenarioSelected), 1, NetworkScenarios));
  if (!PumpUntil(
          dialog, [](const TNetSetupDialog& d) { return d.StartButtonShown(); }, waitMs))
    return false;
  dialog.StartGame();
  return true;
}

bool Joining(TNetSetupDialog& dialog, uint32_t waitMs) {
  dialog.ChooseJoin();
  const auto found = [](const TNetSetupDialog& d) { return d.Page() != TSetupPage::Sessions || !SessionList.empty(); };
  while (dialog.Page() == TSetupPage::Sessions) {
    if (!PumpUntil(dialog, found, waitMs)) return false;
    if (dialog.Page() == TSetupPage::Sessions) dialog.ChooseSession(0);
    if (!dialog.Message().empty()) Log(dialog.Message());
  }
  if (!PumpUntil(
          dialog, [](const TNetSetupDialog& d) { return d.ClientStartShown() && HostSeedKnown != 0; }, waitMs))
    return false;
  dialog.ClientStart();
  return true;
}

void NetSendStartFigures() { SendStartFigures(); }

// The loading picture stays; a band under its words says what the start waits
// for and how long it still waits, each time drawn anew over the picture. The side
// panel is shown by then: the band keeps to the view right of it, the words of
// what is awaited on two lines where one would not fit.
void ShowReadyWait(const std::string& awaited, uint32_t msLeft) {
  constexpr int32_t Top = 376, Height = 90, PanelWidth = 200, Size = 18;
  constexpr uint32_t Ink = 0x00AAD7E6;  // the picture's own parchment
  // The measure comes out a little short of the drawn text: the room keeps a margin.
  const int32_t middle = (PanelWidth + ScreenWidth) / 2, room = ScreenWidth - PanelWidth - 100;
  TDirectDrawSurface* targets[] = {ViewDXDraw ? ViewDXDraw->Surface() : nullptr, FrameSurface,
                                   ViewDXDraw ? ViewDXDraw->Primary() : nullptr};
  std::vector<std::string> lines = {awaited};
  const size_t colon = awaited.find(": ");
  if (colon != std::string::npos && TextWidthOn(targets[0], awaited, Size) > room)
    lines = {awaited.substr(0, colon + 1), awaited.substr(colon + 2)};
  const std::string left = "noch " + std::to_string((msLeft + 999) / 1000) + " s";
  // Said on stderr too, once per change of what is awaited, with the time it then
  // has: the log of a start that did not come about.
  static std::string said;
  if (awaited != said) Log(awaited + " (" + left + ")");
  said = awaited;
  lines.push_back(left + ", Esc bricht ab");
  static std::vector<std::string> shown;  // the picture is read again only when a line changes
  if (lines == shown) return;
  shown = lines;
  ShowPictureRect("LOAD600.bmp", PanelWidth, Top, ScreenWidth - PanelWidth, Height, PanelWidth, Top);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Smaller for long names, down to a size still read with ease.
    int32_t size = i + 1 == lines.size() ? 14 : Size;
    while (size > 12 && TextWidthOn(targets[0], lines[i], size) > room) size -= 2;
    for (TDirectDrawSurface* target : targets)
      DrawTextCentred(target, middle, Top + 4 + 26 * static_cast<int32_t>(i) + (i + 1 == lines.size() ? 6 : 0),
                      lines[i], Ink, size);
  }
}

bool NetWaitForAllPlayersReady() {
  // Every machine names the players alike, from the host's table: the free seats
  // too, whose names each machine's dialog drew at random.
  for (size_t i = 0; i < NetPlayers.size(); ++i) SetPlayerName(Players[i], NetPlayers[i].Name);
  NetWorldStarted();
  TReadyWait wait;
  wait.SayReady = EnvNumber("ZAV_NET_NEVER_READY", 0) == 0;
  wait.Show = ShowReadyWait;
  if (WaitForAllPlayersReady(static_cast<uint32_t>(EnvNumber("ZAV_NET_WAIT_MS", 120000)), wait)) return true;
  // Esc is the player's own choice, no failure: it needs no word.
  if (!wait.Why.empty()) {
    Log(NoGameText);
    LeaveNoticeForStarter(wait.Why);
  }
  // Put out by the host, or the host gone: the player is shown why before the end.
  if (SessionEnded) EndLostSession();
  return false;
}

// The player's own way through the set-up on its form, shown on the game's window
// until the dialog ends.
bool RunPaintedSetup(TNetSetupDialog& dialog, uint32_t waitMs) {
  TSetupScript script = TSetupScript::FromEnvironment(waitMs / 10);  // a round waits about 10 ms
  TNetworkForm form(dialog);
  try {
    form.LoadPictures();
  } catch (const std::exception& e) {
    Log(e.what());
    return false;
  }
  form.SetScenarioTexts(NetworkScenarioTexts());
  form.Show();
  constexpr int32_t Width = 800, Height = 600;
  std::vector<uint16_t> frame(size_t(Width) * Height);
  auto last = std::chrono::steady_clock::now();
  while (dialog.Result() == TSetupResult::Open && !QuitGame) {
    platform::WaitMessage(10);
    platform::ProcessMessages();
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
    if (elapsed >= DialogTimerMs) {
      dialog.Tick(static_cast<uint32_t>(elapsed));
      last = now;
    }
    form.Refresh();
    if (!script.Round([&form](const std::string& name) { return form.Shows(name); }))
      while (dialog.Result() == TSetupResult::Open) dialog.Back();
    form.Refresh();
    std::fill(frame.begin(), frame.end(), uint16_t{0});
    Screen().Compose(frame.data(), Width, Height, Width);
    NetworkDialogOutput->Show(frame.data(), Width, Height);
  }
  form.Hide();
  return dialog.Result() == TSetupResult::Start;
}

}  // namespace

platform::ScreenOutput* NetworkDialogOutput = nullptr;

bool RunNetworkSetup() {
  ResetLockstepQueue();  // before anything of the new game can arrive
  ResetTrainings();
  ResetRefusals();
  TNetSetupDialog dialog;
  ActiveSetupDialog = &dialog;
  dialog.SaveName = KeepPlayerName;
  dialog.SaveSessionName = KeepSessionName;
  const bool host = Env("ZAV_NET_ROLE", IsHost ? "host" : "join") == "host";
  const uint32_t waitMs = static_cast<uint32_t>(std::max(EnvNumber("ZAV_NET_WAIT_MS", 120000), 1));
  const bool painted = std::getenv("ZAV_NET_ROLE") == nullptr && NetworkDialogOutput != nullptr;
  bool started = false;
  if (painted) {
    dialog.Open(NetWorkPlayername, NetWorkHostname, NetWorkSession);
    started = RunPaintedSetup(dialog, waitMs);
  } else {
    dialog.Open(Env("ZAV_NET_NAME", NetWorkPlayername), host ? "" : Env("ZAV_NET_JOIN", NetWorkHostname));
    if (PlayerName == UnnamedPlayer) dialog.ConfirmPlayerName("Spieler");
    dialog.ChooseProvider();
    started = dialog.Page() == TSetupPage::HostClient && (host ? Hosting(dialog, waitMs) : Joining(dialog, waitMs));
    started = started && dialog.Result() == TSetupResult::Start;
  }
  ActiveSetupDialog = nullptr;
  if (started) return true;
  // The player's own way back (Zurück, Esc, the window closed) is no failure and
  // needs no word; every other end does.
  const bool timedOut = dialog.Result() == TSetupResult::Open && !QuitGame;
  if (!dialog.Message().empty() || SessionEnded || timedOut) Log(NoGameText);
  if (!dialog.Message().empty())
    LeaveNoticeForStarter(dialog.Message());
  else if (SessionEnded)
    LeaveNoticeForStarter(SessionEndText());
  else if (timedOut)
    LeaveNoticeForStarter("Das Netzwerkspiel kam nicht zustande: die Wartezeit ist um.");
  // The session went under the set-up: the player is shown why before the program
  // ends. Out here, not in the session's handler, which must not wait.
  if (SessionEnded) EndLostSession();
  return false;
}

void BindNetworkOutcalls() {
  ShellOutcalls.RunNetworkDialog = RunNetworkSetup;
  ShellOutcalls.SendStartFigures = NetSendStartFigures;
  MapLifeOutcalls.ClearStartFigureList = ClearStartFigureList;
  MapLifeOutcalls.AddStartFigure = [](int32_t x, int32_t y, int32_t type) { AddStartFigure(x, y, type); };
  MapLifeOutcalls.ClearMoveOrderList = ClearMoveOrderList;
  MapLifeOutcalls.AddMoveOrder = [](int32_t figure, int32_t x, int32_t y) { AddMoveOrder(figure, x, y); };
  MapLifeOutcalls.SendMoveOrders = SendMoveOrders;
  ShellOutcalls.WaitForAllPlayersReady = NetWaitForAllPlayersReady;
  SessionOutcalls = TSessionOutcalls{
      .StartingUp = [] { return StartingUp != 0; },
      .AddChatLine = [](const std::string& line) { AddChatLine(line); },
      .ShowGameSpeedBar = ShowGameSpeedBar,
      .SetupChanged =
          [] {
            if (ActiveSetupDialog) ActiveSetupDialog->Changed();
          },
      .StartOffered =
          [] {
            if (ActiveSetupDialog) ActiveSetupDialog->StartOffered();
          },
      .ShowStartButton =
          [](bool shown) {
            if (ActiveSetupDialog) ActiveSetupDialog->ShowStartButton(shown);
          },
      .NetworkLost = NetworkLost,
      .SetupAborted = SetupAborted,
  };
  DPlayerOutcalls.FatalNetworkError = FatalNetworkError;
  DPlayerOutcalls.ReportHandlerError = Log;
}

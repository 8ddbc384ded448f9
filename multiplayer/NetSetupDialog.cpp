#include "multiplayer/NetSetupDialog.h"

#include <algorithm>

#include "multiplayer/NetStartup.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SetupMessages.h"
#include "multiplayer/SystemMessages.h"
#include "world/GameFlags.h"
#include "world/Random.h"
#include "world/TextTables.h"

TNetSetupDialog* ActiveSetupDialog = nullptr;

namespace {

// One second of the dialog's timer before a search pass is repeated.
constexpr uint32_t SearchSettleMs = 1000;

std::string RandomFirstName() {
  return std::string(FirstNames[static_cast<size_t>(PresentationRandomInt(FirstNameCount))]).substr(0, 16);
}

}  // namespace

void TNetSetupDialog::Open(const std::string& savedName, const std::string& host, const std::string& savedSession) {
  ResetNetSetupState();
  IsHost = 0;
  searching_ = readyFlag_ = startOffered_ = startShown_ = false;
  result_ = TSetupResult::Open;
  message_.clear();
  for (size_t i = 1; i < 4; ++i) NetPlayers[i] = {RandomFirstName(), NetSlotLeft};
  PlayerName = savedName.empty() ? UnnamedPlayer : savedName.substr(0, 16);
  NetPlayers[0] = {PlayerName, NetSlotTaken};
  keptSessionName_ = savedSession.empty() || savedSession == "????" ? "Zavrana" : savedSession;
  hostAddress_ = host;
  networkReady_ = CreateNetworkObjects(host, &message_);
  page_ = TSetupPage::Provider;
}

void TNetSetupDialog::ConfirmPlayerName(const std::string& name) {
  if (name.empty()) return;
  PlayerName = name.substr(0, 16);
  NetPlayers[0].Name = PlayerName;
  if (SaveName) SaveName(PlayerName);
  Changed();
}

void TNetSetupDialog::ChooseProvider() {
  if (PlayerName == UnnamedPlayer || !networkReady_) return;
  Show(TSetupPage::HostClient);
}

void TNetSetupDialog::ChooseHost() {
  IsHost = 1;
  NetPlayerIndex = 0;
  sessionName_ = keptSessionName_;
  readyFlag_ = true;  // a host has nothing to search for: it may create at once
  Show(TSetupPage::Host);
}

void TNetSetupDialog::ChooseJoin() {
  IsHost = 0;
  Show(TSetupPage::Sessions);
  StartSearch();
}

void TNetSetupDialog::StartSearch() {
  message_.clear();
  searchTicks_ = 0;
  readyFlag_ = false;
  searching_ = SessionEnumerator.Start(&message_);
}

void TNetSetupDialog::ChooseSession(size_t index) {
  if (page_ != TSetupPage::Sessions || index >= SessionList.size()) return;
  SessionEnumerator.Stop();
  searching_ = false;
  std::string reason;
  if (!JoinSession(index, &reason)) {
    // Full, gone or refused: back to the list with the reason, searching again.
    StartSearch();
    message_ = reason;
    return;
  }
  message_.clear();
  Show(TSetupPage::MultiPlayerClient);
}

void TNetSetupDialog::SetSessionName(const std::string& name) {
  if (name.empty()) return;
  sessionName_ = keptSessionName_ = name;
  if (SaveSessionName) SaveSessionName(name);
}

void TNetSetupDialog::CreateHostedSession() {
  if (page_ != TSetupPage::Host || !readyFlag_) return;
  if (!CreateSession(sessionName_, &message_)) return;
  message_.clear();
  Show(TSetupPage::MultiPlayer);
  ShowStartButton(StartAllowed());
}

void TNetSetupDialog::SetLevel(int32_t level) {
  if (page_ != TSetupPage::MultiPlayer || level < 0 || level > 2) return;
  GameLevel = level;
  SendGameSetup(0);
  Changed();
}

void TNetSetupDialog::SetPlayerCount(int32_t players) {
  if (page_ != TSetupPage::MultiPlayer || players < 2 || players > 4) return;
  NumPlayers = players;
  LimitSessionSeats(players);  // the session list of those who search shows the seats chosen
  SendGameSetup(0);
  ShowStartButton(StartAllowed());
  Changed();
}

void TNetSetupDialog::SelectScenario(int32_t scenario) {
  if (page_ != TSetupPage::MultiPlayer || scenario < 1 || scenario > NetworkScenarios) return;
  if (scenario == SelectedScenario) return;
  SelectedScenario = scenario;
  SendGameSetup(0);
  ShowStartButton(StartAllowed());
  Changed();
}

void TNetSetupDialog::StartGame() {
  if (page_ != TSetupPage::MultiPlayer || !StartAllowed()) return;
  CloseSeats();
  // Every machine's world starts from the host's seed, sent before the start.
  seed_ = RandomizeWorld();
  HostSeed = seed_;
  HostSeedKnown = 1;
  SendWorldSeed(seed_);
  SendStartGame();
  End(TSetupResult::Start);
}

void TNetSetupDialog::ClientStart() {
  if (page_ != TSetupPage::MultiPlayerClient || !startOffered_ || !HostSeedKnown) return;
  seed_ = HostSeed;
  End(TSetupResult::Start);
}

void TNetSetupDialog::Back() {
  switch (page_) {
    case TSetupPage::Provider:
      End(TSetupResult::Cancel);
      return;
    case TSetupPage::MultiPlayer:
    case TSetupPage::MultiPlayerClient: {
      // One page back, as everywhere in the form: out of the session first (the
      // others hear this player leave; a host's leaving ends it for them), then
      // the page that led here, with the set-up as it was when the form opened.
      const bool hosting = page_ == TSetupPage::MultiPlayer;
      Open(PlayerName, hostAddress_, keptSessionName_);
      if (!networkReady_) return End(TSetupResult::Cancel);
      Show(TSetupPage::HostClient);
      hosting ? ChooseHost() : ChooseJoin();
      return;
    }
    case TSetupPage::HostClient:
      Show(TSetupPage::Provider);
      return;
    case TSetupPage::Sessions:
      SessionEnumerator.Stop();
      searching_ = false;
      Show(TSetupPage::HostClient);
      return;
    case TSetupPage::Host:
      Show(TSetupPage::HostClient);
      return;
  }
}

void TNetSetupDialog::Tick(uint32_t elapsedMs) {
  if (page_ != TSetupPage::Sessions || !searching_) return;
  if (SessionEnumerator.Advance(elapsedMs)) Changed();
  if (!SessionEnumerator.Running()) readyFlag_ = true;
  searchTicks_ += elapsedMs;
  // The search goes on while the list is shown, so that it follows the sessions:
  // one that fills up or ends leaves it, a new one comes. Once the passes have
  // had their second, it asks again.
  if (searchTicks_ >= SearchSettleMs && readyFlag_) {
    readyFlag_ = false;
    searchTicks_ = 0;
    SessionEnumerator.Start(&message_);
  }
}

std::string TNetSetupDialog::WaitingText() const {
  if (page_ == TSetupPage::MultiPlayerClient) {
    if (!startOffered_) return "Warte auf den Start durch den Gastgeber ...";
    // The host's limit runs once it has loaded the game and waits for the OKs.
    if (!StartWaitHeard.Known) return "Der Gastgeber hat gestartet: bitte OK";
    return "Der Gastgeber hat gestartet: bitte OK (noch " + std::to_string(SecondsLeft(StartWaitHeard.Deadline)) +
           " s)";
  }
  if (page_ != TSetupPage::MultiPlayer) return "";
  if (SelectedScenario < 1 || SelectedScenario > NetworkScenarios) return "Bitte ein Szenario wählen";
  if (startShown_) return "Alle Mitspieler sind da: OK";
  return "Warte auf Mitspieler (" + std::to_string(std::min(NumRemotePlayers + 1, NumPlayers)) + "/" +
         std::to_string(NumPlayers) + ") ...";
}

const std::string& TNetSetupDialog::Notice() const {
  return message_.empty() && (page_ == TSetupPage::MultiPlayer || page_ == TSetupPage::MultiPlayerClient) ? SetupNote
                                                                                                          : message_;
}

void TNetSetupDialog::SessionLost() {
  message_ = SessionEndText();
  End(TSetupResult::Cancel);
}

void TNetSetupDialog::Show(TSetupPage page) {
  page_ = page;
  Changed();
}

void TNetSetupDialog::End(TSetupResult result) {
  SessionEnumerator.Stop();
  searching_ = false;
  result_ = result;
  Changed();
}

#pragma once
// The set-up dialog's logic, apart from its painting: the pages, what each button
// does, the session search on the dialog's timer and the result. The painted form
// and the scripted run drive it through these calls alike.
//
// Provider -> HostClient -> (Sessions -> MultiPlayerClient) or (Host -> MultiPlayer);
// every page has a way back; the dialog ends with Start (the game is to begin) or
// Cancel.
#include <cstdint>
#include <string>

enum class TSetupPage { Provider, HostClient, Sessions, Host, MultiPlayer, MultiPlayerClient };
enum class TSetupResult { Open, Start, Cancel };

constexpr const char* UnnamedPlayer = "Ihr_Name";
constexpr const char* NoNetworkText = "< keine Netzwerkverbindung >";
constexpr const char* ProviderText = "Internet oder lokales Netz (TCP/IP)";
constexpr const char* SearchingText = "...suchen von Netzwerkspielen";
constexpr int32_t NetworkScenarios = 20;
// The map network scenario s is played on: "World" s + 20.
inline std::string NetworkScenarioMap(int32_t scenario) { return "World" + std::to_string(scenario + 20); }

class TNetSetupDialog {
 public:
  // Opens the dialog: the set-up state reset, the player's name from the settings
  // (empty: "Ihr_Name"), random names for the other seats, and the network objects
  // for `host` ("" searches; "host:port" asks that machine).
  // `savedSession` is the game name the player gave last ("" or "????": "Zavrana").
  void Open(const std::string& savedName, const std::string& host, const std::string& savedSession = "");

  // Provider page.
  void ConfirmPlayerName(const std::string& name);  // the name edit's Enter
  void ChooseProvider();                            // only with a name of one's own
  // HostClient page.
  void ChooseHost();
  void ChooseJoin();
  // Sessions page: join entry i of the list.
  void ChooseSession(size_t index);
  // Host page: the session's name, then create it.
  void SetSessionName(const std::string& name);
  void CreateHostedSession();
  // MultiPlayer page (host).
  void SetLevel(int32_t level);           // 0..2
  void SetPlayerCount(int32_t players);   // 2..4
  void SelectScenario(int32_t scenario);  // 1..20
  void StartGame();                       // StartMulti: with enough players and a scenario
  // MultiPlayerClient page: NetOk5, shown once the host started.
  void ClientStart();
  // Every page's way back; from Provider it ends the dialog, from the two game
  // pages it leaves the session for the page before (Host, Sessions).
  void Back();
  // The dialog's 50 ms timer: the session search.
  void Tick(uint32_t elapsedMs);

  // The set-up's messages reach the dialog through these.
  void StartOffered() { startOffered_ = true; }
  void ShowStartButton(bool shown) { startShown_ = shown; }
  void SessionLost();
  void Changed() { ++revision_; }

  TSetupPage Page() const { return page_; }
  TSetupResult Result() const { return result_; }
  bool NetworkReady() const { return networkReady_; }
  const char* Provider() const { return networkReady_ ? ProviderText : NoNetworkText; }
  const std::string& Message() const { return message_; }  // the last failure, shown on the page
  // What the page's message line says: the last failure, else a note on the set-up.
  const std::string& Notice() const;
  // What the game pages wait for, or what the player may do next ("" elsewhere).
  std::string WaitingText() const;
  const std::string& SessionName() const { return sessionName_; }
  bool StartButtonShown() const { return startShown_; }
  bool ClientStartShown() const { return startOffered_; }
  bool Searching() const { return searching_; }
  int32_t Revision() const { return revision_; }
  // The host's seed for the new game, sent with the start.
  uint64_t Seed() const { return seed_; }
  // Asked for the name to be kept in the settings (QEN.INI).
  void (*SaveName)(const std::string& name) = nullptr;
  // Asked for the game's name to be kept there too, for the next game.
  void (*SaveSessionName)(const std::string& name) = nullptr;

 private:
  void Show(TSetupPage page);
  void StartSearch();
  void End(TSetupResult result);

  TSetupPage page_ = TSetupPage::Provider;
  TSetupResult result_ = TSetupResult::Open;
  bool networkReady_ = false;
  bool searching_ = false;
  bool readyFlag_ = false;
  bool startOffered_ = false;
  bool startShown_ = false;
  uint32_t searchTicks_ = 0;
  int32_t revision_ = 0;
  uint64_t seed_ = 0;
  std::string sessionName_ = "Zavrana";
  std::string keptSessionName_ = "Zavrana";
  std::string hostAddress_;  // the machine asked ("" searches), kept for a new session
  std::string message_;
};

// The dialog of the running set-up (null outside it), for the session's messages.
extern TNetSetupDialog* ActiveSetupDialog;

#include "shell/NetworkForm.h"

#include <algorithm>

#include "multiplayer/NetStartup.h"
#include "multiplayer/NetState.h"
#include "platform/Keyboard.h"
#include "platform/Paths.h"
#include "platform/Text1252.h"
#include "world/DataPaths.h"
#include "world/ScenarioTexts.h"
#include "world/SoundOutcalls.h"

namespace {

constexpr TColor Yellow = 0x0000FFFF, Silver = 0x00C0C0C0, Grey = 0x00606060, Face = 0x00402818, Lit = 0x00804830;
constexpr int32_t ListRows = 10;
constexpr int32_t PressSound = 75, ScenarioSound = 76;
constexpr int32_t TextRows = 4;
constexpr int32_t MaxTextTop = sztext::DescriptionLines - TextRows;
constexpr const char* LevelCaptions[3] = {"Leicht", "Mittel", "Schwer"};

size_t PageIndex(TSetupPage page) { return static_cast<size_t>(page); }

void Look(TUiLabel* l, TColor face, TColor text, int32_t height) {
  l->SetAutoSize(false);
  l->SetTransparent(face == clNone);
  if (face != clNone) l->Color = face;
  l->Font.Name = "Times New Roman";
  l->Font.Height = height;
  l->Font.Color = text;
  l->SetAlignment(agCenterLeft);
}

}  // namespace

TNetworkForm::TNetworkForm(TNetSetupDialog& dialog) : dialog_(dialog) {
  SetName("aNetworkForm");
  Color = clBlack;
  KeyPreview = true;
  SetBounds(0, 0, 800, 600);
  BuildProviderPages();
  BuildGamePages();
  for (size_t p = 0; p < pages_.size(); ++p) {
    TUiLabel* message = Text(static_cast<TSetupPage>(p), "NetMessage" + std::to_string(p), {40, 540, 760, 570});
    message->Font.Color = Yellow;
    messages_.push_back(message);
  }
  Refresh();
}

TUiLabel* TNetworkForm::Text(TSetupPage page, const std::string& name, platform::RECT r, const std::string& caption) {
  auto* l = new TUiLabel(this);
  l->SetName(name);
  Look(l, clNone, Silver, -18);
  l->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  l->SetCaption(platform::ToCp1252(caption));
  l->SetParent(this);
  pages_[PageIndex(page)].push_back(l);
  return l;
}

TUiLabel* TNetworkForm::Button(TSetupPage page, const std::string& name, platform::RECT r, const std::string& caption,
                               std::function<void()> click) {
  TUiLabel* b = Text(page, name, r, "  " + caption);
  Look(b, Face, Silver, -18);
  b->OnClick = [this, click](TObject*) { Act(click); };
  b->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    SoundOutcalls.PlaySoundEffect(PressSound);
  };
  return b;
}

TEdit* TNetworkForm::Edit(TSetupPage page, const std::string& name, platform::RECT r,
                          std::function<void(const std::string&)> enter) {
  auto* e = new TEdit(this);
  e->SetName(name);
  e->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  e->SetParent(this);
  e->MaxLength = 16;
  e->OnKeyDown = [this, e, enter](TObject*, uint16_t& key, TShiftState) {
    if (key != platform::VK_RETURN) return;
    key = 0;
    Act([e, enter] { enter(platform::FromCp1252(e->Text())); });
  };
  pages_[PageIndex(page)].push_back(e);
  return e;
}

void TNetworkForm::Act(const std::function<void()>& action) {
  action();
  Refresh();
}

void TNetworkForm::BuildProviderPages() {
  using enum TSetupPage;
  Text(Provider, "ProviderTitle", {40, 40, 760, 80}, "Netzwerkspiel");
  Text(Provider, "PlayerNameLabel0", {40, 120, 200, 150}, "Ihr Name:");
  Button(Provider, "PlayerNameLabel1", {210, 120, 500, 150}, "", [this] {
    PlayerNameEdit->SetText(platform::ToCp1252(PlayerName));
    nameEditOpen_ = true;
  });
  PlayerNameEdit = Edit(Provider, "PlayerName", {210, 160, 500, 188}, [this](const std::string& name) {
    dialog_.ConfirmPlayerName(name);
    nameEditOpen_ = false;
  });
  Button(Provider, "Provider0", {40, 240, 500, 276}, "", [this] { dialog_.ChooseProvider(); });
  Button(Provider, "NetBack1", {40, 480, 200, 516}, "Zurück", [this] { dialog_.Back(); });

  Text(HostClient, "HostClientTitle", {40, 40, 760, 80}, "Spiel eröffnen oder beitreten");
  Button(HostClient, "HostImageBtn", {40, 140, 400, 180}, "Ein Spiel eröffnen", [this] { dialog_.ChooseHost(); });
  Button(HostClient, "JoinImageBtn", {40, 200, 400, 240}, "Einem Spiel beitreten", [this] { dialog_.ChooseJoin(); });
  Button(HostClient, "NetBack2", {40, 480, 200, 516}, "Zurück", [this] { dialog_.Back(); });

  Text(Sessions, "SessionsTitle", {40, 40, 760, 80}, "Netzwerkspiele");
  Text(Sessions, "SessionStatus", {40, 90, 760, 120});
  for (size_t i = 0; i < 4; ++i)
    Button(Sessions, "Session" + std::to_string(i), {40, 140 + int32_t(i) * 50, 500, 180 + int32_t(i) * 50}, "",
           [this, i] { dialog_.ChooseSession(i); });
  Button(Sessions, "NetBack3", {40, 480, 200, 516}, "Zurück", [this] { dialog_.Back(); });

  Text(Host, "HostTitle", {40, 40, 760, 80}, "Ein Spiel eröffnen");
  Text(Host, "HostSessionNameLabel", {40, 120, 240, 150}, "Name des Spiels:");
  SessionNameEdit = Edit(Host, "HostSessionName", {250, 120, 500, 148},
                         [this](const std::string& name) { dialog_.SetSessionName(name); });
  Button(Host, "NetOk4", {600, 480, 760, 516}, "OK", [this] {
    dialog_.SetSessionName(platform::FromCp1252(SessionNameEdit->Text()));
    dialog_.CreateHostedSession();
  });
  Button(Host, "NetBack4", {40, 480, 200, 516}, "Zurück", [this] { dialog_.Back(); });
}

void TNetworkForm::BuildGamePages() {
  using enum TSetupPage;
  Text(MultiPlayer, "MultiTitle", {40, 20, 760, 56}, "Szenario, Schwierigkeit und Spieler");
  for (int32_t i = 0; i < ListRows; ++i) {
    // A row sounds only when it chooses another scenario.
    TUiLabel* row =
        Button(MultiPlayer, "MSzenario" + std::to_string(i + 1), {40, 66 + i * 28, 400, 92 + i * 28}, "", [this, i] {
          const int32_t before = SelectedScenario;
          dialog_.SelectScenario(listTop_ + i);
          if (SelectedScenario == before) return;
          SoundOutcalls.PlaySoundEffect(ScenarioSound);
          textTop_ = 0;
        });
    row->OnMouseDown = nullptr;
  }
  Button(MultiPlayer, "MSzenarioScrollButtonUp", {410, 66, 440, 92}, "^",
         [this] { listTop_ = std::max(listTop_ - 1, 1); });
  Button(MultiPlayer, "MSzenarioScrollButtonDown", {410, 318, 440, 344}, "v",
         [this] { listTop_ = std::min(listTop_ + 1, NetworkScenarios - ListRows + 1); });
  // The chosen scenario's goal or description, four lines of it.
  Button(MultiPlayer, "MZielBtn", {40, 354, 160, 380}, "Ziel", [this] { showDescription_ = false; });
  Button(MultiPlayer, "MBeschBtn", {170, 354, 330, 380}, "Beschreibung", [this] { showDescription_ = true; });
  for (int32_t i = 0; i < TextRows; ++i) {
    TUiLabel* row = Text(MultiPlayer, "MText" + std::to_string(i + 1), {40, 386 + i * 22, 720, 408 + i * 22});
    row->Font.Height = -15;
  }
  Button(MultiPlayer, "MTextScrollButtonUp", {730, 386, 760, 408}, "^",
         [this] { textTop_ = std::max(textTop_ - 1, 0); });
  Button(MultiPlayer, "MTextScrollButtonDown", {730, 452, 760, 474}, "v",
         [this] { textTop_ = std::min(textTop_ + 1, MaxTextTop); });
  for (int32_t i = 0; i < 3; ++i)
    Button(MultiPlayer, "MLevel" + std::to_string(i + 1), {480 + i * 96, 70, 570 + i * 96, 100}, LevelCaptions[i],
           [this, i] { dialog_.SetLevel(i); });
  for (int32_t n = 2; n <= 4; ++n)
    Button(MultiPlayer, "Players" + std::to_string(n), {480 + (n - 2) * 96, 120, 570 + (n - 2) * 96, 150},
           std::to_string(n) + " Spieler", [this, n] { dialog_.SetPlayerCount(n); });
  for (int32_t i = 0; i < 4; ++i)
    Text(MultiPlayer, "MLabelPlayer" + std::to_string(i + 1), {480, 180 + i * 34, 760, 210 + i * 34});
  Button(MultiPlayer, "StartMulti", {600, 480, 760, 516}, "Spiel starten", [this] { dialog_.StartGame(); });
  Button(MultiPlayer, "MultiZurueckImage", {40, 480, 200, 516}, "Zurück", [this] { dialog_.Back(); });

  Text(MultiPlayerClient, "ClientTitle", {40, 20, 760, 56}, "Das Spiel des Gastgebers");
  Text(MultiPlayerClient, "MPClientSzenario", {40, 70, 760, 100});
  Text(MultiPlayerClient, "ClientLevel", {40, 110, 760, 140});
  for (int32_t i = 0; i < 4; ++i)
    Text(MultiPlayerClient, "MLabelPlayerClient" + std::to_string(i + 1), {40, 160 + i * 34, 400, 190 + i * 34});
  Button(MultiPlayerClient, "NetOk5", {600, 480, 760, 516}, "Los geht's", [this] { dialog_.ClientStart(); });
  Button(MultiPlayerClient, "ZurueckImageClient", {40, 480, 200, 516}, "Zurück", [this] { dialog_.Back(); });
}

TUiLabel* TNetworkForm::Label(const std::string& name) const {
  for (const auto& page : pages_)
    for (TControl* c : page)
      if (c->Name() == name) return dynamic_cast<TUiLabel*>(c);
  return nullptr;
}

bool TNetworkForm::Shows(const std::string& name) const {
  for (const TControl* c : pages_[PageIndex(shown_)])
    if (c->Name() == name) return c->Visible();
  return false;
}

void TNetworkForm::Refresh() {
  const TSetupPage page = dialog_.Page();
  if (page != shown_) {
    nameEditOpen_ = false;
    if (SessionNameEdit) SessionNameEdit->SetText(platform::ToCp1252(dialog_.SessionName()));
  }
  shown_ = page;
  for (size_t p = 0; p < pages_.size(); ++p)
    for (TControl* c : pages_[p]) c->SetVisible(p == PageIndex(page));
  PlayerNameEdit->SetVisible(page == TSetupPage::Provider && nameEditOpen_);
  auto caption = [this](const std::string& name, const std::string& text) {
    if (TUiLabel* l = Label(name)) l->SetCaption(platform::ToCp1252(text));
  };
  auto colour = [this](const std::string& name, TColor face, TColor text) {
    if (TUiLabel* l = Label(name)) {
      l->Color = face;
      l->Font.Color = text;
      l->Invalidate();
    }
  };
  caption("PlayerNameLabel1", "  " + PlayerName);
  caption("Provider0", std::string("  ") + dialog_.Provider());
  // The provider waits for a name of the player's own.
  colour("Provider0", Face, PlayerName != UnnamedPlayer && dialog_.NetworkReady() ? Silver : Grey);
  caption("SessionStatus", dialog_.Searching() ? SearchingText : "");
  for (size_t i = 0; i < 4; ++i) {
    TUiLabel* s = Label("Session" + std::to_string(i));
    const bool listed = i < SessionList.size();
    if (!listed) s->SetVisible(false);
    if (listed)
      s->SetCaption(platform::ToCp1252("  " + SessionList[i].Name + " (" + std::to_string(SessionList[i].Players) +
                                       "/" + std::to_string(SessionList[i].MaxPlayers) + ")"));
  }
  for (int32_t i = 0; i < ListRows; ++i) {
    const int32_t scenario = listTop_ + i;
    const std::string& title = titles_[static_cast<size_t>(scenario - 1)];
    const std::string name = "MSzenario" + std::to_string(i + 1);
    caption(name, "  " + std::to_string(scenario) + ". " + title);
    colour(name, scenario == SelectedScenario ? Lit : Face, scenario == SelectedScenario ? Yellow : Silver);
  }
  for (int32_t i = 0; i < 3; ++i)
    colour("MLevel" + std::to_string(i + 1), i == GameLevel ? Lit : Face, i == GameLevel ? Yellow : Silver);
  for (int32_t n = 2; n <= 4; ++n)
    colour("Players" + std::to_string(n), n == NumPlayers ? Lit : Face, n == NumPlayers ? Yellow : Silver);
  for (size_t i = 0; i < 4; ++i) {
    const bool taken = NetPlayers[i].SlotState == NetSlotTaken;
    const std::string line = taken ? NetPlayers[i].Name : "(frei)";
    caption("MLabelPlayer" + std::to_string(i + 1), line);
    caption("MLabelPlayerClient" + std::to_string(i + 1), line);
  }
  const bool chosen = SelectedScenario >= 1 && SelectedScenario <= NetworkScenarios;
  caption("MPClientSzenario",
          chosen ? "Szenario " + std::to_string(SelectedScenario) + ": " + titles_[size_t(SelectedScenario - 1)] : "");
  colour("MZielBtn", showDescription_ ? Face : Lit, showDescription_ ? Silver : Yellow);
  colour("MBeschBtn", showDescription_ ? Lit : Face, showDescription_ ? Yellow : Silver);
  for (int32_t i = 0; i < TextRows; ++i) {
    std::string line;
    if (chosen) {
      const TScenarioText& text = texts_[size_t(SelectedScenario - 1)];
      if (showDescription_)
        line = text.Description[size_t(textTop_ + i)];
      else
        line = i == 0 ? text.GoalLine1 : i == 1 ? text.GoalLine2 : "";
    }
    caption("MText" + std::to_string(i + 1), line);
  }
  caption("ClientLevel", std::string("Schwierigkeit: ") + LevelCaptions[std::clamp(GameLevel, 0, 2)]);
  if (!dialog_.StartButtonShown()) Label("StartMulti")->SetVisible(false);
  if (!dialog_.ClientStartShown()) Label("NetOk5")->SetVisible(false);
  for (TUiLabel* m : messages_) m->SetCaption(platform::ToCp1252(dialog_.Message()));
  Invalidate();
}

void TNetworkForm::SetScenarioTexts(const std::array<TScenarioText, NetworkScenarios>& texts) {
  texts_ = texts;
  for (size_t i = 0; i < texts.size(); ++i) titles_[i] = texts[i].Title;
}

std::array<TScenarioText, NetworkScenarios> NetworkScenarioTexts() {
  std::array<TScenarioText, NetworkScenarios> texts;
  std::string error;
  const std::vector<uint8_t> file = ReadScenarioTextFile(platform::ResolvePath(GetMapPath("SZtext.dat")), &error);
  for (int32_t s = 1; s <= NetworkScenarios; ++s)
    texts[static_cast<size_t>(s - 1)] = DecodeScenarioText(file, s + 20, 0);
  return texts;
}

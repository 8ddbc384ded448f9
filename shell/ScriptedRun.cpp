#include "shell/ScriptedRun.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "components/Controls.h"
#include "components/Forms.h"
#include "graphics/DSSTREAM.h"
#include "graphics/FigurePlace.h"
#include "graphics/FrameState.h"
#include "graphics/MapView.h"
#include "graphics/MiniMapPicture.h"
#include "multiplayer/Lockstep.h"
#include "multiplayer/NetState.h"
#include "multiplayer/SharedStateHash.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/Messages.h"
#include "platform/MmTimer.h"
#include "platform/Present.h"
#include "platform/SysInfo.h"
#include "platform/Text1252.h"
#include "platform/TextLog.h"
#include "platform/VirtualTimers.h"
#include "platform/Window.h"
#include "shell/AmbientSounds.h"
#include "shell/BuildMenu.h"
#include "shell/GameTick.h"
#include "shell/MainForm.h"
#include "shell/MainLoop.h"
#include "shell/MapPanelInput.h"
#include "shell/SavePage.h"
#include "shell/ResourceLoaders.h"
#include "shell/ScreenReport.h"
#include "shell/SidePanelActions.h"
#include "shell/Screenshot.h"
#include "shell/ScriptedPlay.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "simulation/GameTimerOutcalls.h"
#include "simulation/SavedGame.h"
#include "simulation/Unlocks.h"
#include "world/ChatLines.h"
#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/MarketBuyPage.h"
#include "world/OfferBoard.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/TradeContracts.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

struct TRun {
  bool Virtual = false;
  int64_t MaxTicks = 0;  // 0 = no limit
  std::deque<TScriptAction> Actions;
  // Every timer of the program (the game's clock, the sound's pacer ...) without
  // threads: the loop fires the next one whenever it is idle.
  platform::TVirtualTimers Timers;
  std::deque<int32_t> Sounds;
  // Rounds the loop waited while the game timer was off (the end pictures wait
  // so): they count as ticks of the script, so its actions still come due.
  int64_t StoppedTicks = 0;
  void (*BoundPlaySound)(int32_t) = nullptr;
  // The sounds of what is in view (they go to the sound unit, not through SoundOutcalls).
  std::deque<int32_t> AmbientSounds;
  TAmbientSoundSink BoundAmbient{};
  // A screen report waits for the next whole frame, whose texts the log takes.
  std::vector<std::string> PendingScreen;  // dir, name
  int32_t ScreenAfterFrame = 0;
  // Rounds waited since the screen action: a picture that stands without frames
  // (the help, the end pictures) is reported after a few.
  int32_t ScreenIdleRounds = 0;
  // The part of a millisecond the pump rounds have taken and the clock not yet passed.
  uint32_t PumpMicros = 0;
};
TRun Run;

// The time a round of the message pump takes on the virtual clock of a network
// game. The game pumps between the pieces of its work (each layer and sprite
// object of a frame, some thousands of rounds), and a real timer posts its tick
// into whichever of those pumps it falls in: so the virtual one does too, or no
// test would meet a tick inside the first frame's drawing. At this cost a frame
// takes about 30 ms, as on a machine slower than the game's 20 ms clock, so that
// ticks fall inside the drawing again and again. While the seat waits for the
// others' answers its clock stands, as before: it would only draw frame after
// frame and keep the other seats from the processor. A single game's script
// counts ticks and takes its pages between frames: there the clock moves when the
// main loop is idle only, and every tick gets its frame.
constexpr uint32_t PumpRoundMicros = 5;

void PassPumpRound() {
  if (NetworkGame != 1 || !LockstepStepReady()) return;
  Run.PumpMicros += PumpRoundMicros;
  if (Run.PumpMicros < 1000) return;
  const uint32_t ms = Run.PumpMicros / 1000;
  Run.PumpMicros %= 1000;
  Run.Timers.Pass(ms);
}

// The frame presented since the screen action: the report of what it shows.
constexpr int32_t StandingPictureRounds = 4;

void FinishPendingScreen() {
  if (Run.PendingScreen.empty()) return;
  if (FramesPresented <= Run.ScreenAfterFrame && Run.ScreenIdleRounds < StandingPictureRounds) return;
  std::vector<platform::TDrawnText> texts = platform::StopTextLog();
  std::erase_if(texts, [](const platform::TDrawnText& t) { return t.Source != platform::TextByProgram; });
  int width = 0, height = 0;
  const std::vector<uint16_t> picture = platform::ReadScreen(&width, &height);
  const std::string dir = Run.PendingScreen[0], name = Run.PendingScreen[1];
  Run.PendingScreen.clear();
  if (!WriteScreenReport(dir, name, picture, width, height, texts))
    std::fprintf(stderr, "Zavrana: Der Bildschirmbericht %s/%s kann nicht geschrieben werden\n", dir.c_str(), name.c_str());
}

constexpr size_t SoundsKept = 8;

int32_t VirtualKey(const std::string& name) {
  static const std::map<std::string, int32_t> Names = {
      {"TAB", platform::VK_TAB},       {"RETURN", platform::VK_RETURN}, {"ENTER", platform::VK_RETURN},
      {"ESCAPE", platform::VK_ESCAPE}, {"ESC", platform::VK_ESCAPE},    {"BACK", platform::VK_BACK},
      {"SPACE", platform::VK_SPACE},   {"LEFT", platform::VK_LEFT},     {"RIGHT", platform::VK_RIGHT},
      {"UP", platform::VK_UP},         {"DOWN", platform::VK_DOWN}};
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (auto it = Names.find(upper); it != Names.end()) return it->second;
  if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0]))) return upper[0];
  if (upper.size() >= 2 && upper[0] == 'F' && std::isdigit(static_cast<unsigned char>(upper[1]))) {
    const int n = std::atoi(upper.c_str() + 1);
    if (n >= 1 && n <= 12) return platform::VK_F1 + n - 1;
  }
  char* end = nullptr;
  const long v = std::strtol(name.c_str(), &end, 0);
  return end != name.c_str() && *end == '\0' && v > 0 && v < 256 ? static_cast<int32_t>(v) : 0;
}

// The SDL key whose virtual key is vk.
SDL_Keycode SdlKeyOf(int32_t vk) {
  static const SDL_Keycode Candidates[] = {SDLK_TAB,   SDLK_RETURN, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_SPACE, SDLK_LEFT,
                                           SDLK_RIGHT, SDLK_UP,     SDLK_DOWN,   SDLK_F1,        SDLK_F2,    SDLK_F3,
                                           SDLK_F4,    SDLK_F5,     SDLK_F6,     SDLK_F7,        SDLK_F8,    SDLK_F9,
                                           SDLK_F10,   SDLK_F11,    SDLK_F12};
  if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 'a';
  if (vk >= '0' && vk <= '9') return vk;
  for (SDL_Keycode k : Candidates)
    if (platform::VirtualKeyFromSdl(k) == vk) return k;
  return SDLK_UNKNOWN;
}

void Deliver(const SDL_Event& e) {
  if (platform::Window* w = platform::Window::Main()) w->HandleEvent(e);
}

void SendKey(int32_t vk, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SdlKeyOf(vk);
  if (e.key.keysym.sym != SDLK_UNKNOWN) Deliver(e);
}

void SendText(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
  Deliver(e);
}

void SendMouse(int32_t x, int32_t y, const std::string& button, const std::string& what, int32_t clicks) {
  SDL_Event e{};
  if (what == "move") {
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    Deliver(e);
    return;
  }
  e.button.button = button == "right" ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
  e.button.x = x, e.button.y = y;
  e.button.clicks = 1;
  if (what == "queued") {
    // As a quick hand's press and release come: both wait in the window's queue
    // until the program next takes its events.
    e.button.clicks = uint8_t(std::clamp(clicks, 1, 255));
    e.type = SDL_MOUSEBUTTONDOWN;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    return;
  }
  if (what == "down" || what == "click") e.type = SDL_MOUSEBUTTONDOWN, Deliver(e);
  if (what == "up" || what == "click") e.type = SDL_MOUSEBUTTONUP, Deliver(e);
}

// A JSON string: valid UTF-8 whatever the text holds (a byte that is no UTF-8 is
// read as Windows-1252, the code page of every text from the network).
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : platform::ValidUtf8(s)) {
    if (c == '"' || c == '\\') {
      out += '\\', out += static_cast<char>(c);
    } else if (c < 32) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

int32_t PageOf(const char* notebook) {
  const TNotebook* n = MainForm ? MainForm->FindNotebook(notebook) : nullptr;
  return n ? n->PageIndex() : -1;
}

void WriteDump(const std::string& file) {
  std::ofstream out(file);
  out << GameSnapshotJson();
  if (!out) std::fprintf(stderr, "Zavrana: %s kann nicht geschrieben werden\n", file.c_str());
}

// The local player's training, buildings and people, and where the view stands:
// enough for a script's author to aim clicks at them.
void WriteTrainingAndPeople(std::ostringstream& j, int32_t local) {
  j << "  \"origin\": [" << ViewState.OriginX << ", " << ViewState.OriginY << "],\n";
  j << "  \"selectedBuilding\": " << GameState.SelectedBuilding << ",\n";
  j << "  \"trainingButtons\": [";
  for (int32_t type = 0, shown = 0; type <= LastPersonType; ++type) {
    const char* name = TrainingButtonName(type);
    const TControl* button = name != nullptr && MainForm ? MainForm->FindControl(name) : nullptr;
    if (button != nullptr && button->Visible()) j << (shown++ ? ", " : "") << Quoted(name);
  }
  j << "],\n";
  j << "  \"trainingJobs\": [";  // type, time left, tile
  bool first = true;
  for (const TTrainingJob& t : GameState.TrainingJobs) {
    if (t.Owner != local) continue;
    j << (first ? "" : ", ") << "[" << t.PersonType << ", " << t.Remaining << ", " << t.X << ", " << t.Y << "]";
    first = false;
  }
  j << "],\n";
  j << "  \"ownBuildings\": [";  // slot, type, anchor tile, a tile it covers (the middle one)
  first = true;
  for (int32_t s = 1; s < BuildingSlots; ++s) {
    if (Buildings[s].Owner != local) continue;
    int64_t sx = 0, sy = 0, n = 0;
    for (int32_t x = 0; x < MapSize; ++x)
      for (int32_t y = 0; y < MapSize; ++y)
        if (GetMapBuilding(x, y) == s) sx += x, sy += y, ++n;
    if (n == 0) continue;
    j << (first ? "" : ", ") << "[" << s << ", " << Buildings[s].Type << ", " << Buildings[s].X << ", "
      << Buildings[s].Y << ", " << sx / n << ", " << sy / n << "]";
    first = false;
  }
  j << "],\n";
  j << "  \"ownFigures\": [";  // slot, type, tile, selected, target tile
  first = true;
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const TFigureRecord& r = Figures[f];
    if (r.Owner != local) continue;
    j << (first ? "" : ", ") << "[" << f << ", " << r.Type << ", " << r.X << ", " << r.Y << ", " << r.Selected << ", "
      << r.TargetX << ", " << r.TargetY << "]";
    first = false;
  }
  j << "],\n";
}

// What a save would keep: a hash of each block of the image and the random streams
// of the side file, so that runs can be compared byte for byte where they must agree.
void WriteSavedStateJson(std::ostringstream& j) {
  // The image takes the panel's settings into the game state; a dump changes nothing.
  int32_t cells[std::size(GameState.SavedPanelCells)];
  std::memcpy(cells, GameState.SavedPanelCells, sizeof cells);
  const std::vector<uint8_t> image = SaveGameImage();
  std::memcpy(GameState.SavedPanelCells, cells, sizeof cells);
  j << "  \"savedBlocks\": {";
  const auto blocks = SavedGameBlocks();
  for (size_t i = 0; i < blocks.size(); ++i)
    j << (i ? ", " : "") << "\"" << blocks[i].Name << "\": \"" << std::hex
      << HashSavedGameImage(std::span(image).subspan(blocks[i].Offset, blocks[i].Size)) << std::dec << "\"";
  const TRandomStates s = CaptureRandomStates();
  j << "},\n  \"streams\": [\"" << std::hex << s.World << "\", \"" << s.Players[0] << "\", \"" << s.Players[1]
    << "\", \"" << s.Players[2] << "\", \"" << s.Players[3] << "\", \"" << s.Presentation << "\", \"" << s.Authority
    << std::dec << "\"],\n";
}

}  // namespace

bool RunInputAction(const TScriptAction& a) {
  if (a.Verb == "key" || a.Verb == "tap") {
    const int32_t vk = a.Args.empty() ? 0 : VirtualKey(a.Args[0]);
    const std::string how = a.Args.size() > 1 ? a.Args[1] : "";
    if (how != "up") SendKey(vk, true);
    if (how != "down") SendKey(vk, false);
  } else if (a.Verb == "mouse" && a.Args.size() >= 4) {
    SendMouse(std::atoi(a.Args[0].c_str()), std::atoi(a.Args[1].c_str()), a.Args[2], a.Args[3],
              a.Args.size() > 4 ? std::atoi(a.Args[4].c_str()) : 1);
  } else if (a.Verb == "text") {
    SendText(a.Text);
  } else {
    return false;
  }
  return true;
}

namespace {

void RunAction(const TScriptAction& a) {
  if (RunInputAction(a)) return;
  if (a.Verb == "dump" && !a.Args.empty()) {
    WriteDump(a.Args[0]);
  } else if (a.Verb == "screenshot") {
    SaveScreenshot();
  } else if (a.Verb == "screen" && a.Args.size() >= 2) {
    Run.PendingScreen = {a.Args[0], a.Args[1]};
    Run.ScreenAfterFrame = FramesPresented;
    Run.ScreenIdleRounds = 0;
    platform::StartTextLog();
  } else if (a.Verb == "play") {
    if (!RunPlayAction(a.Args)) std::fprintf(stderr, "play: unknown action %s\n", a.Text.c_str());
  } else if (a.Verb == "crash") {
    std::_Exit(3);  // gone at once, as a killed process: no goodbye to the session
  }
}

int64_t ScriptTicks() { return GameTicksRun + Run.StoppedTicks; }

// A network game's script counts lockstep steps: every machine acts and dumps at
// the same point of the game, however fast its own clock runs.
int64_t ScriptClock() { return NetworkGame == 1 ? LockstepSteps : ScriptTicks(); }

void RunActionsDue(int64_t clock) {
  while (!Run.Actions.empty() && Run.Actions.front().Tick <= clock) {
    const TScriptAction a = Run.Actions.front();
    Run.Actions.pop_front();
    RunAction(a);
  }
}

void RunDueActions() { RunActionsDue(ScriptTicks()); }

// What is due, and the safety stop; false when the game is to end. A network
// game's actions run at the lockstep's step boundaries instead.
bool ScriptStep() {
  if (NetworkGame != 1) RunDueActions();
  if (Run.MaxTicks > 0 && ScriptClock() >= Run.MaxTicks) {
    QuitGame = 1;
    return false;
  }
  return true;
}

void ScriptIdle() {
  // Past the safety stop, time still passes: a wait inside the game (for a sound
  // to end) must see it end.
  const bool running = ScriptStep();
  if (running && !Run.PendingScreen.empty() && FramesPresented <= Run.ScreenAfterFrame) {
    ++Run.ScreenIdleRounds;
    FinishPendingScreen();
  }
  if (running && !GameTimerOutcalls.IsEnabled()) ++Run.StoppedTicks;
  // A network game's virtual clock waits for the others instead of spinning.
  const bool waiting = NetworkGame == 1 && !LockstepStepReady();
  if (!Run.Virtual)
    WaitForGameMessages();  // as the program waits
  else if (waiting)
    platform::WaitMessage(20);
  else if (!GameTimerOutcalls.IsEnabled() || !Run.Timers.FireNext())
    Run.Timers.Pass(20);  // the game clock stands (end pictures): a tick's time passes at once
}

void Keep(std::deque<int32_t>& sounds, int32_t id) {
  sounds.push_back(id);
  if (sounds.size() > SoundsKept) sounds.pop_front();
}

void RecordSound(int32_t id) {
  Keep(Run.Sounds, id);
  if (Run.BoundPlaySound) Run.BoundPlaySound(id);
}

// An ambient sound counts when its channel took it.
bool RecordAmbient(bool (*play)(uint32_t), uint32_t id) {
  const bool started = play != nullptr && play(id);
  if (started) Keep(Run.AmbientSounds, static_cast<int32_t>(id));
  return started;
}

// "typed" is the typed line as a player types it: Tab, the text, Enter, a tick apart.
void Expand(TScriptAction a, std::vector<TScriptAction>& out) {
  if (a.Verb != "typed") {
    out.push_back(std::move(a));
    return;
  }
  out.push_back({a.Tick, "tap", {"TAB"}, "TAB"});
  out.push_back({a.Tick + 1, "text", {}, a.Text});
  out.push_back({a.Tick + 2, "tap", {"RETURN"}, "RETURN"});
}

}  // namespace

std::optional<std::vector<TScriptAction>> ParseScript(std::string_view text, std::string* error) {
  static const char* Verbs[] = {"key", "tap", "mouse", "text", "typed", "dump", "screenshot", "screen", "crash", "play", "await"};
  std::vector<TScriptAction> actions;
  std::istringstream in{std::string(text)};
  std::string line;
  for (int32_t number = 1; std::getline(in, line); ++number) {
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string at;
    if (!(words >> at)) continue;
    TScriptAction a;
    if (at != "at" || !(words >> a.Tick) || a.Tick < 0 || !(words >> a.Verb) ||
        std::find(std::begin(Verbs), std::end(Verbs), a.Verb) == std::end(Verbs)) {
      if (error) *error = "script line " + std::to_string(number) + ": " + line;
      return std::nullopt;
    }
    std::getline(words, a.Text);
    a.Text.erase(0, a.Text.find_first_not_of(' '));
    std::istringstream args(a.Text);
    for (std::string w; args >> w;) a.Args.push_back(w);
    Expand(std::move(a), actions);
  }
  std::stable_sort(actions.begin(), actions.end(),
                   [](const TScriptAction& l, const TScriptAction& r) { return l.Tick < r.Tick; });
  return actions;
}

std::vector<TScriptAction> ReadEnvironmentScript(const char* variable) {
  const char* file = std::getenv(variable);
  if (file == nullptr || *file == '\0') return {};
  std::ifstream in(file);
  if (!in) throw std::runtime_error(std::string("Das Skript ") + file + " kann nicht gelesen werden");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto actions = ParseScript(text.str(), &error);
  if (!actions) throw std::runtime_error(error);
  return std::move(*actions);
}

void StartScriptedRun() {
  GameTicksRun = 0;
  Run.StoppedTicks = 0;
  const char* v = std::getenv("ZAV_VIRTUAL_CLOCK");
  Run.Virtual = v != nullptr && v[0] == '1';
  if (Run.Virtual) {
    platform::SetTimerBackend(&Run.Timers);
    // The sound runs on the same clock: a channel plays its sound over that much of
    // the run's time, and the pacer refills it in step.
    platform::SetAudioClockForTest([] { return Run.Timers.Now() * 1000; });
    Run.PumpMicros = 0;
    platform::SetPumpClock(PassPumpRound);
  }
  platform::SetInstantWaits(Run.Virtual);  // the clock's waits pass at once too
  if (const char* max = std::getenv("ZAV_MAX_TICKS")) Run.MaxTicks = std::atoll(max);
  // A single game stops at its tick exactly, however many ticks the real clock
  // queued meanwhile; a network game stops at its step boundary, with the others.
  GameTickLimitReached = [] { return NetworkGame != 1 && Run.MaxTicks > 0 && ScriptTicks() >= Run.MaxTicks; };
  if (const char* every = std::getenv("ZAV_FRAME_EVERY")) FrameEvery = std::max(1, std::atoi(every));
  const std::vector<TScriptAction> actions = ReadEnvironmentScript();
  Run.Actions.assign(actions.begin(), actions.end());
  MainLoopIdle = ScriptIdle;
  MainLoopFramePresented = [] {
    FinishPendingScreen();
    ScriptStep();
  };
  LockstepBoundary = [](int64_t stepsDone) {
    // The host's actions reach the clients before this boundary of theirs: the
    // host logs after its own, a client before its own (which reach the host later).
    if (!IsHost) LogSharedStateStep(stepsDone);
    RunActionsDue(stepsDone);
    if (IsHost) LogSharedStateStep(stepsDone);
  };
}

void ScriptedRunBound() {
  Run.BoundPlaySound = SoundOutcalls.PlaySoundEffect;
  SoundOutcalls.PlaySoundEffect = RecordSound;
  Run.BoundAmbient = AmbientSoundSink;
  AmbientSoundSink = {[](uint32_t id) { return RecordAmbient(Run.BoundAmbient.PlayChannel1Sound, id); },
                      [](uint32_t id) { return RecordAmbient(Run.BoundAmbient.PlaySoundEffect, id); }};
}

void FinishScriptedRun() {
  // Dumps asked for after the game ended still see its last state.
  while (!Run.Actions.empty()) {
    if (Run.Actions.front().Verb == "dump") RunAction(Run.Actions.front());
    Run.Actions.pop_front();
  }
  // The sound's clock stays the run's: the music player's stream goes only with
  // the window, and a clock that jumped would have its mixer mix the whole jump.
  if (Run.Virtual) {
    platform::SetPumpClock(nullptr);
    platform::SetTimerBackend(nullptr);
  }
  platform::SetInstantWaits(false);
}

int64_t TicksRun() { return GameTicksRun; }

std::string GameSnapshotJson() {
  const int32_t local = std::clamp(GameState.LocalPlayer, 0, MaxPlayers - 1);
  const TPlayerRecord& p = Players[local];
  std::ostringstream j;
  j << "{\n  \"tick\": " << GameTicksRun << ",\n";
  j << "  \"calendar\": {\"year\": " << GameState.Year << ", \"month\": " << GameState.Month
    << ", \"day\": " << GameState.Day << ", \"dayTicks\": " << GameState.DayTicks << "},\n";
  j << "  \"scriptTick\": " << ScriptTicks() << ",\n";
  j << "  \"clockMs\": " << Run.Timers.Now() << ",\n";  // the virtual clock's time (0 on a real one)
  j << "  \"result\": " << GameResult << ",\n";
  j << "  \"loseReason\": " << GameState.LoseReason << ",\n";
  j << "  \"endScreen\": " << GameState.EndScreenPhase << ",\n";
  j << "  \"playAgain\": " << int(PlayAgain) << ",\n";
  j << "  \"localPlayer\": " << local << ",\n";
  j << "  \"money\": " << p.Money << ",\n";
  j << "  \"inhabitants\": " << p.Inhabitants << ",\n";
  j << "  \"stocks\": [";
  for (int32_t g = 0; g < GoodsCount; ++g) j << (g ? ", " : "") << p.Stocks[g];
  j << "],\n";
  int32_t buildings = 0;
  for (int32_t s = 1; s < BuildingSlots; ++s) buildings += Buildings[s].Owner == local ? 1 : 0;
  j << "  \"buildings\": " << buildings << ",\n";
  int32_t animals = 0;
  for (const TFigureRecord& f : Figures) animals += f.Owner != NoOwner && f.Type >= ftBaer && f.Type <= ftFrosch;
  j << "  \"animals\": " << animals << ",\n";
  // Every player's buildings and the edge boats, so a run shows what the opponents do.
  int32_t owned[MaxPlayers] = {};
  for (int32_t s = 1; s < BuildingSlots; ++s)
    if (IsPlayerIndex(Buildings[s].Owner)) ++owned[Buildings[s].Owner];
  j << "  \"playerBuildings\": [" << owned[0] << ", " << owned[1] << ", " << owned[2] << ", " << owned[3] << "],\n";
  WriteFightJson(j);
  j << "  \"edgeBoats\": " << ViewState.EdgeFigureCount << ",\n";
  j << "  \"placementType\": " << GameState.PlacementType << ",\n";
  if (GameState.PlacementType != 255) {  // anchor tile, picture's left and bottom
    const TGhostPlace ghost = BuildingGhostPlace();
    j << "  \"ghost\": [" << ghost.TileX << ", " << ghost.TileY << ", " << ghost.Left << ", " << ghost.Bottom << "],\n";
  }
  if (TFoundingGhost founding; FoundingGhost(founding)) {  // type, anchor tile, picture's left and bottom
    const TGhostPlace& place = founding.Place;
    j << "  \"foundingGhost\": [" << founding.Type << ", " << place.TileX << ", " << place.TileY << ", " << place.Left
      << ", " << place.Bottom << "],\n";
  }
  int32_t offers = 0;  // the market board, and what the buy page's first picture offers
  for (const TOfferEntry& e : GameState.OfferBoard) offers += IsMarketOffer(e) ? 1 : 0;
  j << "  \"offers\": " << offers << ",\n";
  j << "  \"localMarkt\": " << GameState.LocalMarktSlot << ",\n";
  const int32_t shown = OfferOfPicture(0);
  const TOfferEntry first = shown >= 0 ? GameState.OfferBoard[shown] : TOfferEntry{-1, -1, 0, 0, 0, 0};
  j << "  \"firstOffer\": [" << first.Seller << ", " << first.Good << ", " << first.Quantity << ", " << first.UnitPrice
    << "],\n";
  j << "  \"statusText\": " << Quoted(StatusText) << ",\n";
  j << "  \"groundSet\": [" << ViewState.GroundSet << ", " << ShownGroundSet << "],\n";  // the month's, the drawn
  j << "  \"scenario\": " << ScenarioSelected << ",\n";
  j << "  \"difficulty\": " << DifficultyLevel << ",\n";
  // The local player's figures a building's picture covers, out of the player's sight.
  j << "  \"hiddenFigures\": [";
  for (int32_t f = 1, n = 0; f < FigureSlots; ++f)
    if (Figures[f].Owner == GameState.LocalPlayer && FigureBehindBuilding(f)) j << (n++ ? ", " : "") << f;
  j << "],\n";
  j << "  \"goalTexts\": [" << Quoted(GetLabelText("Ziellabel1")) << ", " << Quoted(GetLabelText("Ziellabel2"))
    << "],\n";
  j << "  \"sidePanelPage\": " << PageOf("AABauObjPanel") << ",\n";
  // The month's figures of the statistics page and the top bar's trend arrows.
  j << "  \"monthStatistics\": {\"income\": " << Quoted(GetLabelText("Statistikeinnahmen"))
    << ", \"expenses\": " << Quoted(GetLabelText("statistikausgaben"))
    << ", \"inhabitantsChange\": " << Quoted(GetLabelText("Statistikeinwohner"))
    << ", \"foodTrend\": " << GetImageCell("topversorgung") << ", \"inhabitantsTrend\": " << GetImageCell("topeeinwohner")
    << "},\n";
  j << "  \"optionsPage\": " << PageOf("AAOptionsNotebook") << ",\n";
  j << "  \"topBarPage\": " << PageOf("AATopNotebook") << ",\n";
  j << "  \"options\": {\"gameSpeed\": " << GameSpeed << ", \"scrollSpeed\": " << ScrollSpeed
    << ", \"musicVolume\": " << MusicVolume << ", \"soundVolume\": " << SoundVolume << ", \"detail\": " << DetailLevel
    << "},\n";
  j << "  \"buildingPage\": " << PageOf("AAGebaeudeNoteBook") << ",\n";
  j << "  \"contractPartners\": [";  // the local player's ten contract slots, 255 = empty
  for (int32_t slot = 0; slot < ContractButtons; ++slot)
    j << (slot ? ", " : "") << GetTradeContract(local, slot).Partner;
  j << "],\n";
  j << "  \"buildGroup\": " << int32_t(BuildMenuGroup) << ",\n";
  j << "  \"buildSlots\": [";  // the types the shown slots offer
  for (int32_t n = 1, shown = 0; n <= BuildSlotCount; ++n) {
    const TUiImage* slot = MainForm ? MainForm->FindImage("BauObj" + std::to_string(n) + "Image") : nullptr;
    if (slot != nullptr && slot->Visible()) j << (shown++ ? ", " : "") << int32_t(ViewState.BuildMenuSlots[n - 1]);
  }
  j << "],\n";
  j << "  \"saveName\": " << Quoted(SaveName) << ",\n";  // the save page's chosen or typed name
  j << "  \"paused\": " << (GamePaused ? "true" : "false") << ",\n";
  j << "  \"musicPaused\": " << (MusicPaused ? "true" : "false") << ",\n";
  j << "  \"musicTrack\": " << CurrentTrack << ",\n";
  j << "  \"cursor\": " << Screen().ShownCursor() << ",\n";
  platform::POINT pointer{};  // where the pointer is, after any warp of the game's own
  platform::GetCursorPos(&pointer);
  j << "  \"pointer\": [" << pointer.x << ", " << pointer.y << "],\n";
  const platform::TProcessMemory memory = platform::ProcessMemory();
  j << "  \"residentKb\": " << memory.Resident / 1024 << ",\n";
  j << "  \"peakResidentKb\": " << memory.PeakResident / 1024 << ",\n";
  j << "  \"framesPresented\": " << FramesPresented << ",\n";
  j << "  \"gameFrames\": " << GameFrameCounter << ",\n";
  j << "  \"scroll\": [" << ViewState.ScrollX << ", " << ViewState.ScrollY << "],\n";
  j << "  \"overviewOpen\": " << (MiniMap.OverviewOpen ? "true" : "false") << ",\n";
  j << "  \"overviewFrame\": [" << OverviewFrameX << ", " << OverviewFrameY << "],\n";
  j << "  \"helpMode\": " << (HelpMode ? "true" : "false") << ",\n";
  // The map's typed display switches: object marks, attack alert, defence ranges, music lines.
  j << "  \"displaySwitches\": [" << ViewSwitches.ObjectNumbers << ", " << ViewSwitches.AttackAlert << ", "
    << ViewSwitches.CannonRanges << ", " << ViewSwitches.CdLine << "],\n";
  int32_t blinking = 0;
  for (const uint8_t cell : ViewState.MiniMapBlinkLayer) blinking += cell != 0 ? 1 : 0;
  j << "  \"blinkingCells\": " << blinking << ",\n";
  j << "  \"advisorVideo\": " << (AdvisorVideoOn ? "true" : "false") << ",\n";
  WriteTrainingAndPeople(j, local);
  j << "  \"miniMapMode\": " << (MiniMap.SectorMapMode ? 1 : MiniMap.TerrainMapMode ? 2 : 0) << ",\n";
  // The building pages: a tile of each own building type (so a script can click
  // one) and what the pages' buttons set.
  j << "  \"houseTiles\": [";  // per own type, its lowest covered tile
  int32_t tileOf[BuildingTypeCount][2];
  for (auto& t : tileOf) t[0] = -1;
  for (int32_t y = 0; y < MapSize; ++y)
    for (int32_t x = 0; x < MapSize; ++x) {
      const int32_t slot = GetMapBuilding(x, y);
      if (!IsBuildingSlot(slot) || Buildings[slot].Owner != local || !IsBuildingType(Buildings[slot].Type)) continue;
      tileOf[Buildings[slot].Type][0] = x;
      tileOf[Buildings[slot].Type][1] = y;
    }
  for (int32_t t = 0, n = 0; t < BuildingTypeCount; ++t)
    if (tileOf[t][0] >= 0) j << (n++ ? ", " : "") << "[" << t << ", " << tileOf[t][0] << ", " << tileOf[t][1] << "]";
  j << "],\n";
  j << "  \"levyLevel\": " << GetImageCell("gv04sonderabgabe") << ",\n";
  j << "  \"levyCountdown\": " << GameState.SpecialLevyCountdown << ",\n";
  j << "  \"taxLevel\": " << GetImageCell("gv04steuer") << ",\n";
  j << "  \"standing\": " << p.Standing << ",\n";
  j << "  \"advisorFund\": " << GameState.AdvisorFund << ",\n";
  j << "  \"advisorButtonCooldown\": " << GameState.AdvisorButtonCooldown << ",\n";
  // The Markt's rider: bound?, its figure, the building it was last sent to, where it stands, where it goes.
  const int32_t rider = GameState.MarktFigure[local];
  const TFigureRecord* r = IsFigureSlot(rider) ? &Figures[rider] : nullptr;
  j << "  \"marketRider\": [" << int32_t(GameState.MarktFlag[local]) << ", " << rider << ", "
    << GameState.MarktRouteIndex[local] << ", " << (r ? r->X : -1) << ", " << (r ? r->Y : -1) << ", "
    << (r ? r->TargetX : -1) << ", " << (r ? r->TargetY : -1) << "],\n";
  int32_t unit = 0, units = 0;  // the one selected unit and the map object under it
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (Figures[f].Selected == 1) unit = f, ++units;
  const bool one = units == 1 && InsideMap(Figures[unit].X, Figures[unit].Y);
  j << "  \"objectUnderUnit\": [" << (one ? unit : 0) << ", "
    << (one ? int32_t(GetMapObject(Figures[unit].X, Figures[unit].Y)) : 0) << "],\n";
  j << "  \"customsLevel\": " << GetImageCell("Zollimage") << ",\n";
  j << "  \"subsidies\": [";  // the local player's level per good
  for (size_t g = 0; g < std::size(GameState.Subsidies[local]); ++g)
    j << (g ? ", " : "") << GameState.Subsidies[local][g];
  j << "],\n";
  j << "  \"sectorInfluence\": [";  // on the unowned sectors, as the churches and citizen houses spread it
  for (size_t k = 0; k < std::size(GameState.SectorInfluence[local]); ++k)
    j << (k ? ", " : "") << GameState.SectorInfluence[local][k];
  j << "],\n";
  j << "  \"churchSettings\": [" << p.ChurchSettings[0] << ", " << p.ChurchSettings[1] << ", " << p.ChurchSettings[2]
    << ", " << p.ChurchSettings[3] << "],\n";
  j << "  \"step\": " << LockstepSteps << ",\n";
  j << "  \"sharedHash\": \"" << std::hex << SharedStateHash() << std::dec << "\",\n";
  const TSharedStateParts parts = SharedStateParts();
  j << "  \"sharedParts\": {\"buildings\": \"" << std::hex << parts.Buildings << "\", \"figures\": \"" << parts.Figures
    << "\", \"layers\": \"" << parts.Layers << "\", \"players\": \"" << parts.Players << "\", \"unlocks\": \""
    << parts.Unlocks << "\", \"market\": \"" << parts.Market << "\", \"boards\": \"" << parts.Boards
    << "\", \"weather\": \"" << parts.Weather << "\", \"marks\": \"" << parts.Marks << "\", \"world\": \""
    << parts.World << std::dec << "\"},\n";
  WriteSavedStateJson(j);
  j << "  \"remotePlayers\": " << NumRemotePlayers << ",\n";
  j << "  \"connectionLost\": " << (NetConnectionLost ? "true" : "false") << ",\n";
  j << "  \"chat\": [";
  for (size_t i = 0; i < ChatLines().size(); ++i) j << (i ? ", " : "") << Quoted(ChatLines()[i]);
  j << "],\n";
  j << "  \"ambientSounds\": [";
  for (size_t i = 0; i < Run.AmbientSounds.size(); ++i) j << (i ? ", " : "") << Run.AmbientSounds[i];
  j << "],\n";
  j << "  \"lastSounds\": [";
  for (size_t i = 0; i < Run.Sounds.size(); ++i) j << (i ? ", " : "") << Run.Sounds[i];
  j << "]\n}\n";
  return j.str();
}

#include "shell/GameTick.h"

#include <algorithm>

#include "graphics/BuildingSpriteFile.h"
#include "graphics/DSSTREAM.h"
#include "graphics/FrameRandom.h"
#include "graphics/FrameState.h"
#include "graphics/MapClick.h"
#include "graphics/MiniMapPicture.h"
#include "graphics/Overview.h"
#include "graphics/SpriteTables.h"
#include "multiplayer/ChatMessage.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/Lockstep.h"
#include "platform/Keyboard.h"
#include "platform/Text1252.h"
#include "shell/AdvisorVideo.h"
#include "shell/HelpPictures.h"
#include "shell/MapPanelInput.h"
#include "shell/OptionsPage.h"
#include "shell/SavePage.h"
#include "shell/ScriptedPlay.h"
#include "shell/Settings.h"
#include "shell/ShellOutcalls.h"
#include "shell/ShellState.h"
#include "shell/Support.h"
#include "shell/TypedCommands.h"
#include "shell/UnitPage.h"
#include "shell/Wildlife.h"
#include "simulation/Calendar.h"
#include "simulation/SimulationStep.h"
#include "world/ChatLines.h"
#include "world/MapLayers.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

uint8_t FrameDue = 0;
int32_t FrameCounter = 0;
uint8_t HelpMode = 0;
uint8_t NetConnectionLost = 0;
uint8_t ShowStatusText = 0;
std::string EndMessage;
uint8_t FrameRateRequest = 0;
int64_t GameTicksRun = 0;
TTickCounters TickCounters;

namespace {

constexpr int32_t BurnAge = 84;
constexpr int64_t BurnScanPeriod = 41;  // calendar advances
constexpr uint16_t BurntObject = 32815;

// Per slot and phase: animation steps since the phase's frame last moved. Only
// the drawing reads the phases, so they need not be kept with a saved game.
uint16_t PhaseDelay[BuildingSlots][MaxBuildingPhases];

bool IsBurnableObject(int32_t x, int32_t y) {
  if (!InsideMap(x, y)) return false;
  const int32_t v = GetMapObject(x, y);
  return v >= 32768 + 16 && v <= 32768 + 39;
}

void MarkNeighbourObject(int32_t x, int32_t y) {
  for (int32_t cx = x - 2; cx <= x + 2; ++cx)
    for (int32_t cy = y - 2; cy <= y + 2; ++cy)
      if (IsBurnableObject(cx, cy)) {
        ViewState.TileMarkLayer[CellIndex(cx, cy)] = ObjectMarkStart;
        return;
      }
}

bool StepGate() {
  // The timer runs before the world does: the first frame is drawn after it starts,
  // and a tick may come in any pump of that drawing. Until the world runs, a step
  // here would be one that the step itself skips, and in a network game a go taken
  // or answered then is a step the other machines run and this one never does.
  if (GameState.GameRunning != 1) return false;
  if (NetworkGame == 1) return TakeLockstepTick();
  if (--TickCounters.StepDivider >= 1) return false;
  TickCounters.StepDivider = 2;
  return true;
}

void MusicTimer() {
  if (MusicPaused) return;
  if (++TickCounters.MusicSecondDivider <= 24) return;
  TickCounters.MusicSecondDivider = 0;
  ++TrackSeconds;
  const int32_t length = TrackLength(CurrentTrack);
  if (length > 0 && length <= TrackSeconds) MusicChangeRequest = 1;
}

constexpr const char* FrameRateUnit = " frames/s";
constexpr int64_t TicksPerSecond = 50;  // of the 20 ms clock

void FrameRateText() {
  if (!FrameRateRequest) return;
  EndMessage = std::to_string(FrameCounter) + FrameRateUnit;
  FrameCounter = 0;
  FrameRateRequest = 0;
}

void AnimateBuildingPhases() {
  for (int32_t slot = 1; slot < BuildingSlots; ++slot) {
    TBauSpritesInfoIndex& b = Buildings[slot];
    if (b.Owner == NoOwner) continue;
    if (b.ConstructionStage == 0) b.Counters[0] = DamageFrame(b.Condition, b.Counters[0]);
    if (!IsBuildingType(b.Type)) continue;
    const TBuildingSpriteRecord& data = BuildingSpriteData.Types[b.Type];
    // The file's count may claim more phases than a record holds.
    const int32_t phases = std::min(data.PhaseCount(), MaxBuildingPhases);
    if (phases == 0) continue;
    if (b.Words[1] > 0) {
      --b.Words[1];
      continue;
    }
    for (int32_t p = 0; p < phases; ++p) {
      const TBuildingPhase& phase = data.Phases[static_cast<size_t>(p)];
      if (++PhaseDelay[slot][p] < phase.Delay) continue;
      PhaseDelay[slot][p] = 0;
      uint16_t& frame = b.Words[2 + p];
      ++frame;
      if (frame >= PhaseFrameSlots || phase.Frames[frame] == FrameListEnd) frame = 0;
    }
    // Only this machine's eye sees the pauses, and they come with the ticks, not the
    // steps: they draw from the frame stream.
    if (b.Words[2] == 0 && b.Words[1] == 0 && FrameRandomInt(4) == 0)
      b.Words[1] = static_cast<uint16_t>(20 + FrameRandomInt(40));
  }
}

void AnimateSprites() {
  for (int32_t i = 0; i < SpriteTableCount; ++i) {
    TSpriteEntry& s = SpriteTable[i];
    if (i >= 37 && i <= 42) {
      if (++s.StepCounter > 165) s.StepCounter = 0;
    } else if (++s.CurrentFrame >= s.FrameCount) {
      s.CurrentFrame = 0;
    }
  }
  // The boats animate their own figures as they move (MoveEdgeFigures).
}

void AnimateTiles() {
  WaterCounterA = (WaterCounterA + 1) % 10;
  WaterCounterB = (WaterCounterB + 1) % 5;
}

// The option keys: each changes its setting by one step, shows it on the options
// page and keeps it in QEN.INI.
struct TOptionKey {
  int Key;
  int32_t* Setting;
  int32_t Step, Low, High;
  void (*Show)();
};

bool PollOptionKeys(bool (*pressed)(int)) {
  using namespace platform;
  const TOptionKey keys[] = {
      {VK_F1, &MusicVolume, 1, 0, 10, ShowMusicVolumeBar},     {VK_F1 + 1, &MusicVolume, -1, 0, 10, ShowMusicVolumeBar},
      {VK_F1 + 2, &SoundVolume, 1, 0, 10, ShowSoundVolumeBar}, {VK_F1 + 4, &GameSpeed, -1, 0, 5, ShowGameSpeedBar},
      {VK_F1 + 5, &GameSpeed, 1, 0, 5, ShowGameSpeedBar},      {VK_F1 + 6, &ScrollSpeed, -1, 0, 5, ShowScrollSpeedBar},
      {VK_F1 + 7, &ScrollSpeed, 1, 0, 5, ShowScrollSpeedBar},  {VK_F1 + 9, &DetailLevel, 1, 0, 2, ShowDetailBar},
  };
  bool changed = false;
  for (const TOptionKey& k : keys) {
    if (!pressed(k.Key)) continue;
    const int32_t before = *k.Setting;
    *k.Setting = std::clamp(*k.Setting + k.Step, k.Low, k.High);
    if (k.Step > 0 && before == k.High && (k.Setting == &DetailLevel || k.Setting == &SoundVolume))
      *k.Setting = k.Low;  // one key for these: it cycles
    k.Show();
    changed = true;
  }
  if (pressed('M')) {
    if (MusicPaused)
      ResumeMusic();
    else
      PauseMusic();
  }
  return changed;
}

// The house jumps of the digit keys 0..9.
constexpr int32_t DigitHouseTypes[10] = {21, 4, 0, 23, 22, 28, 26, 27, 14, 25};

// The view commands: B the build menu, S the statistics, I the next statistics
// view, K the other mini-map mode, F9 the overview map, the digits the jumps to
// the local player's houses.
void PollViewKeys(bool (*pressed)(int)) {
  using namespace platform;
  if (pressed('B')) PageOutcalls.OpenBuildMenu();
  if (pressed('S')) PageOutcalls.OpenStatisticsPage();
  if (pressed('I')) {
    GameState.StatisticsView = (std::clamp(GameState.StatisticsView, 0, 4) + 1) % 5;
    PageOutcalls.ShowInfoPage();
  }
  if (pressed('K')) {
    if (MiniMap.SectorMapMode)
      ShowGeoMap();
    else
      ShowSectorMap();
    ShellOutcalls.UpdateMapOverlayFlag();
  }
  if (pressed(VK_F1 + 8)) BigMapImageClick();
  for (int digit = 0; digit <= 9; ++digit)
    if (pressed('0' + digit)) PageOutcalls.ShowHouseOfType(DigitHouseTypes[digit]);
}

void CloseTypedLine() {
  ChatInputActive = 0;
  ChatInput.clear();
}

void PollKeyboard() {
  using namespace platform;
  bool (*pressed)(int) = [](int vk) { return (GetAsyncKeyState(vk) & 1) != 0; };
  if (NameEditHasKeyboard()) {  // the keys type a saved game's name
    for (int vk = 1; vk < 256; ++vk) GetAsyncKeyState(vk);
    return;
  }
  if (ChatInputActive) {
    if (pressed(VK_ESCAPE)) CloseTypedLine();
    if (pressed(VK_BACK)) platform::DropLastCharacter(ChatInput);
    if (pressed(VK_RETURN)) {
      const std::string line = ChatInput;
      CloseTypedLine();
      // A line that is no command goes out as chat; a single game has nobody to read it.
      if (!RunTypedCommand(line) && NetworkGame == 1 && !line.empty()) {
        SendChatText(line);
        AddChatLine(ChatLine(GetPlayerName(Players[GameState.LocalPlayer & 3]), line));
      }
    }
    // The letters of the line were keys too: they must not act once the line is closed.
    for (int vk = 1; vk < 256; ++vk) GetAsyncKeyState(vk);
    return;
  }
  if (pressed(VK_ESCAPE)) {
    // Esc steps back one thing at a time: the help, else the building being placed.
    if (HelpMode)
      LeaveHelpMode();
    else
      CancelPlacing();
    if (GamePaused) NetSetPause(false);
  }
  if (pressed('H')) {
    if (HelpMode)
      LeaveHelpMode();
    else
      EnterHelpMode();
  }
  if (pressed('P')) {
    NetSetPause(!GamePaused);
    DebounceKeys();
  }
  if (pressed(VK_TAB)) {
    ChatInputActive = 1;
    ChatInput.clear();
  }
  const int32_t speed = GameSpeed;
  if (PollOptionKeys(pressed)) {
    // The speed acts on every machine of a network game at the same step.
    if (GameSpeed != speed) {
      const int32_t wanted = GameSpeed;
      GameSpeed = speed;
      ChooseGameSpeed(wanted);
    }
    SaveSettings();
  }
  PollViewKeys(pressed);
  if (MiniMap.OverviewOpen) return;
  if (GetAsyncKeyState(VK_RIGHT) & 0x8000) ViewState.ScrollX += KeyScrollStepX;
  if (GetAsyncKeyState(VK_LEFT) & 0x8000) ViewState.ScrollX -= KeyScrollStepX;
  if (GetAsyncKeyState(VK_DOWN) & 0x8000) ViewState.ScrollY += KeyScrollStepY;
  if (GetAsyncKeyState(VK_UP) & 0x8000) ViewState.ScrollY -= KeyScrollStepY;
  ClampViewScroll();
}

}  // namespace

void EnterHelpMode() {
  HelpMode = 1;
  ContextHelpShown = 0;
  // With a building chosen for placing, the build menu's help tells how to place it.
  BuildingHelpVariant = IsBuildingType(GameState.PlacementType) ? 1 : 0;
}

void LeaveHelpMode() {
  HelpMode = 0;
  ContextHelpShown = 0;  // the next help shows its picture again
}

void ClearFrameRateText() {
  if (EndMessage.ends_with(FrameRateUnit)) EndMessage.clear();
}

uint16_t DamageFrame(int32_t condition, uint16_t frame) {
  if (condition > 500) return 0;
  if (condition > 0) return static_cast<uint16_t>((500 - condition) / 125 + 1);
  return frame >= LastDamageFrame ? 0 : static_cast<uint16_t>(frame + 1);
}

int32_t TrackLength(int32_t track) {
  const int32_t i = track - FirstMusicTrack;
  return i >= 0 && i < static_cast<int32_t>(std::size(TrackLengths)) ? TrackLengths[i] : 0;
}

bool (*GameTickLimitReached)() = nullptr;

void UiGameTimerTimer() {
  // Ticks queued while a frame was drawn come after the limit too: none of them runs.
  if (StartingUp || (GameTickLimitReached != nullptr && GameTickLimitReached())) return;
  GameTick();
}

void MarkNearbyObjects(int32_t x, int32_t y) {
  const int32_t last = std::clamp(GameState.RevealOffsetLast[0], -1, 1000);
  for (int32_t i = 0; i <= last; ++i) {
    const int32_t cx = x + GameState.RevealOffsets[0][i][0], cy = y + GameState.RevealOffsets[0][i][1];
    if (!IsBurnableObject(cx, cy)) continue;
    if (Random(9) == 4) ViewState.TileMarkLayer[CellIndex(cx, cy)] = ObjectMarkStart;
  }
}

void ScanBurningObjects() {
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < MapSize; ++y) {
      uint8_t& mark = ViewState.TileMarkLayer[CellIndex(x, y)];
      if ((mark & 0x80) != 0 || (mark & ObjectMarkBit) == 0) continue;
      if (mark < BurnAge) {
        ++mark;
        continue;
      }
      mark = 0;
      SetMapObject(x, y, BurntObject);
      MarkNeighbourObject(x, y);
    }
}

// The window delivers a typed character in Windows-1252, as the wire carries it;
// the line is kept in the program's own UTF-8 until it is sent or drawn.
void TypedLineCharacter(char c) {
  constexpr size_t LongestLine = 60;  // characters
  if (!ChatInputActive || static_cast<unsigned char>(c) < 32 || c == '\x7F') return;
  if (platform::ToCp1252(ChatInput).size() >= LongestLine) return;
  ChatInput += platform::FromCp1252(std::string_view(&c, 1));
}

void GameTick() {
  ++GameTicksRun;
  // "tictac" asks for the frame rate once a second.
  if (TicTac && GameTicksRun % TicksPerSecond == 0) FrameRateRequest = 1;
  const bool stepTick = StepGate();
  // In a network game the lockstep's steps are the step ticks, the music's too.
  if (stepTick) {
    if (!GamePaused) AgeStatusText();  // game time: a pause holds it
    MusicTimer();
    FrameRateText();
    UpdateMusic();
  }
  StepRouteObjects();
  if (stepTick) {
    WanderAnimals();
    StepInput.F4Down = (platform::GetAsyncKeyState(platform::VK_F4) & 0x8000) != 0;
    const int64_t calendarBefore = CalendarAdvances();
    const int32_t framesBefore = GameFrameCounter;
    RunStepTick(GameStepClock);
    // Counted by the calendar, which a saved game keeps: a loaded game burns on the
    // same days as the unbroken one.
    const int64_t calendar = CalendarAdvances();
    if (calendar != calendarBefore && calendar % BurnScanPeriod == 0) ScanBurningObjects();
    // A network game logs at its lockstep boundary.
    if (NetworkGame != 1 && GameFrameCounter != framesBefore) LogSharedStateStep(GameFrameCounter);
  }
  if (++TickCounters.AnimDivider >= 3) {
    TickCounters.AnimDivider = 0;
    AnimateBuildingPhases();
    AnimateSprites();
    AnimateSpriteObjects();
  }
  if (++TickCounters.TileAnimDivider >= 20) {
    TickCounters.TileAnimDivider = 0;
    AnimateTiles();
  }
  if (stepTick && NetworkGame == 1) FinishLockstepTick();
  CloseUnitPageWithoutUnit();
  PollKeyboard();
  EdgeScrollMap();
  if (!GamePaused && !HelpMode) FrameDue = 1;
  StepAdvisorVideo();
}

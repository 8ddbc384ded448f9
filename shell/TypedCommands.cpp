/*
 * Recognises a typed line by its leading word and carries out the matching command by changing
 * world state, display flags or shell state, or by calling the network and outcall layers. The
 * word's index in CommandWords selects the case, so that table and the switch must keep the same
 * order. Except for the word that switches command mode, words count only while CommandMode is
 * set. A false result means the text was not taken as a command; true also covers commands that
 * were refused or had a bad number.
 */
#include "shell/TypedCommands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "graphics/DSSTREAM.h"
#include "graphics/FrameState.h"
#include "graphics/MiniMapPicture.h"
#include "multiplayer/GameMessages.h"
#include "multiplayer/NetCommands.h"
#include "shell/GameTick.h"
#include "shell/Screenshot.h"
#include "shell/ShellOutcalls.h"
#include "shell/ShellState.h"
#include "simulation/GameTimerOutcalls.h"
#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

uint8_t CommandMode = 0;
uint8_t ShowAllInOne = 0, ShowSixtyNine = 0, ShowAlarm = 0, ShowShips = 0, ShowHouseList = 0, ShowInfos = 0, TicTac = 0;
uint8_t FogShown = 1;

namespace {

constexpr int32_t DemolitionSound = 49;

// Only the typed text is lowered, so the word itself must be in lower case to match. What follows
// the word is not looked at: longer text with the same beginning matches too.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

// The decimal number after the word (leading blanks allowed); none when malformed.
std::optional<int32_t> NumberAfter(std::string_view rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // The number must use up the whole rest: 12 is taken, while 12x, trailing blanks, an empty rest
  // and an overflowing value give none.
  if (ec != std::errc{} || end != rest.data() + rest.size()) return std::nullopt;
  return value;
}

// An absent number stays absent, so callers test one optional for both malformed and out-of-range
// input.
std::optional<int32_t> InRange(std::optional<int32_t> n, int32_t low, int32_t high) {
  return n && *n >= low && *n <= high ? n : std::nullopt;
}

int32_t Local() { return GameState.LocalPlayer; }

void Toggle(uint8_t& flag) { flag = flag ? 0 : 1; }

// The upper end of each band is inclusive: 29 gives 4, 30 gives 3, 67 gives 6, 134 gives 5 and 161
// gives 2.
int32_t AdvisorVideoOf(int32_t n) {
  if (n <= 29) return 4;
  if (n <= 66) return 3;
  if (n <= 133) return 6;
  if (n <= 160) return 5;
  return 2;
}

void ForeignBuildings(auto apply) {
  for (int32_t slot = 1; slot < BuildingSlots; ++slot)
    if (Buildings[slot].Owner != NoOwner && Buildings[slot].Owner != Local()) apply(slot);
}

// The alarm's marks: random cells blink on the mini map. What only this machine
// shows draws from the presentation stream.
void BlinkAlarmCells() {
  constexpr uint8_t AlarmBlinkSteps = 64;
  for (int32_t i = 0; i < MapSize; ++i) {
    const int32_t x = PresentationRandomInt(MapSize);
    const int32_t y = PresentationRandomInt(MapSize);
    ViewState.MiniMapBlinkLayer[CellIndex(x, y)] = AlarmBlinkSteps;
    UpdateMiniMapArea(x, y, 0, 0);
  }
}

}  // namespace

int32_t MatchCommandWord(std::string_view text) {
  // The first match wins, so a word that begins with another one must stand before it in
  // CommandWords.
  for (size_t i = 0; i < CommandWords.size(); ++i)
    if (StartsWithWord(text, CommandWords[i])) return static_cast<int32_t>(i);
  return -1;
}

bool RunTypedCommand(std::string_view text) {
  const int32_t word = MatchCommandWord(text);
  if (word < 0 || (word != CommandModeWord && !CommandMode)) return false;
  // These change what every machine must hold alike, on this machine alone (or draw
  // from the world's random stream): a network game would fall out of step. Taking
  // over another player would run that player's economy on two machines.
  constexpr int32_t OutOfStep[] = {4, 5, 9, 10, 11, 20, 26};
  if (NetworkGame == 1 && std::find(std::begin(OutOfStep), std::end(OutOfStep), word) != std::end(OutOfStep))
    return true;
  // The match guarantees that the text is at least as long as the word, so substr cannot throw;
  // for commands without an argument the number is simply unused.
  const auto number = NumberAfter(text.substr(CommandWords[static_cast<size_t>(word)].size()));
  switch (word) {
    case 1:
      NetCreditMoney(Local(), 10000);  // through the host in a network game
      break;
    case 2:
      for (uint8_t& cell : GameState.VisibilityLayer) cell = static_cast<uint8_t>(Local());
      FogShown = 0;
      break;
    case 3:
      FogShown = 1;
      break;
    case 4:
      for (auto& b : Buildings)
        if (b.Owner == Local()) b.Condition = 999;
      break;
    case 5:
      for (int32_t f = 1; f < FigureSlots; ++f)
        if (Figures[f].Owner == Local()) Figures[f].HitPoints = 999;
      break;
    case 6:
      GameResult = 1;
      break;
    case 7:
      GameResult = 2;
      break;
    case 8:
      if (SaveScreenshot().empty()) SetStatusText(ScreenshotFailedText);
      break;
    case 9:
      GameState.PlacementType = static_cast<uint16_t>(Random(BuildingTypeCount));
      break;
    case 10:
      ForeignBuildings([](int32_t slot) { Buildings[slot].Condition = 50 + Random(100); });
      break;
    case 11:
      ForeignBuildings([](int32_t slot) {
        if (Buildings[slot].Type != btHaupthaus) DemolishBuilding(slot);
      });
      SoundOutcalls.PlaySoundEffect(DemolitionSound);
      break;
    case 12:
      Toggle(TicTac);
      if (!TicTac) ClearFrameRateText();
      break;
    case CommandModeWord:
      Toggle(CommandMode);
      if (!CommandMode) ShowAllInOne = ShowHouseList = 0;
      break;
    case 14:
      // Tracks past the length table would never end; the last timed track is 15.
      if (const auto n = InRange(number, 1, 14)) {
        // Typed numbers are one below the track: 1 requests track 2 and 14 requests track 15.
        SoundOutcalls.RequestMusicTrack(*n + 1, 1);
        UpdateMusic();
      }
      break;
    case 15:
      GameTimerOutcalls.SetEnabled(false);
      QuitGame = 1;
      StartingUp = 1;
      PauseMusic();
      break;
    case 16:
      Toggle(ShowAllInOne);
      break;
    case 17: {
      // Help mode counts as paused too, so the command then resumes and also clears HelpMode.
      const bool pause = !(HelpMode || GamePaused);
      if (!pause) HelpMode = 0;
      // A network game pauses on every machine at the same step, as the key does.
      if (NetworkGame == 1)
        NetSetPause(pause);
      else
        GamePaused = pause ? 1 : 0;
      break;
    }
    case 18:
      if (const auto n = InRange(number, 0, BuildingTypeCount - 1)) GameState.PlacementType = static_cast<uint16_t>(*n);
      break;
    case 20:
      Toggle(ShowSixtyNine);
      for (int32_t i = 0; i < MapSize; ++i) {
        // Drawn in its own statement because C++ leaves the order of argument evaluation open;
        // with two draws in one call, x and y could swap between builds.
        const int32_t x = Random(MapSize);
        MarkNearbyObjects(x, Random(MapSize));
      }
      break;
    case 21:
      Toggle(ShowAlarm);
      if (ShowAlarm) BlinkAlarmCells();
      break;
    case 22:
      Toggle(ShowShips);
      break;
    case 23:
      Toggle(ShowHouseList);
      break;
    case 24:
      if (const auto n = InRange(number, 1, 185)) {
        AdvisorVideoOn = 1;
        // With 70 typed, the call gets 6 and 8192 + 70 = 8262.
        ShellOutcalls.PlayAdvisorVideo(AdvisorVideoOf(*n), 8192 + *n);
      }
      break;
    case 25:
      Toggle(ShowInfos);
      break;
    case 26:
      if (const auto n = InRange(number, 1, 4)) {
        // Players are typed as 1 to 4 and stored as 0 to 3; the outcall follows the change so that
        // it finds the new player.
        GameState.LocalPlayer = *n - 1;
        ShellOutcalls.LocalPlayerChanged();
      }
      break;
    default:  // "credits", "food": recognised, nothing to do
      break;
  }
  return true;
}

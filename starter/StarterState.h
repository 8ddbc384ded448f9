#pragma once
// The starter's program-wide state: the flags of its wait loops, the scenarios the
// player has reached, the four player slots and the choices of the single-player
// and saved-game pages. Start-up resets all of it.
#include <array>
#include <cstdint>
#include <string>

namespace starter {

inline constexpr int32_t CampaignScenarios = 20;  // the single-player campaign
inline constexpr int32_t FreeScenarios = 20;      // the free (network) scenarios
inline constexpr int32_t ListRows = 10;           // visible rows of a scenario list
inline constexpr int32_t MaxListTop = CampaignScenarios - ListRows + 1;
inline constexpr int32_t MaxTextTop = 4;
inline constexpr int32_t StarterPlayers = 4;
inline constexpr int32_t StarterNameLength = 16;
inline constexpr const char* DefaultPlayerName = "Ihr_Name";

// Slot types as the player table stores them.
inline constexpr int16_t HumanSlot = 0;
inline constexpr int16_t ComputerSlot = -1;

// Cells of a player slot image.
enum TSlotCell : int32_t { SlotEmpty = 0, SlotLocal = 1, SlotComputer = 2, SlotPressed = 3 };

struct TStarterPlayer {
  std::string Name;  // at most StarterNameLength characters
  int16_t Type = ComputerSlot;
};

// Flags of the wait loops.
extern uint8_t StartFlag;
extern uint8_t QuitFlag;
extern uint8_t PageDone;
extern uint8_t StartAllowed;
extern uint8_t SkipEnabled;
extern int32_t NetworkChoice;
extern uint8_t HadScreensaver;
// "Timer1"'s tag: Esc or a click on the form while SkipEnabled is set makes it
// SkipTag, which cuts the start-up's waits short.
extern int32_t Timer1Tag;
inline constexpr int32_t SkipTag = 5;

// Progress through the campaign: [Szenario] Position, at least 1.
extern int32_t ScenarioReached;
extern std::array<uint8_t, CampaignScenarios> ScenarioOpen;

extern std::array<TStarterPlayer, StarterPlayers> StarterPlayerTable;

// The single-player page.
struct TScenarioChoice {
  int32_t SelectedSingle = -1;           // campaign scenario 1..20, -1 = none
  int32_t SelectedNetwork = -1;          // free scenario 1..20, -1 = none
  std::array<int32_t, 2> ListTop{1, 1};  // first visible row: [0] campaign, [1] free list
  uint8_t ShowFinished = 1;              // 1 = campaign list shown, 0 = free list
  int32_t TextTop = 0;                   // first description line shown, 0..4
  uint8_t ShowDescription = 1;           // 1 = description, 0 = goal
  int32_t PlayersInScenario = 0;
  int32_t PlayersInUse = 0;
  int32_t LocalSlot = 1;  // 1..4
  int32_t Level = 1;      // 1..3
  std::array<int32_t, StarterPlayers> SlotCell{};
  std::array<bool, StarterPlayers> SlotOpen{true, true, true, true};  // closed beyond the scenario's players
  bool StartVisible = false;
  // Cells of the page's buttons (each strip: rest cell, rest + 1 = pressed).
  int32_t GoalCell = 2, DescriptionCell = 1;
  int32_t FinishedCell = 2, FreeCell = 1;
  std::array<int32_t, 4> ScrollCell{0, 2, 0, 2};  // list up, list down, text up, text down
  std::array<bool, 4> ScrollHeld{};
  std::array<int32_t, 4> ScrollHeldTicks{};
  int32_t LockedClicked = -1;  // the locked campaign scenario last clicked, whose notice shows
};
extern TScenarioChoice Choice;

// The saved-game page: [GAMES] SAVEDTIME<n> + "-" + SAVED<n> per slot, and the lit
// slot (the pick itself is the game's LoadGamePos).
extern std::array<std::string, 16> SavedGameLabels;
extern int32_t LitLoadSlot;  // 0..15 of the lit slot image, -1 = none

// The starter's four colour words, packed for the screen's pixel format when the
// program starts: red, green and blue at 31 each, and red with green (yellow).
extern std::array<uint16_t, 4> StarterColourWords;
void ComputeStarterColourWords();

// A player name cut to StarterNameLength characters as the file counts them.
std::string CutPlayerName(const std::string& utf8);

// Start-up's reset of everything above.
void ResetStarterState();

}  // namespace starter

#pragma once
// The single-player page's rules: the two scenario lists (campaign and free), the
// goal and description texts, the four player slots, the difficulty, the player
// name and when the start button may act. The form shows what these leave in
// `Choice` (cells, lines, the start button); clicks and timer ticks call in here.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace starter {

// The texts of one scenario for one local slot, as the scenario text file holds them.
struct TScenarioTextLines {
  std::string Name;
  std::array<std::string, 2> Goal;
  std::array<std::string, 8> Description;
};
// block 0..39 (campaign n = n - 1, free n = 19 + n), slot 0..3. Unbound: empty lines.
using TScenarioTextSource = std::function<TScenarioTextLines(int32_t block, int32_t slot)>;
extern TScenarioTextSource ScenarioTextSource;

// Players a scenario takes: campaign 1-6: 4, 7-12: 3, 13-20: 2; every free scenario 4.
int32_t ScenarioPlayerLimit(bool campaign, int32_t number);

// Click sounds (ids 0..3); unbound: silent.
extern std::function<void(int32_t id)> StarterClick;
void PlayStarterClick(int32_t id);

// The page as it opens: players drawn anew, slot 1 local, level 1, nothing selected.
void StartSinglePlayerSetup();

// What a list row shows: the scenario number, its name and colour.
enum class TRowColour : uint8_t { Yellow, Silver, Black };
struct TListRow {
  int32_t Number = 0;
  std::string Name;
  TRowColour Colour = TRowColour::Silver;
};
std::array<TListRow, 10> ScenarioListRows();
// A row as the list shows it: "10. Goldrausch"; empty past the last scenario.
std::string ListRowText(const TListRow& row);
// The four text lines under the list (goal or description).
std::array<std::string, 4> TextLines();

// A click on list row 0..9.
void ScenarioRowClick(int32_t row);
void GoalButtonClick();
void DescriptionButtonClick();
void CampaignListClick();  // "finished" button: the campaign list
void FreeListClick();      // "free" button: the free scenarios

// The scroll buttons: held after a press while they can still move; the timer
// (every 25 ms) moves a held one every sixth tick.
enum TScrollButton : int32_t { ListUp, ListDown, TextUp, TextDown };
bool PressScrollButton(TScrollButton button);
void ReleaseScrollButton(TScrollButton button);
// Returns true when a list or text moved.
inline constexpr int32_t StarterTimerMs = 25;
bool StarterTimerTick();

// A player slot 0..3 (only with a free scenario selected, inside its player count).
void PlayerSlotClick(int32_t slot);
// The name field confirmed: at most 16 characters into the local player.
void PlayerNameEntered(const std::string& name);
void LevelClick(int32_t level);
void StartSingleClick();
void BackSingleClick();

// Whether the start button shows now (the rule of each list).
bool SingleStartAllowed();
// Why it does not: what the player still has to do, or when a locked campaign
// scenario just clicked opens; empty while the start button shows.
std::array<std::string, 2> StartMissingLines();

}  // namespace starter

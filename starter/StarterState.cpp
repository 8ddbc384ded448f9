/*
 * Holds the starter's shared state and puts it back to its starting values. The colour words stay
 * 0 until ComputeStarterColourWords runs, and ResetStarterState leaves them as they are.
 */
#include "starter/StarterState.h"

#include "platform/Text1252.h"
#include "shell/Settings.h"
#include "world/ColourHelpers.h"

namespace starter {

uint8_t StartFlag = 0;
uint8_t QuitFlag = 0;
uint8_t PageDone = 0;
uint8_t StartAllowed = 0;
uint8_t SkipEnabled = 0;
int32_t NetworkChoice = 0;
int32_t Timer1Tag = 0;
uint8_t HadScreensaver = 0;
int32_t ScenarioReached = 1;
std::array<uint8_t, CampaignScenarios> ScenarioOpen{};
std::array<TStarterPlayer, StarterPlayers> StarterPlayerTable;
TScenarioChoice Choice;
std::array<std::string, 16> SavedGameLabels;
int32_t LitLoadSlot = -1;
std::array<uint16_t, 4> StarterColourWords{};

void ComputeStarterColourWords() {
  StarterColourWords = {PackRGB16(31, 0, 0), PackRGB16(0, 31, 0), PackRGB16(0, 0, 31), PackRGB16(31, 31, 0)};
}

std::string CutPlayerName(const std::string& utf8) {
  // In code page 1252 each character is one byte, so the cut counts characters and cannot split
  // one; in UTF-8 an umlaut takes two bytes.
  std::string single = platform::ToCp1252(utf8);
  if (single.size() > size_t(StarterNameLength)) single.resize(size_t(StarterNameLength));
  return platform::FromCp1252(single);
}

void ResetStarterState() {
  StartFlag = QuitFlag = PageDone = StartAllowed = SkipEnabled = 0;
  NetworkChoice = 0;
  HadScreensaver = 0;
  Timer1Tag = 0;
  ScenarioReached = 1;
  ScenarioOpen.fill(0);
  StarterPlayerTable.fill(TStarterPlayer{});
  Choice = TScenarioChoice{};
  SavedGameLabels.fill(std::string());
  LitLoadSlot = -1;
  // Cleared together with LitLoadSlot, so that no saved game stays picked while no slot is lit.
  LoadGamePos = -1;
}

}  // namespace starter

#pragma once
// The starter's side of QEN.INI: the settings it reads at start (every missing key
// gets its default and is written back), the choice it writes before every
// hand-over, and the player set-up a page reads when it opens.
#include <array>
#include <cstdint>
#include <string>

namespace starter {

// Attenuation in percent of volume levels 0..9.
inline constexpr std::array<int32_t, 10> StarterVolumeTable = {100, 40, 30, 20, 15, 11, 9, 6, 4, 2};

// The attenuation of a stored level; a level outside the table (the game knows a
// level 10) takes the nearest entry.
int32_t StarterAttenuation(int32_t level);

// [STARTUP] SourceDrv must be a letter and a colon; throws the game's install
// message (NotInstalledMessage) otherwise: one fault, one message.
void CheckStarterSourceDrive(const std::string& drive);

// Reads [STARTUP] and [Szenario] Position/Level from the open file (OpenIniFile).
// Throws the install message when SourceDrv is missing or not a drive.
void ReadSettings();
// Writes the starter's choice (the open file).
void WriteSettings();
// [Szenario] PlayerNumber and PlayerName<PlayerNumber+1>: the local player's name.
void ReadScenarioSetup();

// The Selected value the game reads: the scenario of the shown list (free list + 20)
// minus 1, 0 when nothing is selected.
int32_t SelectedForSettings();

// Opens QEN.INI, WriteSettings, closes it: what the pages run after each change.
// The network choice writes only NetWorkGame = 1 and LoadGamePos = -1.
void SaveStarterSettings();
// Opens QEN.INI, ReadScenarioSetup, closes it.
void LoadScenarioSetup();

}  // namespace starter

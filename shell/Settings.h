#pragma once
// The game's side of QEN.INI: reading every setting at start (with defaults
// written back, so the file ends up holding every key), writing the options back,
// and applying them to sound, scrolling and detail.
//
// Every value that indexes a table or names a player is kept in its range where
// it is read, so a hand-edited file cannot make the game index past a table.
#include <array>
#include <cstdint>
#include <string>

#include "world/GameFlags.h"

// What the game and the starter take for a key that is missing or out of range
// (and write back): one table, so that neither program's first run decides how
// the other sounds or draws.
struct TSettingDefaults {
  int32_t Language = 0;
  int32_t DetailLevel = 2;  // full detail
  int32_t MusicVolume = 9;
  int32_t SoundVolume = 4;
  int32_t ScrollSpeed = 1;
  int32_t GameSpeed = 3;
  int32_t NetWorkGame = 0;
  int32_t NetWorkProvider = 0;
  int32_t NetWorkHost = 0;
  int32_t NetWorkPlayers = 1;
  const char* NetWorkPlayername = "Pelk";
  int32_t Level = 1;
};
inline constexpr TSettingDefaults SettingDefaults{};

// [STARTUP]
extern int32_t Resolution;  // read and written back, not used otherwise
extern int32_t Language;
extern int32_t DetailLevel;  // 0..2
extern int32_t MusicVolume;  // 0..10
extern int32_t SoundVolume;  // 0..10
extern bool SpeechOn;        // spoken advisor messages
extern int32_t ScrollSpeed;  // 0..5
extern int32_t NetWorkProvider;
extern std::string NetWorkProviderName;
extern std::string NetWorkSession;
extern std::string NetWorkHostname;
extern std::string NetWorkPlayername;
extern int32_t NetWorkPlayers;

// [Szenario]
extern int32_t PlayerNumber;      // this machine's player, 0..3
extern int32_t LoadGamePos;       // -1 = new game, else the saved-game slot 1..16
extern std::array<std::string, 4> PlayerNames;
extern std::array<bool, 4> PlayerTypes;

// Applied values (and GameSpeed, KeyScrollStepX, KeyScrollStepY: world/GameFlags.h).
extern bool DetailFlagA;  // on at detail level 2
extern bool DetailFlagB;  // on at detail levels 1 and 2

constexpr int32_t SavedGameSlots = 16;
constexpr int32_t SettingsNameLength = 15;  // characters kept of a player name
constexpr std::array<int32_t, 11> VolumeLevels = {100, 40, 30, 20, 15, 11, 9, 6, 4, 2, 0};

// The installation message; the start-up ends on it without a relaunch.
inline constexpr const char* NotInstalledMessage = "Achtung! Zavrana ist nicht installiert!";

// Reads [STARTUP] SourceDrv into SourceDrive. Anything but a letter and a colon
// sets NoRelaunch and throws EStartupError(NotInstalledMessage).
void CheckSourceDrive();
// Reads every other setting with its default and write-back, applying volumes,
// speeds and detail as it goes; ends with ReadNumOfPlayers and closes the file.
void LoadSettings();
// [Szenario] Numofplayers into GameState.LastPlayerIndex (0..3).
void ReadNumOfPlayers();
// Writes the options and network values back, closes the file, applies them.
void SaveSettings();
// Channel volumes, scroll steps and detail flags from the settings.
void ApplySettings();

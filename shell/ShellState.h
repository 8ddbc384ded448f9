#pragma once
// Process-wide flags and values of the game shell that the other subsystems read.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "world/GameFlags.h"  // GamePaused, NetworkGame, IsHost, PlayAgain

extern uint8_t QuitGame;
extern uint8_t NoRelaunch;  // set: no launcher is started on exit
extern uint8_t StartingUp;  // set: the tick and several input handlers do nothing
extern uint8_t ScreensaverWasOn;
extern std::string IniFolder;  // the Windows folder followed by "\"

// An error that ends the start-up (the fatal start-up handler shows it).
class EStartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// IniFolder + "QEN.INI".
std::string SettingsFilePath();

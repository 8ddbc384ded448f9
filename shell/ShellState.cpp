#include "shell/ShellState.h"

#include "platform/Paths.h"

uint8_t QuitGame = 0;
uint8_t NoRelaunch = 0;
uint8_t StartingUp = 0;
uint8_t ScreensaverWasOn = 0;
std::string IniFolder;

std::string SettingsFilePath() {
  // The start-up fills IniFolder; before that (tools, tests) it is derived here.
  const std::string folder = IniFolder.empty() ? platform::WindowsFolder() + "\\" : IniFolder;
  return folder + "QEN.INI";
}

#pragma once
// Where the game's files are: folders below the program folder, and the data
// disc for files whose resource id carries the disc bit.
#include <cstdint>
#include <string>
#include <string_view>

// The data disc's drive as QEN.INI names it ("D:"); DefaultSourceDrive until the
// settings are read, and when they cannot be. Every drive stands for the data disc.
inline constexpr const char* DefaultSourceDrive = "Z:";
extern std::string SourceDrive;

constexpr uint16_t ResourceOnDisc = 0x8000;

// The program folder with a trailing "\".
std::string ProgramPath();

std::string GetGraphicsPath(std::string_view name);
std::string GetMapPath(std::string_view name);
std::string GetGamesPath(std::string_view name);
std::string GetSoundPath(std::string_view name);
std::string GetSpeechPath(std::string_view name);
std::string GetVideoPath(std::string_view name);
// The saved game of slot n, without extension: "GAMES\SAVED" + n below the program folder.
std::string SavedGameSlotPath(int32_t slot);

// The file name of a video by the low 12 bits of its id: "Video" + number + ".avi".
std::string VideoFileName(uint16_t id);
// With ResourceOnDisc: SourceDrive + "\DATA\VIDEO\" + name; else GetVideoPath(name).
std::string GetVideoFilePath(uint16_t id);

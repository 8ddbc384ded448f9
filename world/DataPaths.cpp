/*
 * Builds file paths by joining text, without checking that a file exists. Most go below the
 * program folder; a video id can lead to the source drive instead.
 */
#include "world/DataPaths.h"

#include "platform/Paths.h"

std::string SourceDrive = DefaultSourceDrive;

std::string ProgramPath() { return platform::ProgramFolder() + "\\"; }

namespace {

// The folder must bring its own trailing backslash, since the parts are joined as they stand.
std::string Below(std::string_view folder, std::string_view name) {
  std::string path = ProgramPath();
  path += folder;
  path += name;
  return path;
}

}  // namespace

std::string GetGraphicsPath(std::string_view name) { return Below("GRAPH\\", name); }
std::string GetMapPath(std::string_view name) { return Below("MAP\\", name); }
std::string GetGamesPath(std::string_view name) { return Below("GAMES\\", name); }
std::string GetSoundPath(std::string_view name) { return Below("SOUND\\", name); }
std::string GetSpeechPath(std::string_view name) { return Below("SPEECH\\", name); }
std::string GetVideoPath(std::string_view name) { return Below("VIDEO\\", name); }
std::string SavedGameSlotPath(int32_t slot) { return GetGamesPath("SAVED" + std::to_string(slot)); }

std::string VideoFileName(uint16_t id) { return "Video" + std::to_string(id & 0xFFF) + ".avi"; }

std::string GetVideoFilePath(uint16_t id) {
  // The disc bit lies outside the 12-bit file number, so 0x8005 and 5 both name Video5.avi, in
  // different places.
  if (id & ResourceOnDisc) return SourceDrive + "\\" + "DATA\\VIDEO\\" + VideoFileName(id);
  return GetVideoPath(VideoFileName(id));
}

/*
 * Builds a track's path from the program folder; track 7 ends in \MUSIC\TRACK07.wav.
 */
#include "platform/CdAudio.h"

#include <cstdio>

#include "platform/Paths.h"

namespace platform {

std::string CdTrackPath(int32_t track) {
  if (track < 1 || track > 99) return "";
  char name[32];
  std::snprintf(name, sizeof name, "\\MUSIC\\TRACK%02d.wav", int(track));
  return ProgramFolder() + name;
}

}  // namespace platform

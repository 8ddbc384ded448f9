#pragma once
// The audio tracks of the game's disc stand as files: track n is
// MUSIC\TRACK<nn>.wav below the program folder (two digits). A missing file is a
// silent track, never an error.
#include <cstdint>
#include <string>

namespace platform {

// The Windows-style path of a track's file ("" outside 1..99).
std::string CdTrackPath(int32_t track);

}  // namespace platform

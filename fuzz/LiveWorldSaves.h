#pragma once
// The oracle of the targets that change the live world: a saved game of the world
// as an input left it must load again.
#include <span>
#include <string>
#include <vector>

#include "simulation/SavedGame.h"

// True when the live world's image passes the saved-game reader's checks; else
// false with the reader's reason. One image buffer serves the whole run: a fresh
// 2.3 MB for every input would be most of the input's time.
inline bool LiveWorldSaves(std::string* error) {
  static std::vector<uint8_t> image(SavedGameSize);
  SaveGameImage(std::span<uint8_t, SavedGameSize>(image));
  return CheckSavedGameImage(image, error);
}

#pragma once
// Saved games: the whole world as 13 raw blocks, 2,374,348 bytes, no header, in
// the order of the block table below (the records' in-memory layouts are the
// file format). Beside it a small side file keeps what the image does not hold:
// the random streams, the step clock and the step counters, so that a loaded game
// continues exactly as the saved one would have.
//
// A save never destroys anything: both files are written in full to temporary
// files first and only then put in place, image first, and file and folder reach
// the disk before the save counts as done. A save killed between the two renames
// leaves the new image beside its new side file's temporary file, which a load
// takes by the image's hash, and which the next load or save of the slot puts in
// place before it clears or writes temporary files: a load always finds the old
// pair or the new one. Programs saving into one folder take turns by a lock on it,
// so the next save or load of a slot clears the temporary files a killed save of
// that slot left behind at once. A load reads the whole file, checks its
// size and every value the game later uses as an index, and only then overwrites
// the live world; a bad file leaves the running game as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr size_t SavedGameSize = 2374348;

struct TSavedGameBlock {
  const char* Name;
  size_t Offset;
  size_t Size;
};

// The 13 blocks in file order.
std::span<const TSavedGameBlock> SavedGameBlocks();

// Copies the five settings that live only in controls of the main window into
// GameState.SavedPanelCells, then the live world into an image of SavedGameSize
// bytes (building name handles written as 0, the trend arrows' cells into the
// image's SavedTrendCells). A load sets those controls back from the image.
std::vector<uint8_t> SaveGameImage();
// The same into `image`, every byte written: for callers that take many images and
// keep one buffer for them.
void SaveGameImage(std::span<uint8_t, SavedGameSize> image);
// 64-bit hash of an image (FNV-1a over 64-bit words), the fingerprint headless runs print.
uint64_t HashSavedGameImage(std::span<const uint8_t> image);
// The hash of the live world's image.
uint64_t LiveWorldHash();

// Writes path + ".gam" and its side file path + ".rng" (the path has no
// extension; each component is matched without regard to case). The game timer is
// stopped meanwhile and runs again afterwards. False, with the reason, when the
// pair is not saved whole. `imageReplaced` then tells whether the new image is in
// place all the same (its side file could not follow, or the disk did not confirm
// the save); when it is not, the old files are unchanged.
bool SaveGameFile(const std::string& path, std::string* error = nullptr, bool* imageReplaced = nullptr);

// What a load found beside the image.
enum class TSideFile : uint8_t {
  Taken,       // whole and of this image: the game continues exactly as saved
  Missing,     // none (a save of an older version)
  Refused,     // not whole, unreadable or no file
  OtherImage,  // whole, but of another image: the image may be damaged
};

// Reads path + ".gam" over the live world once it has been checked whole; then
// the controls get their stored cells, building names are forgotten and the view
// is fitted to this display. The side file restores the streams, the step clock
// and the step counters when it is whole and belongs to this image (else they stay
// as they are, and `notice` says once why no side file was taken; `side` tells
// what was found). The game timer is left stopped for the caller on success and as
// it was on failure. False, with a reason naming the file, when the file is
// missing, no file (a pipe, a folder), of the wrong size or holds a value out of
// range; the live world is then unchanged.
bool LoadGameFile(const std::string& path, std::string* error = nullptr, std::string* notice = nullptr,
                  TSideFile* side = nullptr);

// What the player reads on the status line when a loaded game's side file belongs
// to another image, and before the name of such a slot in the starter's list.
inline constexpr const char* SuspectSaveText = "Spielstand beschädigt? Er passt nicht zu seiner Zufallsdatei.";
inline constexpr const char* SuspectSlotMark = "Beschädigt? ";

// What a load of path + ".gam" would find beside the image, without loading it
// (an image that cannot be read whole counts as Taken: its load is refused anyway).
TSideFile CheckSavedGamePair(const std::string& path);

// The scenario of the save at path + ".gam" as its side file tells it, when that
// side file is whole, of the current version and belongs to the image.
std::optional<int32_t> SavedGameScenario(const std::string& path);

// The checks and the commit of a load, on an image already in memory.
bool CheckSavedGameImage(std::span<const uint8_t> image, std::string* error);
bool LoadSavedGameImage(std::span<const uint8_t> image, std::string* error);

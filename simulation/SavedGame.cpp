#include "simulation/SavedGame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/FolderLock.h"
#include "platform/Paths.h"
#include "platform/SystemErrors.h"
#include "platform/WholeFile.h"
#include "simulation/GameTimerOutcalls.h"
#include "simulation/SavedGameCheck.h"
#include "simulation/SavedGameStreams.h"
#include "world/BuildingNames.h"
#include "world/PanelLinks.h"
#include "world/RouteSearch.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

// The image is the records' memory; this holds only where memory is little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr size_t CellBytes16 = sizeof(TMapLayer16);
constexpr size_t CellBytes8 = sizeof(TMapLayer8);

constexpr std::array<TSavedGameBlock, 13> Blocks = {{
    {"Buildings", 0, sizeof(TBauSpritesInfoIndex) * BuildingSlots},
    {"Figures", 30720, sizeof(TFigureRecord) * FigureSlots},
    {"GroundLayer", 57988, CellBytes16},
    {"ObjectLayer", 158340, CellBytes16},
    {"TerrainLayer", 258692, CellBytes8},
    {"FigureLayer", 308868, CellBytes16},
    {"SectorLayer", 409220, CellBytes8},
    {"Players", 459396, sizeof(TPlayerRecord) * MaxPlayers},
    {"GameState", 464468, sizeof(TGameState)},
    {"ViewState", 1972084, sizeof(TViewState)},
    {"TripleByteLayer", 2073292, sizeof(TMapLayer24)},
    {"BaseTerrainLayer", 2223820, CellBytes8},
    {"BuildingLayer", 2273996, CellBytes16},
}};

constexpr bool BlocksFollowEachOther() {
  size_t offset = 0;
  for (const auto& b : Blocks) {
    if (b.Offset != offset) return false;
    offset += b.Size;
  }
  return offset == SavedGameSize;
}
static_assert(BlocksFollowEachOther());
static_assert(Blocks[0].Size == 30720 && Blocks[1].Size == 27268 && Blocks[2].Size == 100352);
static_assert(Blocks[4].Size == 50176 && Blocks[7].Size == 5072 && Blocks[8].Size == 1507616);
static_assert(Blocks[9].Size == 101208 && Blocks[10].Size == 150528);

// The staged world is laid out as the file, so a file is read straight into it.
static_assert(sizeof(TSavedWorld) == SavedGameSize);
static_assert(offsetof(TSavedWorld, Figures) == Blocks[1].Offset);
static_assert(offsetof(TSavedWorld, Ground) == Blocks[2].Offset);
static_assert(offsetof(TSavedWorld, Objects) == Blocks[3].Offset);
static_assert(offsetof(TSavedWorld, Terrain) == Blocks[4].Offset);
static_assert(offsetof(TSavedWorld, FigureCells) == Blocks[5].Offset);
static_assert(offsetof(TSavedWorld, Sectors) == Blocks[6].Offset);
static_assert(offsetof(TSavedWorld, Players) == Blocks[7].Offset);
static_assert(offsetof(TSavedWorld, Game) == Blocks[8].Offset);
static_assert(offsetof(TSavedWorld, View) == Blocks[9].Offset);
static_assert(offsetof(TSavedWorld, TripleBytes) == Blocks[10].Offset);
static_assert(offsetof(TSavedWorld, BaseTerrain) == Blocks[11].Offset);
static_assert(offsetof(TSavedWorld, BuildingCells) == Blocks[12].Offset);

// One staging area for the program's life: a load touches no fresh memory.
TSavedWorld& Staging() {
  static auto* staged = new TSavedWorld;
  return *staged;
}

std::span<uint8_t> StagingBytes() { return {reinterpret_cast<uint8_t*>(&Staging()), sizeof(TSavedWorld)}; }

std::array<void*, Blocks.size()> LiveMemory() {
  return {Buildings, Figures,    &GroundLayer, &ObjectLayer,     &TerrainLayer,     &FigureLayer,  &SectorLayer,
          Players,   &GameState, &ViewState,   &TripleByteLayer, &BaseTerrainLayer, &BuildingLayer};
}

constexpr size_t NameHandleOffset = offsetof(TBauSpritesInfoIndex, NameHandle);

// The five settings kept in GameState.SavedPanelCells, in field order.
constexpr std::array<const char*, 5> PanelCellImages = {"gv04steuer", "gv04sonderabgabe", "Theathersonder", "Zollimage",
                                                        "vorstellungen39"};

// The month's trend arrows live only in the top bar's images, and the month end
// that sets them is a month away after a load: the image keeps their cells.
constexpr std::array<const char*, 2> TrendImages = {"topversorgung", "topeeinwohner"};
constexpr int32_t TrendCellCount = 3;  // level, rising, falling

bool Fail(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return false;
}

// Stops the game timer for the work and leaves it as the caller needs afterwards.
class TTimerPause {
 public:
  TTimerPause() : wasEnabled_(GameTimerOutcalls.IsEnabled()) { GameTimerOutcalls.SetEnabled(false); }
  ~TTimerPause() { GameTimerOutcalls.SetEnabled(keepStopped_ ? false : wasEnabled_); }
  TTimerPause(const TTimerPause&) = delete;
  TTimerPause& operator=(const TTimerPause&) = delete;
  void KeepStopped() { keepStopped_ = true; }

 private:
  bool wasEnabled_;
  bool keepStopped_ = false;
};

std::string GamFile(const std::string& path) { return platform::ResolvePath(path + ".gam"); }
std::string StreamsFile(const std::string& path) { return platform::ResolvePath(path + ".rng"); }

}  // namespace

std::span<const TSavedGameBlock> SavedGameBlocks() { return Blocks; }

std::vector<uint8_t> SaveGameImage() {
  std::vector<uint8_t> image(SavedGameSize);
  SaveGameImage(std::span<uint8_t, SavedGameSize>(image));
  return image;
}

void SaveGameImage(std::span<uint8_t, SavedGameSize> image) {
  for (size_t i = 0; i < PanelCellImages.size(); ++i) GameState.SavedPanelCells[i] = GetImageCell(PanelCellImages[i]);
  // The blocks follow each other without a gap, so they write every byte.
  const auto live = LiveMemory();
  for (size_t i = 0; i < Blocks.size(); ++i) std::memcpy(image.data() + Blocks[i].Offset, live[i], Blocks[i].Size);
  // Names belong to the program, not to the file.
  for (int32_t s = 0; s < BuildingSlots; ++s)
    std::memset(image.data() + Blocks[0].Offset + s * sizeof(TBauSpritesInfoIndex) + NameHandleOffset, 0,
                sizeof(uint32_t));
  // Written into the image only: the live game state keeps what the last load put there.
  int32_t trends[TrendImages.size()];
  for (size_t i = 0; i < TrendImages.size(); ++i) trends[i] = GetImageCell(TrendImages[i]);
  std::memcpy(image.data() + offsetof(TSavedWorld, Game) + offsetof(TGameState, SavedTrendCells), trends, sizeof trends);
}

uint64_t HashSavedGameImage(std::span<const uint8_t> image) {
  // FNV-1a over little-endian 64-bit words (the tail byte by byte), then mixed.
  uint64_t hash = 0xCBF29CE484222325ULL;
  size_t i = 0;
  for (; i + 8 <= image.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, image.data() + i, sizeof word);
    hash = (hash ^ word) * 0x100000001B3ULL;
  }
  for (; i < image.size(); ++i) hash = (hash ^ image[i]) * 0x100000001B3ULL;
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDULL;
  return hash ^ (hash >> 33);
}

uint64_t LiveWorldHash() { return HashSavedGameImage(SaveGameImage()); }

namespace {

// How long a save or a load waits for another program's save in the same folder.
constexpr uint32_t FolderWaitMs = 2000;

enum class TEntry { None, File, Other };

TEntry EntryAt(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return TEntry::None;
  if (S_ISREG(info.st_mode)) return TEntry::File;
  // A link is followed: a link to a file counts as the file.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? TEntry::File : TEntry::Other;
}

std::string Temporary(const std::string& file) { return file + ".tmp"; }

// Removes what killed saves left in the folder of `path`. The slot's own temporary
// files go at once while the folder is locked (no save can be writing them); other
// slots' ("*.gam.tmp", "*.rng.tmp") only once nobody has written them for ten
// minutes (a save takes seconds: another program's save in progress stays).
void ClearLeftovers(const std::string& path, bool folderLocked) {
  if (folderLocked)
    for (const std::string& file : {Temporary(GamFile(path)), Temporary(StreamsFile(path))})
      if (EntryAt(file) == TEntry::File) ::unlink(file.c_str());
  const std::string folder = platform::FolderOf(platform::ResolvePath(path));
  constexpr int64_t IdleSeconds = 600;
  for (const char* suffix : {".gam.tmp", ".rng.tmp"}) platform::RemoveIdleFilesEndingIn(folder, suffix, IdleSeconds);
}

bool Rename(const std::string& temporary, const std::string& file, std::string* reason) {
  if (std::rename(temporary.c_str(), file.c_str()) == 0) return true;
  if (reason != nullptr) *reason = "Datei nicht ersetzbar: " + file + ": " + platform::SystemErrorText(errno);
  return false;
}

bool SyncFolderOf(const std::string& file, std::string* reason) {
  const std::string folder = platform::FolderOf(file);
  return platform::SyncFolder(folder.empty() ? "." : folder, reason);
}

struct TSideChoice {
  TSideFile State = TSideFile::Missing;
  std::vector<uint8_t> Bytes;   // the side file taken
  std::string TakenTemporary;   // the temporary side file of a killed save of this very image, when taken
  std::string Reason;           // why the side file in place was refused, naming it
};

struct TSideFileRead {
  std::vector<uint8_t> Bytes;
  uint64_t ImageHash;  // of the image it belongs to
};

// A whole side file; nothing, with a reason that names the file, for anything else.
std::optional<TSideFileRead> ReadSideFile(const std::string& file, std::string* reason) {
  auto bytes = platform::ReadWholeFile(file, StreamsFileSize, reason);
  if (!bytes) return std::nullopt;
  std::string why;
  const auto hash = StreamsFileImageHash(*bytes, &why);
  if (!hash) {
    if (reason != nullptr) *reason = why + ": " + file;
    return std::nullopt;
  }
  return TSideFileRead{std::move(*bytes), *hash};
}

// The side file that belongs to the image with `imageHash`: the one in place, or
// the temporary one of a save killed between putting its image and its side file
// in place (written whole and synced before either was renamed).
TSideChoice ChooseSideFile(const std::string& path, uint64_t imageHash) {
  TSideChoice choice;
  const std::string rng = StreamsFile(path);
  switch (EntryAt(rng)) {
    case TEntry::None:
      choice.State = TSideFile::Missing;
      break;
    case TEntry::Other:
      choice.State = TSideFile::Refused;
      choice.Reason = "Zufallsdatei ist keine Datei: " + rng;
      break;
    case TEntry::File: {
      auto read = ReadSideFile(rng, &choice.Reason);
      if (!read) {
        choice.State = TSideFile::Refused;
      } else if (read->ImageHash != imageHash) {
        choice.State = TSideFile::OtherImage;
      } else {
        choice.State = TSideFile::Taken;
        choice.Bytes = std::move(read->Bytes);
      }
      break;
    }
  }
  if (choice.State == TSideFile::Taken) return choice;
  const std::string temporary = platform::ResolvePath(Temporary(rng));
  if (EntryAt(temporary) != TEntry::File) return choice;
  auto read = ReadSideFile(temporary, nullptr);
  if (!read || read->ImageHash != imageHash) return choice;
  choice.State = TSideFile::Taken;
  choice.Bytes = std::move(read->Bytes);
  choice.TakenTemporary = temporary;
  return choice;
}

// A save killed between its two renames left its side file as the temporary one:
// that goes in place before anything clears the slot's temporary files or writes
// new ones.
void MendPair(const TSideChoice& choice, const std::string& path) {
  if (choice.TakenTemporary.empty()) return;
  const std::string rng = StreamsFile(path);
  if (EntryAt(rng) != TEntry::Other && Rename(choice.TakenTemporary, rng, nullptr)) SyncFolderOf(rng, nullptr);
}

// The hash of the image in place; nothing when it is no file (a pipe would hold
// the read up) or not an image's size. It is read into the staging area, which
// no load needs any more: a save touches no fresh memory for it.
std::optional<uint64_t> ImageHashOnDisk(const std::string& path) {
  const std::string gam = GamFile(path);
  if (EntryAt(gam) != TEntry::File || !platform::ReadFileExactly(gam, StagingBytes(), nullptr)) return std::nullopt;
  return HashSavedGameImage(StagingBytes());
}

std::string SideFileNotice(const TSideChoice& choice, const std::string& path) {
  switch (choice.State) {
    case TSideFile::Taken:
      return "";
    case TSideFile::Missing:
      return "Zufallsdatei fehlt, das Spiel geht anders weiter: " + StreamsFile(path);
    case TSideFile::Refused:
      return "Zufallsdatei nicht übernommen, das Spiel geht anders weiter: " + choice.Reason;
    case TSideFile::OtherImage:
      return std::string(SuspectSaveText) + " Das Spiel geht anders weiter: " + GamFile(path);
  }
  return "";
}

}  // namespace

bool SaveGameFile(const std::string& path, std::string* error, bool* imageReplaced) {
  if (imageReplaced != nullptr) *imageReplaced = false;
  TTimerPause pause;
  const std::vector<uint8_t> image = SaveGameImage();
  const std::vector<uint8_t> streams = EncodeStreamsFile(HashSavedGameImage(image));
  const std::string gam = GamFile(path);
  const std::string rng = StreamsFile(path);
  std::string reason;
  const std::string folder = platform::FolderOf(gam);
  platform::CreateFolders(folder);
  const platform::TFolderLock lock(folder, FolderWaitMs);
  if (lock.Busy()) return Fail(error, "Spielstand nicht gespeichert: ein anderes Programm speichert gerade in " + folder);
  // Whether or not the folder can be locked at all: the temporary files about to
  // be written would take the place of a killed save's side file.
  // Only a temporary side file can need it: the image is read for nothing else.
  if (EntryAt(platform::ResolvePath(Temporary(rng))) == TEntry::File)
    if (const auto hash = ImageHashOnDisk(path)) MendPair(ChooseSideFile(path, *hash), path);
  ClearLeftovers(path, lock.Held());
  const auto gamTemporary = platform::WriteTemporaryFile(gam, image, &reason);
  if (!gamTemporary) return Fail(error, "Spielstand nicht gespeichert: " + reason);
  const auto rngTemporary = platform::WriteTemporaryFile(rng, streams, &reason);
  if (!rngTemporary) {
    platform::DiscardTemporaryFile(*gamTemporary);
    return Fail(error, "Spielstand nicht gespeichert: " + reason);
  }
  // Image first: a kill before the side file follows leaves the new side file as
  // the temporary one, which the next load takes by the image's hash. The folder's
  // sync after the first rename also brings that temporary file's name to the disk.
  if (!Rename(*gamTemporary, gam, &reason)) {
    platform::DiscardTemporaryFile(*gamTemporary);
    platform::DiscardTemporaryFile(*rngTemporary);
    return Fail(error, "Spielstand nicht gespeichert: " + reason);
  }
  if (imageReplaced != nullptr) *imageReplaced = true;
  std::string syncReason;
  const bool imageOnDisk = SyncFolderOf(gam, &syncReason);
  // A side file that cannot follow stays beside as the temporary one, for the load.
  if (!Rename(*rngTemporary, rng, &reason)) return Fail(error, "Spielstand gespeichert, Zufallsdatei nicht: " + reason);
  if (!SyncFolderOf(rng, &syncReason) || !imageOnDisk)
    return Fail(error, "Spielstand vielleicht nicht auf der Platte: " + syncReason);
  return true;
}

namespace {

// The image copied into the staging area and checked there, apart from the live world.
bool StageImage(std::span<const uint8_t> image, std::string* error) {
  if (image.size() != SavedGameSize)
    return Fail(error,
                "Spielstand hat " + std::to_string(image.size()) + " Bytes statt " + std::to_string(SavedGameSize));
  std::memcpy(StagingBytes().data(), image.data(), SavedGameSize);
  return CheckSavedWorld(Staging(), error);
}

// The staged world, checked, replaces the live one.
void CommitStaging() {
  TSavedWorld& staged = Staging();
  BringCountersIntoRange(staged);
  const auto live = LiveMemory();
  for (size_t i = 0; i < Blocks.size(); ++i)
    std::memcpy(live[i], StagingBytes().data() + Blocks[i].Offset, Blocks[i].Size);
  ForgetBuildingNames();
  ForgetRouteMarks();
  for (size_t i = 0; i < PanelCellImages.size(); ++i)
    SetImageCell(PanelCellImages[i], GameState.SavedPanelCells[i] & 0xFFFF);
  for (size_t i = 0; i < TrendImages.size(); ++i) {
    const int32_t cell = GameState.SavedTrendCells[i];
    SetImageCell(TrendImages[i], cell >= 0 && cell < TrendCellCount ? cell : 0);
  }
  ViewStateLoaded();
}

}  // namespace

bool CheckSavedGameImage(std::span<const uint8_t> image, std::string* error) { return StageImage(image, error); }

bool LoadSavedGameImage(std::span<const uint8_t> image, std::string* error) {
  if (!StageImage(image, error)) return false;
  CommitStaging();
  return true;
}

bool LoadGameFile(const std::string& path, std::string* error, std::string* notice, TSideFile* side) {
  TTimerPause pause;
  const std::string gam = GamFile(path);
  // Waits for another program's save of this folder, so that it reads a whole pair.
  const platform::TFolderLock lock(platform::FolderOf(gam), FolderWaitMs);
  std::string reason;
  // Anything but a file (a pipe would hold the read up) is refused unopened.
  if (EntryAt(gam) == TEntry::Other) return Fail(error, "Spielstand nicht lesbar: keine Datei: " + gam);
  if (!platform::ReadFileExactly(gam, StagingBytes(), &reason))
    return Fail(error, "Spielstand nicht lesbar: " + reason);
  if (!CheckSavedWorld(Staging(), &reason)) return Fail(error, reason + ": " + gam);
  // The hash of the file as read, before any counter is brought into range.
  const uint64_t hash = HashSavedGameImage(StagingBytes());
  const TSideChoice choice = ChooseSideFile(path, hash);
  CommitStaging();
  pause.KeepStopped();
  // An older save without its side file, or a stale or damaged one, loads all the
  // same: only the random numbers and counters then differ from the unbroken game's.
  if (choice.State == TSideFile::Taken) RestoreStreamsFile(choice.Bytes, hash, nullptr);
  // Without the lock another program may be saving the slot: its files stay as they are.
  if (lock.Held()) MendPair(choice, path);
  ClearLeftovers(path, lock.Held());
  if (side != nullptr) *side = choice.State;
  if (notice != nullptr) *notice = SideFileNotice(choice, path);
  return true;
}

std::optional<int32_t> SavedGameScenario(const std::string& path) {
  const auto hash = ImageHashOnDisk(path);
  if (!hash) return std::nullopt;
  const TSideChoice choice = ChooseSideFile(path, *hash);
  if (choice.State != TSideFile::Taken) return std::nullopt;
  return StreamsFileScenario(choice.Bytes);
}

TSideFile CheckSavedGamePair(const std::string& path) {
  const auto hash = ImageHashOnDisk(path);
  // A file that is no image at all is told by the load itself.
  return hash ? ChooseSideFile(path, *hash).State : TSideFile::Taken;
}

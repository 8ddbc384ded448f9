#include "simulation/SavedGame.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "fixtures/MapFixture.h"
#include "platform/FolderLock.h"
#include "simulation/EdgeFigures.h"
#include "simulation/GameTimerOutcalls.h"
#include "simulation/SavedGameStreams.h"
#include "simulation/SimulationStep.h"
#include "fixtures/PlayedGame.h"
#include "fixtures/TestTime.h"
#include "tools/HeadlessRun.h"
#include "tools/OlderSideFiles.h"
#include "tools/SampleMaps.h"
#include "world/BuildingNames.h"
#include "world/GameFlags.h"
#include "world/NewGame.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/RouteSearch.h"
#include "world/ViewState.h"

namespace {

constexpr size_t BuildingsAt = 0, FiguresAt = 30720, ObjectsAt = 158340, FigureCellsAt = 308868;
constexpr size_t PlayersAt = 459396, GameAt = 464468, ViewAt = 1972084, BuildingCellsAt = 2273996;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

template <typename T>
void Put(std::vector<uint8_t>& image, size_t offset, T value) {
  std::memcpy(image.data() + offset, &value, sizeof value);
}

template <typename T>
T Get(const std::vector<uint8_t>& image, size_t offset) {
  T value;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}

int32_t FirstUsedBuilding() {
  for (int32_t s = 1; s < BuildingSlots; ++s)
    if (Buildings[s].Owner != NoOwner) return s;
  return 0;
}

int32_t FirstUsedFigure() {
  for (int32_t f = 1; f < FigureSlots; ++f)
    if (Figures[f].Owner != NoOwner) return f;
  return 0;
}

// Everything a load could change: the world's image and every random stream.
struct TLiveState {
  std::vector<uint8_t> Image = SaveGameImage();
  TRandomStates Streams = CaptureRandomStates();
  bool operator==(const TLiveState& o) const {
    return Image == o.Image && std::memcmp(&Streams, &o.Streams, sizeof Streams) == 0;
  }
};

// A game of scenario 3 played for a while, with its saves in GAMES of a temporary home.
class SavedGameTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(StartPlayedGame(home_, 400, &error)) << error;
    GameTimerOutcalls = UnboundGameTimerOutcalls();
    GameTimerOutcalls.SetEnabled(true);
  }
  void TearDown() override { GameTimerOutcalls = UnboundGameTimerOutcalls(); }

  std::string Slot(int n) const { return home_.Path() + "/GAMES/SAVED" + std::to_string(n); }
  // Slot 8 holds the game, slot 9 the same game 40 steps on.
  bool SaveTwoPointsOfOneGame(std::string* error) {
    if (!SaveGameFile(Slot(8), error)) return false;
    for (int i = 0; i < 40; ++i) RunHeadlessStep();
    return SaveGameFile(Slot(9), error);
  }
  // The world's hash after the saved game at `path` is started and played on a while.
  static uint64_t ContinuedHash(const std::string& path) {
    std::string error;
    if (!StartHeadlessGame(LoadOf(path), &error)) {
      ADD_FAILURE() << error;
      return 0;
    }
    for (int i = 0; i < 30; ++i) RunHeadlessStep();
    return LiveWorldHash();
  }

  TTempHome home_;
};

TEST_F(SavedGameTest, APlayedGameComesBackByteForByte) {
  const int32_t named = FirstUsedBuilding();
  ASSERT_NE(named, 0);
  SetBuildingName(named, "Haus am See");
  ASSERT_NE(Buildings[named].NameHandle, 0u);
  SetImageCell("gv04steuer", 2);
  SetImageCell("topversorgung", 1);
  SetImageCell("topeeinwohner", 2);
  std::string error;
  ASSERT_TRUE(SaveGameFile(Slot(3), &error)) << error;
  EXPECT_TRUE(GameTimerOutcalls.IsEnabled());

  const auto file = ReadFile(Slot(3) + ".gam");
  ASSERT_EQ(file.size(), SavedGameSize);
  EXPECT_EQ(std::filesystem::file_size(Slot(3) + ".rng"), StreamsFileSize);
  for (int32_t s = 0; s < BuildingSlots; ++s) ASSERT_EQ(Get<uint32_t>(file, BuildingsAt + s * 60 + 32), 0u) << s;
  // Fields at the places the block table gives them.
  EXPECT_EQ(Get<uint16_t>(file, BuildingsAt + named * 60 + 6), Buildings[named].Type);
  EXPECT_EQ(Get<int32_t>(file, PlayersAt + 1268 + 84), Players[1].Money);
  EXPECT_EQ(Get<int32_t>(file, GameAt + offsetof(TGameState, LastMonth)), GameState.LastMonth);
  EXPECT_EQ(Get<int32_t>(file, GameAt + offsetof(TGameState, LastDay)), GameState.LastDay);
  EXPECT_EQ(Get<int32_t>(file, GameAt + offsetof(TGameState, SavedPanelCells)), 2);
  EXPECT_EQ(Get<int32_t>(file, GameAt + offsetof(TGameState, SavedTrendCells)), 1);
  EXPECT_EQ(Get<int32_t>(file, GameAt + offsetof(TGameState, SavedTrendCells) + 4), 2);
  EXPECT_EQ(Get<int32_t>(file, ViewAt + offsetof(TViewState, ScrollX)), ViewState.ScrollX);
  const std::vector<uint8_t> saved = SaveGameImage();
  EXPECT_TRUE(saved == file);

  for (int i = 0; i < 100; ++i) RunHeadlessStep();
  SetImageCell("gv04steuer", 0);
  SetImageCell("topversorgung", 0);
  SetImageCell("topeeinwohner", 0);
  ViewState.LoadedGroundSet = 3;
  ASSERT_NE(SaveGameImage(), file);

  ASSERT_TRUE(LoadGameFile(Slot(3), &error)) << error;
  EXPECT_EQ(GetImageCell("gv04steuer"), 2);
  // The trend arrows come back with the game, not a month later.
  EXPECT_EQ(GetImageCell("topversorgung"), 1);
  EXPECT_EQ(GetImageCell("topeeinwohner"), 2);
  EXPECT_EQ(ViewState.LoadedGroundSet, NoGroundSet);
  EXPECT_EQ(GetBuildingName(named), "");
  EXPECT_FALSE(GameTimerOutcalls.IsEnabled());  // left to the caller's start-up
  // The loaded ground set is the only difference from the saved image.
  std::vector<uint8_t> loaded = SaveGameImage();
  Put<int32_t>(loaded, ViewAt + offsetof(TViewState, LoadedGroundSet),
               Get<int32_t>(file, ViewAt + offsetof(TViewState, LoadedGroundSet)));
  EXPECT_TRUE(loaded == file);
}

// Games saved before the arrows were kept hold 0 there; a value no arrow has is
// taken as the level arrow too.
TEST_F(SavedGameTest, TrendArrowsOfOlderOrOddFilesShowLevel) {
  std::string error;
  ASSERT_TRUE(SaveGameFile(Slot(2), &error)) << error;
  const auto saved = ReadFile(Slot(2) + ".gam");
  for (const int32_t stored : {0, 3, -1, 0x10001}) {
    SCOPED_TRACE(stored);
    auto image = saved;
    Put<int32_t>(image, GameAt + offsetof(TGameState, SavedTrendCells), stored);
    Put<int32_t>(image, GameAt + offsetof(TGameState, SavedTrendCells) + 4, stored);
    SetImageCell("topversorgung", 2);
    SetImageCell("topeeinwohner", 1);
    ASSERT_TRUE(LoadSavedGameImage(image, &error)) << error;
    EXPECT_EQ(GetImageCell("topversorgung"), 0);
    EXPECT_EQ(GetImageCell("topeeinwohner"), 0);
  }
}

TEST_F(SavedGameTest, BadFilesAreRefusedAndTheGameGoesOn) {
  std::string error;
  ASSERT_TRUE(SaveGameFile(Slot(1), &error)) << error;
  const auto good = ReadFile(Slot(1) + ".gam");
  const int32_t b = FirstUsedBuilding(), f = FirstUsedFigure();
  ASSERT_NE(f, 0);
  const size_t route = GameAt + offsetof(TGameState, FigureRoute) + f * sizeof(TFigureRoute);
  const size_t figure = FiguresAt + f * sizeof(TFigureRecord);
  const struct {
    const char* What;
    size_t Offset;
    int32_t Value;
    int Width;  // bytes written
    const char* Reason;
  } table[] = {
      {"free-or-player owner", BuildingsAt + 5 * 60 + 4, 7, 2, "Gebäude 5"},
      {"building type", BuildingsAt + b * 60 + 6, 40, 2, "Typ 40"},
      {"building tile", BuildingsAt + b * 60 + 0, 224, 2, "Gebäude"},
      {"figure owner", figure + offsetof(TFigureRecord, Owner), 9, 2, "Besitzer 9"},
      {"figure type", figure + offsetof(TFigureRecord, Type), 29, 2, "Typ 29"},
      {"figure tile", figure + offsetof(TFigureRecord, X), -1, 4, "steht bei"},
      {"figure direction", figure + offsetof(TFigureRecord, Direction), 13, 2, "Richtung 13"},
      {"walk index", route + offsetof(TFigureRoute, WalkIndex), 401, 4, "Wegindex 401"},
      {"route tile", route + 4 * 7, 300, 4, "führt über"},
      {"figure cell", FigureCellsAt + 2 * 1000, 401, 2, "Figur 401"},
      {"building cell", BuildingCellsAt + 2 * 1000, 512, 2, "Gebäude 512"},
      {"object cell", ObjectsAt + 2 * 1000, 600, 2, "Gebäude 600"},
      {"local player", GameAt + offsetof(TGameState, LocalPlayer), 4, 4, "Spielernummer 4"},
      {"player count", GameAt + offsetof(TGameState, LastPlayerIndex), 4, 4, "Spielerzahl 5"},
      {"training owner", GameAt + offsetof(TGameState, TrainingJobs) + 20 * 3 + 14, 5, 2, "Ausbildung 3"},
      {"offer seller", GameAt + offsetof(TGameState, OfferBoard) + 24 * 2, 4, 4, "Anbieter 4"},
      {"goal", GameAt + offsetof(TGameState, GoalIds) + 4, 41, 4, "Ziel 41"},
      {"home sector", GameAt + offsetof(TGameState, HomeSector), 256, 4, "Sektor 256"},
      {"placement type", GameAt + offsetof(TGameState, PlacementType), 40, 2, "Bautyp 40"},
      {"edge figures", ViewAt + offsetof(TViewState, EdgeFigureCount), 14, 4, "Randfiguren 14"},
  };
  GameTimerOutcalls.SetEnabled(true);
  const TLiveState before;
  auto refused = [&](const std::vector<uint8_t>& bytes, const char* reason) {
    WriteFile(Slot(2) + ".gam", bytes);
    std::string why;
    EXPECT_FALSE(LoadGameFile(Slot(2), &why));
    EXPECT_NE(why.find(reason), std::string::npos) << why;
    EXPECT_NE(why.find("SAVED2.gam"), std::string::npos) << why;
    EXPECT_TRUE(TLiveState() == before);
    EXPECT_TRUE(GameTimerOutcalls.IsEnabled());
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.What);
    auto bytes = good;
    if (row.Width == 2)
      Put<int16_t>(bytes, row.Offset, static_cast<int16_t>(row.Value));
    else
      Put<int32_t>(bytes, row.Offset, row.Value);
    refused(bytes, row.Reason);
  }
  refused(std::vector<uint8_t>(good.begin(), good.begin() + 1000000), "1000000 Bytes");
  auto longer = good;
  longer.push_back(0);
  refused(longer, "2374349 Bytes");
  std::filesystem::remove(Slot(2) + ".gam");
  std::string why;
  EXPECT_FALSE(LoadGameFile(Slot(2), &why));
  EXPECT_NE(why.find("SAVED2.gam"), std::string::npos) << why;
  EXPECT_TRUE(TLiveState() == before);
}

TEST_F(SavedGameTest, CountersFromAFileAreBroughtIntoRange) {
  auto image = SaveGameImage();
  const int32_t most = std::numeric_limits<int32_t>::max();
  Put<int32_t>(image, GameAt + offsetof(TGameState, Day), most);
  Put<int32_t>(image, GameAt + offsetof(TGameState, Month), -3);
  Put<int32_t>(image, GameAt + offsetof(TGameState, DayTicks), most);
  Put<int32_t>(image, GameAt + offsetof(TGameState, Year), most);
  Put<int32_t>(image, GameAt + offsetof(TGameState, LastDay), 77);
  Put<int32_t>(image, GameAt + offsetof(TGameState, LastMonth), most);
  Put<int32_t>(image, GameAt + offsetof(TGameState, StepCounter), most);
  Put<int32_t>(image, GameAt + offsetof(TGameState, TickCounter), -5);
  Put<int32_t>(image, GameAt + offsetof(TGameState, TrainingTickCountdown), 0);
  Put<int32_t>(image, PlayersAt + 140, 1000);
  Put<uint8_t>(image, BuildingsAt + 9 * sizeof(TBauSpritesInfoIndex) + offsetof(TBauSpritesInfoIndex, Efficiency), 255);
  std::string error;
  ASSERT_TRUE(LoadSavedGameImage(image, &error)) << error;
  const auto& g = GameState;
  EXPECT_EQ(g.Day, 29);
  EXPECT_EQ(g.Month, 0);
  EXPECT_EQ(g.DayTicks, 16);
  EXPECT_EQ(g.Year, 1000000);
  EXPECT_EQ(g.LastDay, 29);  // taken as met: no day job runs twice
  EXPECT_EQ(g.LastMonth, 0);
  EXPECT_EQ(g.StepCounter, 0);
  EXPECT_EQ(g.TickCounter, 0);
  EXPECT_EQ(g.TrainingTickCountdown, 14);
  EXPECT_EQ(Players[0].Standing, 46);
  EXPECT_EQ(Buildings[9].Efficiency, 100);
  for (int i = 0; i < 3000; ++i) RunHeadlessStep();  // runs on without overflowing (sanitizer build)
  EXPECT_GE(g.Year, 1000000);
}

TEST_F(SavedGameTest, AFailedSaveKeepsTheOldFile) {
  std::string error;
  ASSERT_TRUE(SaveGameFile(Slot(4), &error)) << error;
  const auto old = ReadFile(Slot(4) + ".gam");
  const auto oldStreams = ReadFile(Slot(4) + ".rng");
  for (int i = 0; i < 50; ++i) RunHeadlessStep();
  const TLiveState before;
  // A folder where the temporary file must go makes the write fail.
  std::filesystem::create_directory(Slot(4) + ".gam.tmp");
  bool replaced = true;
  EXPECT_FALSE(SaveGameFile(Slot(4), &error, &replaced));
  EXPECT_FALSE(replaced);
  EXPECT_NE(error.find("SAVED4.gam"), std::string::npos) << error;
  EXPECT_TRUE(ReadFile(Slot(4) + ".gam") == old);
  EXPECT_TRUE(ReadFile(Slot(4) + ".rng") == oldStreams);
  EXPECT_FALSE(std::filesystem::exists(Slot(4) + ".rng.tmp"));
  EXPECT_TRUE(TLiveState() == before);
  EXPECT_TRUE(GameTimerOutcalls.IsEnabled());
}

// A pipe where a temporary file goes would hold the save for good: it is refused
// with its path, in German, the old pair stays and the pipe too. The save runs in a
// child, so that a wait ends at the alarm.
TEST_F(SavedGameTest, APipeInPlaceOfATemporaryFileIsRefusedAndHoldsNothing) {
  std::string error;
  ASSERT_TRUE(SaveGameFile(Slot(5), &error)) << error;
  const auto old = ReadFile(Slot(5) + ".gam");
  for (const char* kind : {".gam.tmp", ".rng.tmp"}) {
    SCOPED_TRACE(kind);
    const std::string pipe = Slot(5) + kind, said = home_.Path() + "/said";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(unsigned(Scaled(std::chrono::seconds(10)).count() / 1000 + 1));
      std::string why;
      const bool saved = SaveGameFile(Slot(5), &why);
      std::ofstream(said) << why;
      ::_exit(saved ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "held or saved";
    std::stringstream why;
    why << std::ifstream(said).rdbuf();
    EXPECT_NE(why.str().find(pipe + ": keine gewöhnliche Datei"), std::string::npos) << why.str();
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(ReadFile(Slot(5) + ".gam") == old);
    std::filesystem::remove(pipe);
  }
}

TEST_F(SavedGameTest, TheStartOfAGameFindsASlotSpeltInAnyCase) {
  std::string error;
  ASSERT_TRUE(SaveGameFile(home_.Path() + "/GAMES/saved3", &error)) << error;
  std::filesystem::rename(home_.Path() + "/GAMES/saved3.gam", home_.Path() + "/GAMES/Saved3.GAM");
  const std::vector<uint8_t> saved = ReadFile(home_.Path() + "/GAMES/Saved3.GAM");
  for (int i = 0; i < 20; ++i) RunHeadlessStep();
  TNewGameSetup setup;
  setup.LoadGamePos = 3;
  setup.LastPlayerIndex = 3;
  ASSERT_TRUE(StartNewGame(setup, &error)) << error;
  std::vector<uint8_t> loaded = SaveGameImage();
  Put<int32_t>(loaded, ViewAt + offsetof(TViewState, LoadedGroundSet),
               Get<int32_t>(saved, ViewAt + offsetof(TViewState, LoadedGroundSet)));
  EXPECT_TRUE(loaded == saved);
}

TEST_F(SavedGameTest, TheSideFileRestoresTheStreamsOnlyForItsOwnImage) {
  const TRandomStates states = CaptureRandomStates();
  const auto side = EncodeStreamsFile(1234);
  ASSERT_EQ(side.size(), StreamsFileSize);
  Random(100);
  PlayerRandomInt(2, 100);
  PresentationRandomInt(100);
  const TRandomStates moved = CaptureRandomStates();
  std::string error;
  EXPECT_FALSE(RestoreStreamsFile(side, 999, &error));  // a stale side file
  auto shorter = side;
  shorter.pop_back();
  EXPECT_FALSE(RestoreStreamsFile(shorter, 1234, &error));
  auto foreign = side;
  foreign[0] = 'X';
  EXPECT_FALSE(RestoreStreamsFile(foreign, 1234, &error));
  EXPECT_EQ(std::memcmp(&moved, &states, sizeof moved) != 0, true);
  const TRandomStates still = CaptureRandomStates();
  EXPECT_EQ(std::memcmp(&still, &moved, sizeof still), 0);
  EXPECT_TRUE(RestoreStreamsFile(side, 1234, &error)) << error;
  const TRandomStates back = CaptureRandomStates();
  EXPECT_EQ(std::memcmp(&back, &states, sizeof back), 0);
}

TEST_F(SavedGameTest, ALoadedGameContinuesItsFrameCountAndANewGameStartsAtZero) {
  const int32_t frames = GameFrameCounter;
  ASSERT_GE(frames, 400);
  std::string error;
  ASSERT_TRUE(SaveGameFile(Slot(5), &error)) << error;
  for (int i = 0; i < 30; ++i) RunHeadlessStep();
  TNewGameSetup setup;
  setup.LoadGamePos = 5;
  setup.LastPlayerIndex = 3;
  ASSERT_TRUE(StartNewGame(setup, &error)) << error;
  EXPECT_EQ(GameFrameCounter, frames);
  const TRandomStates restored = CaptureRandomStates();
  RunHeadlessStep();
  EXPECT_EQ(GameFrameCounter, frames + 1);

  // A side file of the first version still brings the streams back; its game counts from 0.
  WriteFile(Slot(5) + ".rng", AsOlderStreamsFile(ReadFile(Slot(5) + ".rng"), 2));
  ASSERT_TRUE(StartNewGame(setup, &error)) << error;
  EXPECT_EQ(GameFrameCounter, 0);
  const TRandomStates again = CaptureRandomStates();
  EXPECT_EQ(std::memcmp(&again, &restored, sizeof again), 0);

  setup.LoadGamePos = -1;
  setup.MapName = "World3";
  ASSERT_TRUE(StartNewGame(setup, &error)) << error;
  EXPECT_EQ(GameFrameCounter, 0);
}

TEST_F(SavedGameTest, TheSideFileKeepsTheCountersAndOlderOnesAreStillRead) {
  GameFrameCounter = 12345;
  SetBoatCounters({3, 1});
  GameResult = 2;
  const auto side = EncodeStreamsFile(77);
  const TRandomStates states = CaptureRandomStates();
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    bool Read;
    int32_t Frames;
    TBoatCounters Boats;
    int32_t Result;  // an older file's game was running
  };
  auto negative = AsOlderStreamsFile(side, 3);
  for (size_t i = StreamsFileSizeV2; i < negative.size(); ++i) negative[i] = 0xff;
  auto versionThreeShort = AsOlderStreamsFile(side, 3);
  versionThreeShort.resize(StreamsFileSizeV2);
  auto versionTwoLong = AsOlderStreamsFile(side, 3);
  versionTwoLong[6] = 2;
  auto versionFourShort = AsOlderStreamsFile(side, 4);
  versionFourShort.resize(StreamsFileSizeV3);
  auto versionFourLong = side;
  versionFourLong[6] = 4;
  // A result that no game has, under a checksum of its own.
  auto strangeResult = side;
  strangeResult.resize(StreamsFileSize - 8);
  strangeResult[StreamsFileSize - 20] = 7;  // before the scenario and the level
  AppendStreamsChecksum(strangeResult);
  const TCase cases[] = {
      {"current", side, true, 12345, {3, 1}, 2},
      {"version 5, 112 bytes", AsOlderStreamsFile(side, 5), true, 12345, {3, 1}, 2},
      {"version 4, 108 bytes", AsOlderStreamsFile(side, 4), true, 12345, {3, 1}, 0},
      {"version 3, 92 bytes", AsOlderStreamsFile(side, 3), true, 12345, {0, 0}, 0},
      {"version 2, 88 bytes", AsOlderStreamsFile(side, 2), true, 0, {0, 0}, 0},
      {"negative count", negative, true, 0, {0, 0}, 0},
      {"result 7", strangeResult, true, 12345, {3, 1}, 0},
      {"version 3 cut to 88 bytes", versionThreeShort, false, 999, {4, 0}, 1},
      {"version 2 of 92 bytes", versionTwoLong, false, 999, {4, 0}, 1},
      {"version 4 cut to 92 bytes", versionFourShort, false, 999, {4, 0}, 1},
      {"version 4 of 120 bytes", versionFourLong, false, 999, {4, 0}, 1},
  };
  for (const TCase& c : cases) {
    GameFrameCounter = 999;
    SetBoatCounters({4, 0});
    GameResult = 1;
    Random(100);
    std::string error;
    EXPECT_EQ(RestoreStreamsFile(c.Bytes, 77, &error), c.Read) << c.Name << ": " << error;
    EXPECT_EQ(GameFrameCounter, c.Frames) << c.Name;
    EXPECT_EQ(BoatCounters().Animation, c.Boats.Animation) << c.Name;
    EXPECT_EQ(BoatCounters().Movement, c.Boats.Movement) << c.Name;
    EXPECT_EQ(GameResult, c.Result) << c.Name;
    if (c.Read) {
      const TRandomStates back = CaptureRandomStates();
      EXPECT_EQ(std::memcmp(&back, &states, sizeof back), 0) << c.Name;
    }
  }
}

// The side file carries the scenario and the difficulty the game was started with,
// which QEN.INI keeps only for the next new game: the load page writes its own.
// A file of the version before leaves them as the settings give them, and values
// no game has (under a checksum of their own) are not taken.
TEST_F(SavedGameTest, TheSideFileKeepsTheScenarioAndTheLevel) {
  ScenarioSelected = 3;
  DifficultyLevel = 3;
  const auto side = EncodeStreamsFile(77);
  auto strange = side;
  strange.resize(StreamsFileSize - 8);
  for (size_t i = StreamsFileSize - 16; i < StreamsFileSize - 8; ++i) strange[i] = 0xff;
  AppendStreamsChecksum(strange);
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    int32_t Scenario, Level;
  };
  const TCase cases[] = {
      {"current", side, 3, 3},
      {"version 5", AsOlderStreamsFile(side, 5), 0, 1},
      {"version 4", AsOlderStreamsFile(side, 4), 0, 1},
      {"scenario and level -1", strange, 0, 1},
  };
  for (const TCase& c : cases) {
    // As the load page leaves QEN.INI: Selected=0, Level=1.
    ScenarioSelected = 0;
    DifficultyLevel = 1;
    std::string error;
    EXPECT_TRUE(RestoreStreamsFile(c.Bytes, 77, &error)) << c.Name << ": " << error;
    EXPECT_EQ(ScenarioSelected, c.Scenario) << c.Name;
    EXPECT_EQ(DifficultyLevel, c.Level) << c.Name;
  }
  ScenarioSelected = 0;
  DifficultyLevel = 1;
}

// Any one damaged byte of a side file, header and image hash intact or not, is
// refused and changes nothing: the checksum covers every byte.
TEST_F(SavedGameTest, ADamagedSideFileIsRefusedWhateverByteIsHit) {
  GameFrameCounter = 4321;
  const auto side = EncodeStreamsFile(77);
  GameFrameCounter = 5;
  Random(100);
  const TRandomStates moved = CaptureRandomStates();
  for (size_t i = 0; i < side.size(); ++i) {
    for (uint8_t flip : {0x01, 0x80}) {
      auto damaged = side;
      damaged[i] ^= flip;
      std::string error;
      EXPECT_FALSE(RestoreStreamsFile(damaged, 77, &error)) << "byte " << i;
      EXPECT_FALSE(error.empty()) << "byte " << i;
    }
  }
  const TRandomStates still = CaptureRandomStates();
  EXPECT_EQ(std::memcmp(&still, &moved, sizeof still), 0);
  EXPECT_EQ(GameFrameCounter, 5);
  std::string error;
  auto damaged = side;
  damaged[40] ^= 4;
  RestoreStreamsFile(damaged, 77, &error);
  EXPECT_EQ(error, "Zufallsdatei ist beschädigt");
}

// A side file that is there but not taken is told once, its path named once; the
// game loads all the same. So is a missing one (an older save) or a folder in its
// place, and one of another image names the image as maybe damaged.
TEST_F(SavedGameTest, ASideFileNotTakenIsToldOnceAndTheGameLoadsAllTheSame) {
  std::string error;
  ASSERT_TRUE(SaveGameFile(Slot(6), &error)) << error;
  const auto image = ReadFile(Slot(6) + ".gam");
  const auto whole = ReadFile(Slot(6) + ".rng");
  auto damaged = whole;
  damaged[50] ^= 0x10;
  auto longer = whole;
  longer.push_back(0);
  struct TCase {
    const char* Name;
    std::function<void()> Lay;
    std::vector<std::string> Told;
    TSideFile Side;
  };
  namespace fs = std::filesystem;
  const TCase cases[] = {
      {"damaged", [&] { WriteFile(Slot(6) + ".rng", damaged); }, {"Zufallsdatei", "beschädigt", "SAVED6.rng"},
       TSideFile::Refused},
      {"missing", [&] { fs::remove(Slot(6) + ".rng"); }, {"Zufallsdatei fehlt", "SAVED6.rng"}, TSideFile::Missing},
      {"a folder",
       [&] {
         fs::remove(Slot(6) + ".rng");
         fs::create_directory(Slot(6) + ".rng");
       },
       {"Zufallsdatei", "keine Datei", "SAVED6.rng"},
       TSideFile::Refused},
      {"too long", [&] { WriteFile(Slot(6) + ".rng", longer); }, {"Zufallsdatei", "länger", "SAVED6.rng"},
       TSideFile::Refused},
      {"of another image", [&] { WriteFile(Slot(6) + ".rng", EncodeStreamsFile(12345)); },
       {"Spielstand beschädigt?", "Zufallsdatei", "SAVED6.gam"}, TSideFile::OtherImage},
  };
  const auto pathsNamed = [](const std::string& notice) {
    size_t n = 0;
    for (size_t at = notice.find("SAVED6."); at != std::string::npos; at = notice.find("SAVED6.", at + 1)) ++n;
    return n;
  };
  for (const TCase& c : cases) {
    fs::remove_all(Slot(6) + ".rng");
    c.Lay();
    std::string notice;
    TSideFile side = TSideFile::Taken;
    EXPECT_TRUE(LoadGameFile(Slot(6), &error, &notice, &side)) << c.Name << ": " << error;
    EXPECT_EQ(side, c.Side) << c.Name;
    for (const std::string& word : c.Told) EXPECT_NE(notice.find(word), std::string::npos) << c.Name << ": " << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos) << c.Name;
    EXPECT_EQ(pathsNamed(notice), 1u) << c.Name << ": " << notice;
    EXPECT_EQ(CheckSavedGamePair(Slot(6)), c.Side) << c.Name;
    std::vector<uint8_t> loaded = SaveGameImage();
    Put<int32_t>(loaded, ViewAt + offsetof(TViewState, LoadedGroundSet),
                 Get<int32_t>(image, ViewAt + offsetof(TViewState, LoadedGroundSet)));
    EXPECT_TRUE(loaded == image) << c.Name;
  }
  fs::remove_all(Slot(6) + ".rng");
  WriteFile(Slot(6) + ".rng", whole);
  std::string notice = "old";
  TSideFile side = TSideFile::Missing;
  EXPECT_TRUE(LoadGameFile(Slot(6), &error, &notice, &side)) << error;
  EXPECT_EQ(notice, "");
  EXPECT_EQ(side, TSideFile::Taken);
}

// A damaged image whose side file is whole but belongs to another image is loaded
// (nothing in it is out of range), and the player reads on the status line that it
// may be damaged before playing it.
TEST_F(SavedGameTest, ADamagedImageBesideItsWholeSideFileIsToldOnTheStatusLine) {
  std::string error;
  ASSERT_TRUE(SaveGameFile(Slot(10), &error)) << error;
  auto image = ReadFile(Slot(10) + ".gam");
  Put<int32_t>(image, PlayersAt + 84, Get<int32_t>(image, PlayersAt + 84) + 1000);  // the local player's money
  WriteFile(Slot(10) + ".gam", image);
  SetStatusText("");
  ASSERT_TRUE(StartHeadlessGame(LoadOf(Slot(10)), &error)) << error;
  EXPECT_EQ(StatusText, SuspectSaveText);

  // The same save whole says nothing.
  ASSERT_TRUE(SaveGameFile(Slot(10), &error)) << error;
  SetStatusText("");
  ASSERT_TRUE(StartHeadlessGame(LoadOf(Slot(10)), &error)) << error;
  EXPECT_EQ(StatusText, "");
}

// The files a save leaves when it is killed at each of its steps. A load then finds
// the old pair or the new one, whole, and the game goes on exactly as it would have
// from that save; what the kill left is cleared or put in place. So it does when
// another save of the slot ended before its image was in place (killed, or failed):
// that save must not throw away the side file the kill left as its temporary file.
TEST_F(SavedGameTest, ASaveKilledAtAnyStepLeavesTheOldPairOrTheNewOne) {
  namespace fs = std::filesystem;
  std::string error;
  ASSERT_TRUE(SaveTwoPointsOfOneGame(&error)) << error;
  const auto oldImage = ReadFile(Slot(8) + ".gam"), oldSide = ReadFile(Slot(8) + ".rng");
  const auto newImage = ReadFile(Slot(9) + ".gam"), newSide = ReadFile(Slot(9) + ".rng");
  const uint64_t oldGoesOn = ContinuedHash(Slot(8)), newGoesOn = ContinuedHash(Slot(9));
  ASSERT_NE(oldGoesOn, newGoesOn);
  const auto half = [](std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
  };
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, std::vector<uint8_t>>> Files;  // by ending
    bool New;
    bool ThenAFailedSave = false;
  };
  const TCase cases[] = {
      {"while the image is written", {{".gam", oldImage}, {".rng", oldSide}, {".gam.tmp", half(newImage)}}, false},
      {"while the side file is written",
       {{".gam", oldImage}, {".rng", oldSide}, {".gam.tmp", newImage}, {".rng.tmp", half(newSide)}},
       false},
      {"before the renames",
       {{".gam", oldImage}, {".rng", oldSide}, {".gam.tmp", newImage}, {".rng.tmp", newSide}},
       false},
      {"between the renames", {{".gam", newImage}, {".rng", oldSide}, {".rng.tmp", newSide}}, true},
      {"between the renames, then a save failed before its own",
       {{".gam", newImage}, {".rng", oldSide}, {".rng.tmp", newSide}},
       true,
       true},
      {"between the renames of a first save", {{".gam", newImage}, {".rng.tmp", newSide}}, true},
      {"after the renames", {{".gam", newImage}, {".rng", newSide}}, true},
  };
  for (const TCase& c : cases) {
    for (const char* ending : {".gam", ".rng", ".gam.tmp", ".rng.tmp"}) fs::remove(Slot(7) + ending);
    for (const auto& [ending, bytes] : c.Files) WriteFile(Slot(7) + ending, bytes);
    if (c.ThenAFailedSave) {
      fs::create_directory(Slot(7) + ".gam.tmp");  // its image cannot be written
      EXPECT_FALSE(SaveGameFile(Slot(7), &error)) << c.Name;
      fs::remove(Slot(7) + ".gam.tmp");
    }
    EXPECT_EQ(CheckSavedGamePair(Slot(7)), TSideFile::Taken) << c.Name;
    SetStatusText("");
    EXPECT_EQ(ContinuedHash(Slot(7)), c.New ? newGoesOn : oldGoesOn) << c.Name;
    EXPECT_EQ(StatusText, "") << c.Name;
    EXPECT_TRUE(ReadFile(Slot(7) + ".rng") == (c.New ? newSide : oldSide)) << c.Name;
    EXPECT_FALSE(fs::exists(Slot(7) + ".gam.tmp")) << c.Name;
    EXPECT_FALSE(fs::exists(Slot(7) + ".rng.tmp")) << c.Name;
  }
}

// A temporary side file is a killed save's and may belong to an image that never
// came into place: it stands in for the side file only when it was written for
// the image in place, and one of another image stays where it is.
TEST_F(SavedGameTest, ATemporarySideFileOfAnotherImageIsNotTaken) {
  namespace fs = std::filesystem;
  std::string error;
  ASSERT_TRUE(SaveTwoPointsOfOneGame(&error)) << error;
  const auto oldImage = ReadFile(Slot(8) + ".gam"), newSide = ReadFile(Slot(9) + ".rng");
  const struct {
    const char* Name;
    std::vector<std::pair<const char*, std::vector<uint8_t>>> Files;  // by ending
    TSideFile State;
  } cases[] = {
      {"no side file in place", {{".gam", oldImage}, {".rng.tmp", newSide}}, TSideFile::Missing},
      {"the side file in place of another image", {{".gam", oldImage}, {".rng", newSide}, {".rng.tmp", newSide}},
       TSideFile::OtherImage},
      {"the side file in place cut short", {{".gam", oldImage}, {".rng", {1, 2, 3}}, {".rng.tmp", newSide}},
       TSideFile::Refused},
  };
  for (const auto& c : cases) {
    for (const char* ending : {".gam", ".rng", ".gam.tmp", ".rng.tmp"}) fs::remove(Slot(7) + ending);
    for (const auto& [ending, bytes] : c.Files) WriteFile(Slot(7) + ending, bytes);
    EXPECT_EQ(CheckSavedGamePair(Slot(7)), c.State) << c.Name;
    EXPECT_TRUE(ReadFile(Slot(7) + ".rng.tmp") == newSide) << c.Name;
    const auto inPlace = std::find_if(c.Files.begin(), c.Files.end(),
                                      [](const auto& f) { return std::string(f.first) == ".rng"; });
    EXPECT_TRUE(ReadFile(Slot(7) + ".rng") == (inPlace == c.Files.end() ? std::vector<uint8_t>{} : inPlace->second))
        << c.Name;
  }
}

// A pipe in place of the image holds nothing up: the load refuses it, the list's
// check passes over it, and a save puts its file in its place. Each runs in a
// child process with a bound, so that a read that waits on the pipe fails here.
TEST_F(SavedGameTest, APipeInPlaceOfTheImageHoldsNothingUp) {
  ASSERT_EQ(::mkfifo((Slot(12) + ".gam").c_str(), 0644), 0);
  const unsigned bound = unsigned(Scaled(std::chrono::seconds(10)).count() / 1000 + 1);
  const auto inChild = [bound](auto work) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(bound);
      ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(inChild([this] {
              std::string why;
              return !LoadGameFile(Slot(12), &why) && why.find("SAVED12.gam") != std::string::npos;
            }),
            0);
  EXPECT_EQ(inChild([this] { return CheckSavedGamePair(Slot(12)) == TSideFile::Taken; }), 0);
  EXPECT_EQ(inChild([this] { return SaveGameFile(Slot(12), nullptr); }), 0);
  EXPECT_EQ(std::filesystem::file_size(Slot(12) + ".gam"), SavedGameSize);
}

// What killed saves left behind goes with the next save or load; folders, the
// saves themselves and a temporary file still being written stay.
TEST_F(SavedGameTest, TemporaryFilesOfKilledSavesAreCleared) {
  namespace fs = std::filesystem;
  std::string error;
  ASSERT_TRUE(SaveGameFile(Slot(2), &error)) << error;
  const std::string games = home_.Path() + "/GAMES/";
  const auto killed = {"SAVED2.gam.tmp", "SAVED9.gam.tmp", "saved3.GAM.TMP", "SAVED2.rng.tmp", "SAVED7.rng.tmp"};
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : killed) {
    WriteFile(games + name, {1, 2, 3});
    fs::last_write_time(games + name, anHourAgo);
  }
  WriteFile(games + "SAVED11.gam.tmp", {1});  // another program's save, just written
  fs::create_directory(games + "SAVED8.gam.tmp");
  WriteFile(games + "notes.tmp", {1});
  fs::last_write_time(games + "notes.tmp", anHourAgo);
  ASSERT_TRUE(SaveGameFile(Slot(4), &error)) << error;
  for (const char* name : killed) EXPECT_FALSE(fs::exists(games + name)) << name;
  EXPECT_TRUE(fs::exists(games + "SAVED11.gam.tmp"));
  EXPECT_TRUE(fs::is_directory(games + "SAVED8.gam.tmp"));
  EXPECT_TRUE(fs::exists(games + "notes.tmp"));
  EXPECT_EQ(fs::file_size(Slot(2) + ".gam"), SavedGameSize);
  EXPECT_EQ(fs::file_size(Slot(2) + ".rng"), StreamsFileSize);

  WriteFile(games + "SAVED5.gam.tmp", {1});
  fs::last_write_time(games + "SAVED5.gam.tmp", anHourAgo);
  EXPECT_TRUE(LoadGameFile(Slot(2), &error)) << error;
  EXPECT_FALSE(fs::exists(games + "SAVED5.gam.tmp"));

  // The slot's own go at once, however new, while no other program saves into the
  // folder; another slot's new ones stay until they are old.
  const auto fresh = {"SAVED2.gam.tmp", "SAVED2.rng.tmp"};
  {
    const platform::TFolderLock another(home_.Path() + "/GAMES", 0);
    ASSERT_TRUE(another.Held());
    for (const char* name : fresh) WriteFile(games + name, {1, 2, 3});
    EXPECT_TRUE(LoadGameFile(Slot(2), &error)) << error;
    for (const char* name : fresh) EXPECT_TRUE(fs::exists(games + name)) << name;
    EXPECT_FALSE(SaveGameFile(Slot(2), &error));
    EXPECT_NE(error.find("anderes Programm"), std::string::npos) << error;
  }
  EXPECT_TRUE(LoadGameFile(Slot(2), &error)) << error;
  for (const char* name : fresh) EXPECT_FALSE(fs::exists(games + name)) << name;
  EXPECT_TRUE(fs::exists(games + "SAVED11.gam.tmp"));
  EXPECT_EQ(fs::file_size(Slot(2) + ".rng"), StreamsFileSize);
}

}  // namespace

// The route search clears only its own last marks while nothing else set any; a
// loaded game brings marks of its own, which the next order must clear all the same.
TEST_F(SavedGameTest, AnOrderAfterALoadClearsTheLoadedRouteMarks) {
  const int32_t f = FirstUsedFigure();
  ASSERT_NE(f, 0);
  FindRoute(f);
  std::vector<uint8_t> image = SaveGameImage();
  Put<uint8_t>(image, GameAt + offsetof(TGameState, RouteMarks), 255);  // the corner tile, never walked
  std::string error;
  ASSERT_TRUE(LoadSavedGameImage(image, &error)) << error;
  ASSERT_EQ(GameState.RouteMarks[0], 255);
  FindRoute(f);
  EXPECT_EQ(GameState.RouteMarks[0], 0);
}

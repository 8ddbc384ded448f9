// The end sequence of a won and a lost game: the pictures in their order, the
// summary's bars and texts, the waits that keys and clicks end, the play-again
// choice the program's exit reads, and the scenario text file read within bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/MapFixture.h"
#include "fixtures/WorldFixture.h"
#include "platform/Keyboard.h"
#include "shell/EndSequence.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "simulation/GameTimerOutcalls.h"
#include "world/SidePanel.h"

namespace {

// One text drawn by the sequence, in the order of the calls, with its position and size.
struct TText {
  int32_t X, Y;
  std::string Text;
  int32_t Size;
};
// One bar strip as it was drawn; only the values the tests compare are kept, the other arguments
// are dropped.
struct TStrip {
  int32_t Sx, Height, X, Y;
};

// What the player does in the rounds of each wait: a key, a click, or nothing.
struct TInput {
  // Zero means no key in this round.
  int Key = 0;
  // A negative ClickX means no click, so a default TInput is a round in which the player does
  // nothing.
  int32_t ClickX = -1, ClickY = -1;
};

// The output callbacks capture nothing and record into these globals. SetUp empties them, except
// FirstPageTexts, which its own test clears.
std::vector<std::string> Pictures;
std::vector<TStrip> Strips;
std::vector<TText> Texts;
std::vector<TText> FirstPageTexts;
std::vector<TInput> Inputs;
size_t NextInput = 0;
int32_t Rounds = 0;
std::vector<int32_t> Tracks, Effects;

// Stands in for one round of a wait and plays the next scripted input. When the script has run
// out, rounds do nothing, so a script must hold an input that ends each wait.
void Round() {
  ++Rounds;
  if (NextInput >= Inputs.size()) return;
  const TInput in = Inputs[NextInput++];
  // Press and release fall in the same round, so the key is up again before the next wait begins.
  if (in.Key != 0) {
    platform::KeyPressed(in.Key);
    platform::KeyReleased(in.Key);
  }
  if (in.ClickX >= 0) ClickMessageScreen(in.ClickX, in.ClickY);
}

// Builds a full-size scenario text file that is zero but for one player's two lines. Blocks count
// from 1 and players from 0, so block 7, player 2 starts after six whole blocks and two
// sub-blocks.
std::vector<uint8_t> ScenarioTexts(int32_t block, int32_t player, const std::string& first, const std::string& second) {
  std::vector<uint8_t> file(ScenarioTextSize, 0);
  const size_t at =
      static_cast<size_t>(block - 1) * ScenarioTextBlockSize + static_cast<size_t>(player) * ScenarioTextSubBlockSize;
  // A line is a length byte followed by its characters. The first line's text starts at offset 42
  // and the second's length byte is at 82, so the first may hold at most 40 bytes.
  auto put = [&](size_t offset, const std::string& s) {
    file[at + offset] = static_cast<uint8_t>(s.size());
    std::copy(s.begin(), s.end(), file.begin() + static_cast<std::ptrdiff_t>(at + offset + 1));
  };
  put(41, first);
  put(82, second);
  return file;
}

class EndSequenceTest : public ::testing::Test {
 protected:
  // Tests that run several cases call this again for each, so it must reset everything an earlier
  // case left behind.
  void SetUp() override {
    fixture::ResetWorld();
    Pictures.clear(), Strips.clear(), Texts.clear(), Inputs.clear(), Tracks.clear(), Effects.clear();
    NextInput = 0;
    Rounds = 0;
    PlayAgain = 0;
    QuitGame = 0;
    platform::ClearKeyStates();
    EndScreenOutput = {[](const std::string& name, int32_t, int32_t, int32_t, int32_t) { Pictures.push_back(name); },
                       [](const std::string&, int32_t sx, int32_t, int32_t, int32_t h, int32_t x, int32_t y) {
                         Strips.push_back({sx, h, x, y});
                       },
                       [](int32_t x, int32_t y, const std::string& text, int32_t size) {
                         Texts.push_back({x, y, text, size});
                       },
                       Round, [](uint32_t) -> uint64_t { return 0; }};
    SoundOutcalls.RequestMusicTrack = [](int32_t track, int32_t) { Tracks.push_back(track); };
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { Effects.push_back(id); };
    // Switched on here so that a test can see the sequence switch it off.
    GameTimerOutcalls.SetEnabled(true);
    // The goal id and the player number match the block and player under which the text file below
    // is written; changing one side alone loses the titles.
    GameState.GoalIds[0] = 7;
    PlayerNumber = 2;
    std::filesystem::create_directories(home_.Path() + "/MAP");
    const std::vector<uint8_t> texts = ScenarioTexts(7, 2, "Die Insel", "Baue eine Kirche");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the test reads it.
    std::ofstream(home_.Path() + "/MAP/SZtext.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(texts.data()), static_cast<std::streamsize>(texts.size()));
  }
  void TearDown() override {
    EndScreenOutput = ScreenEndOutput();
    GameResult = 0;
    PlayAgain = 0;
    PlayerNumber = 0;
    platform::ClearKeyStates();
  }
  // Gives the first text drawn at exactly this position, or null. The pointer goes into Texts and
  // holds only until that list changes.
  static const TText* TextAt(int32_t x, int32_t y) {
    for (const TText& t : Texts)
      if (t.X == x && t.Y == y) return &t;
    return nullptr;
  }
  TTempHome home_;
};

TEST_F(EndSequenceTest, AWonGameShowsItsPicturesTheSummaryAndTheBanner) {
  GameResult = 1;
  for (int32_t k = 0; k < 5; ++k) GameState.LocalTotals[k] = k * 30;
  Players[0].Stocks[0] = 11;
  Players[0].Stocks[19] = 77;
  Players[0].Inhabitants = 321;
  Players[0].Money = -50;
  Players[0].BuildingCounts[3] = 4;
  Players[0].BuildingCounts[39] = 2;
  Inputs = {{platform::VK_SPACE}, {0, 500, 520}};  // a key, then the one button
  ShowEndSequence();
  EXPECT_EQ(Pictures, (std::vector<std::string>{"ende\\end0.bmp", "ende\\end00.bmp", "ende\\end000.bmp"}));
  EXPECT_EQ(Tracks, std::vector<int32_t>{15});
  EXPECT_EQ(Effects, std::vector<int32_t>{36});
  EXPECT_FALSE(GameTimerOutcalls.IsEnabled());
  ASSERT_EQ(Strips.size(), 5u);
  for (int32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(Strips[k].Sx, 33 * k);
    // The totals 0, 30, 60, 90 and 120 give heights 178, 118, 58, 0 and 0: each point takes two
    // pixels off, and from 89 on nothing is left.
    EXPECT_EQ(Strips[k].Height, 178 - 2 * std::min(30 * k, 89));
    EXPECT_EQ(Strips[k].X, 77 + 46 * k);
    EXPECT_EQ(Strips[k].Y, 303);
  }
  ASSERT_NE(TextAt(70, 136), nullptr);
  EXPECT_EQ(TextAt(70, 136)->Text, "Die Insel");
  EXPECT_EQ(TextAt(70, 136)->Size, 12);
  EXPECT_EQ(TextAt(70, 166)->Text, "Baue eine Kirche");
  EXPECT_EQ(TextAt(405, 365)->Text, "11");
  EXPECT_EQ(TextAt(709, 455)->Text, "77");
  EXPECT_EQ(TextAt(709, 455)->Size, 10);
  EXPECT_EQ(TextAt(610, 262)->Text, "321");
  // The buildings are summed over the types: 4 + 2.
  EXPECT_EQ(TextAt(412, 301)->Text, "6");
  EXPECT_EQ(TextAt(610, 301)->Text, "-50");
  EXPECT_EQ(GameState.EndScreenPhase, 1);
  EXPECT_EQ(PlayAgain, 0);
}

TEST_F(EndSequenceTest, TheFirstPictureNamesTheScenarioTheDateAndTheFigures) {
  // Won or lost, the verdict's page is not bare: the scenario's title lines, the
  // month and year the game ended in and the player's figures, all before the first
  // wait ends.
  for (const int32_t result : {1, 2}) {
    SetUp();
    GameResult = result;
    GameState.LoseReason = 2;
    GameState.Month = 2;
    GameState.Year = 3;
    Players[0].Inhabitants = 140;
    Players[0].Money = 2500;
    Players[0].BuildingCounts[3] = 5;
    Inputs = {{platform::VK_SPACE}, {platform::VK_SPACE}};
    // Copies the texts in the very first round, before Round counts it, so only what was drawn
    // ahead of the first wait is compared.
    EndScreenOutput.WaitRound = [] {
      if (Rounds == 0) FirstPageTexts = Texts;
      Round();
    };
    // SetUp leaves this list alone; without the clearing, the won case's lines could pass for the
    // lost case's.
    FirstPageTexts.clear();
    ShowEndSequence();
    std::vector<std::string> lines;
    for (const TText& t : FirstPageTexts) lines.push_back(t.Text);
    // Months count from 0, so month 2 is March, while the year is shown as stored.
    EXPECT_EQ(lines, (std::vector<std::string>{"Die Insel", "Baue eine Kirche", "März im Jahr 3",
                                               "Einwohner: 140   Gebäude: 5   Taler: 2500"}))
        << result;
  }
}

TEST_F(EndSequenceTest, ALostGameShowsTheReasonAndTheChoiceOfTheSummary) {
  struct TLoss {
    int32_t Reason;
    TInput Leave;
    const char* Reasons;
    const char* Banner;
    uint8_t Again;
  };
  // Each row gives the lose reason, the input that leaves the summary, the first picture, the
  // closing picture and the resulting PlayAgain. Escape and Return both count as quitting.
  const TLoss losses[] = {
      {1, {0, 400, 520}, "ende\\end1-1.bmp", "ende\\end111-2.bmp", 1},  // play again
      {4, {0, 600, 520}, "ende\\end1-4.bmp", "ende\\end111-1.bmp", 0},  // quit
      {8, {platform::VK_ESCAPE}, "ende\\end1-8.bmp", "ende\\end111-1.bmp", 0},
      {0, {platform::VK_RETURN}, "ende\\end11.bmp", "ende\\end111-1.bmp", 0},  // no reason: no picture of its own
      {9, {0, 531, 547}, "ende\\end11.bmp", "ende\\end111-2.bmp", 1},
  };
  for (const TLoss& l : losses) {
    SCOPED_TRACE(l.Reason);
    SetUp();
    GameResult = 2;
    GameState.LoseReason = l.Reason;
    // A click outside the buttons on the summary changes nothing.
    Inputs = {{0, 5, 5}, {0, 100, 100}, {}, l.Leave};
    ShowEndSequence();
    EXPECT_EQ(Pictures, (std::vector<std::string>{l.Reasons, "ende\\end11.bmp", l.Banner}));
    EXPECT_EQ(Tracks, std::vector<int32_t>{2});
    EXPECT_EQ(PlayAgain, l.Again);
    // The first click ends the reason picture's wait, the click at 100,100 and the empty round
    // leave the summary standing, and the fourth input ends it.
    EXPECT_EQ(Rounds, 4);
  }
}

TEST_F(EndSequenceTest, AKeyHeldFromPlayMustBeLetGoFirst) {
  GameResult = 1;
  platform::KeyPressed(platform::VK_RETURN);  // still down from the typed line
  // Return stays down through rounds 1 and 2 and is let go in round 3. Its fresh press in round 5
  // ends the first wait and Space in round 6 the second; if the held key counted, fewer than six
  // rounds would run.
  EndScreenOutput.WaitRound = [] {
    ++Rounds;
    if (Rounds == 3) platform::KeyReleased(platform::VK_RETURN);
    if (Rounds == 5) platform::KeyPressed(platform::VK_RETURN), platform::KeyReleased(platform::VK_RETURN);
    if (Rounds == 6) platform::KeyPressed(platform::VK_SPACE), platform::KeyReleased(platform::VK_SPACE);
  };
  ShowEndSequence();
  EXPECT_EQ(Rounds, 6);
}

TEST_F(EndSequenceTest, WaitsEndWhenTheProgramQuitsAndAMissingTextFileLeavesTheTitlesEmpty) {
  std::filesystem::remove(home_.Path() + "/MAP/SZtext.dat");
  GameResult = 2;
  GameState.LoseReason = 2;
  EndScreenOutput.WaitRound = [] {
    if (++Rounds == 3) QuitGame = 1;  // the window closed
  };
  ShowEndSequence();
  EXPECT_EQ(Rounds, 3);
  // Quitting ends the waits but not the sequence: all three pictures are still drawn.
  EXPECT_EQ(Pictures.size(), 3u);
  ASSERT_NE(TextAt(70, 136), nullptr);
  EXPECT_EQ(TextAt(70, 136)->Text, "");
  // TearDown does not reset this flag, and left set it would reach tests of other fixtures.
  QuitGame = 0;
}

TEST_F(EndSequenceTest, BarsCoverTheirTopByTheValueWithinTheBar) {
  // The cover is 178 less twice the value, with the value held within 0 to 89: 45 gives 178 - 90 =
  // 88, -5 counts as 0 and 200 as 89.
  for (const auto& [value, cover] : {std::pair{0, 178}, {45, 88}, {89, 0}, {-5, 178}, {200, 0}})
    EXPECT_EQ(EndBarCover(value), cover) << value;
}

struct TTitleCase {
  int32_t Block, Player;
  bool Found;
};

TEST_F(EndSequenceTest, TitleLinesAreReadOnlyWithinTheFile) {
  // The first and the last record of the file, so both ends of the valid range are read.
  const std::vector<uint8_t> first = ScenarioTexts(1, 0, "Anfang", "A");
  const std::vector<uint8_t> last = ScenarioTexts(40, 3, "Ende", "Z");
  EXPECT_EQ(ReadTitleLines(first, 1, 0).First, "Anfang");
  EXPECT_EQ(ReadTitleLines(last, 40, 3).First, "Ende");
  EXPECT_EQ(ReadTitleLines(last, 40, 3).Second, "Z");
  // One step outside each limit: blocks 0 and 41, players -1 and 4. Each gives empty lines.
  for (const TTitleCase c : {TTitleCase{0, 0, false}, {41, 0, false}, {1, 4, false}, {1, -1, false}}) {
    EXPECT_EQ(ReadTitleLines(first, c.Block, c.Player).First, "") << c.Block << "," << c.Player;
  }
  // One byte short of the full size is enough to refuse the file, even though the record asked for
  // lies whole at its start.
  std::vector<uint8_t> shortFile(first.begin(), first.end() - 1);
  EXPECT_EQ(ReadTitleLines(shortFile, 1, 0).First, "");
  std::vector<uint8_t> longLine = ScenarioTexts(40, 3, std::string(40, 'x'), "B");
  // The length byte claims 255 characters, but the reader stops at the field's 40 and does not run
  // on into the second line.
  longLine[39 * ScenarioTextBlockSize + 3 * ScenarioTextSubBlockSize + 41] = 255;  // reaches past its field
  EXPECT_EQ(ReadTitleLines(longLine, 40, 3).First, std::string(40, 'x'));
  // The file holds one byte per character, F6 for ö and DF for ß, and the reader returns UTF-8.
  // The literal is split because the e would otherwise be read as another hex digit of the escape.
  std::vector<uint8_t> umlaut = ScenarioTexts(2, 1,
                                              "Gr\xF6\xDF"
                                              "e",
                                              "");
  EXPECT_EQ(ReadTitleLines(umlaut, 2, 1).First, "Größe");
}

}  // namespace

#pragma once
// The end of a won or lost game: the clock stops, full-screen pictures from
// GRAPH\ende\ show the result and the reason of a loss, a summary screen shows the
// scenario's title lines, five development bars and the local player's figures,
// and a closing banner says what comes next. Each picture waits for Space, Enter,
// Escape or a click on its button (ClickMessageScreen sets EndScreenLeave); a lost
// game's summary offers to play again, which the program's exit reads from PlayAgain.
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t ScenarioTextSize = 111360;
constexpr int32_t ScenarioTextBlocks = 40;
constexpr int32_t ScenarioTextBlockSize = 2784;
constexpr int32_t ScenarioTextSubBlockSize = 696;
constexpr int32_t EndBarHeight = 178;
constexpr int32_t EndBarMaxValue = 89;

struct TTitleLines {
  std::string First, Second;  // UTF-8
};
// The two title lines of block `block` (1-based, the map's text index) and sub-block
// `player` (0..3) of the scenario text file; empty lines for a block, sub-block or
// file out of range. A length byte reaching past its field is cut to the field.
TTitleLines ReadTitleLines(const std::vector<uint8_t>& file, int32_t block, int32_t player);

// The height of the strip that covers the top of bar k: 178 - 2v, v within 0..89.
int32_t EndBarCover(int32_t value);
// The picture that tells why a game was lost: "ende\end1-<reason>.bmp", or the
// summary picture for a reason outside 1..8.
std::string LossPicture(int32_t reason);

// Where the sequence draws and how it waits; the program's own by default, tests
// record.
struct TEndScreenOutput {
  // The picture's (0, 0, w, h) at (x, y) of the screen.
  void (*ShowPicture)(const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h);
  // The picture's (sx, sy, w, h) at (x, y).
  void (*ShowStrip)(const std::string& name, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x, int32_t y);
  void (*DrawText)(int32_t x, int32_t y, const std::string& text, int32_t size);
  // One round of waiting: messages are handled inside, the key states may change.
  void (*WaitRound)();
  // The closing banner's stand before the program goes on.
  uint64_t (*Linger)(uint32_t ms);
};
extern TEndScreenOutput EndScreenOutput;
TEndScreenOutput ScreenEndOutput();

// The longest a wait stands before it goes on by itself.
constexpr uint32_t EndWaitLimitMs = 10 * 60 * 1000;

// Runs once when GameResult becomes 1 or 2.
void ShowEndSequence();

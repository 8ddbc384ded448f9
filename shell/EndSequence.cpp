/*
 * Plays the closing pages of a finished game one after the other and returns only when the last
 * has been shown. Drawing and waiting go through the EndScreenOutput table, while the texts come
 * from the game state, the player records and the scenario text file. Each wait keeps handling
 * messages, which is how a click or a request to quit can change the flags it watches.
 */
#include "shell/EndSequence.h"

#include <algorithm>
#include <cstdio>

#include "graphics/DSSTREAM.h"
#include "graphics/Drawing.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/Paths.h"
#include "platform/Text1252.h"
#include "platform/WholeFile.h"
#include "shell/MainLoop.h"
#include "shell/ResourceLoaders.h"
#include "shell/Settings.h"
#include "shell/ShellState.h"
#include "shell/Support.h"
#include "simulation/GameTimerOutcalls.h"
#include "world/DataPaths.h"
#include "world/PanelLinks.h"
#include "world/SoundOutcalls.h"
#include "world/TextTables.h"
#include "world/WorldData.h"

namespace {

// A title line's field is 41 bytes: one length byte and up to 40 characters.
constexpr int32_t FirstLineOffset = 41, SecondLineOffset = 82, LineField = SecondLineOffset - FirstLineOffset;
constexpr uint32_t White = 0x00FFFFFF;
constexpr int32_t VictorySound = 36;

// Reads a length byte and the characters after it, so a stored length of 200 gives 40 characters.
// The caller must make sure that the whole field from `at` lies inside the file.
std::string Line(const std::vector<uint8_t>& file, size_t at) {
  const size_t length = std::min<size_t>(file[at], LineField - 1);
  return platform::FromCp1252(std::string_view(reinterpret_cast<const char*>(&file[at + 1]), length));
}

void ShowOnScreen(const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h) {
  ShowPictureRect(name, 0, 0, w, h, x, y);
}

// Draws the same text on the view's surface, the frame surface and the primary one. The first and
// last are null while there is no ViewDXDraw.
void DrawTextOnScreen(int32_t x, int32_t y, const std::string& text, int32_t size) {
  TDirectDrawSurface* targets[] = {ViewDXDraw ? ViewDXDraw->Surface() : nullptr, FrameSurface,
                                   ViewDXDraw ? ViewDXDraw->Primary() : nullptr};
  for (TDirectDrawSurface* s : targets) DrawTextOn(s, x, y, text, White, size);
}

void WaitOneRound() {
  PumpMessages(9);
  MainLoopIdle();
}

// A key counts only when it goes down during the wait: one still held from play
// must be let go first, or every wait would end at once.
void WaitForLeave() {
  using namespace platform;
  static constexpr int Keys[] = {VK_SPACE, VK_RETURN, VK_ESCAPE};
  bool armed[std::size(Keys)];
  for (size_t i = 0; i < std::size(Keys); ++i) armed[i] = (GetAsyncKeyState(Keys[i]) & 0x8000) == 0;
  // The wait ends by key, by click, by QuitGame or after ten minutes. Once QuitGame is set, later
  // waits end without a single round, though their pictures are still drawn.
  const uint64_t end = GetTickCount64() + EndWaitLimitMs;
  while (!QuitGame && GameState.EndScreenLeave != 1 && GetTickCount64() < end) {
    EndScreenOutput.WaitRound();
    for (size_t i = 0; i < std::size(Keys); ++i) {
      // The high bit says that the key is down now, the low bit that it was pressed since the last
      // query. Testing both catches a tap that began and ended between two rounds.
      const int16_t state = GetAsyncKeyState(Keys[i]);
      if (!armed[i]) {
        armed[i] = (state & 0x8000) == 0;
      } else if ((state & 0x8001) != 0) {
        return;
      }
    }
  }
}

TTitleLines ReadScenarioTitles() {
  const std::string path = platform::ResolvePath(GetMapPath("SZtext.dat"));
  std::string error;
  const auto file = platform::ReadWholeFile(path, ScenarioTextSize, &error);
  // The texts only dress the summary: without them it shows the rest.
  if (!file) {
    std::fprintf(stderr, "Zavrana: %s\n", error.c_str());
    return {};
  }
  // The mask keeps the index within 0..3. The goal number of that player chooses the text block,
  // PlayerNumber the sub-block.
  const int32_t local = GameState.LocalPlayer & 3;
  return ReadTitleLines(*file, GameState.GoalIds[local], PlayerNumber);
}

int64_t BuildingSum(const TPlayerRecord& p) {
  int64_t buildings = 0;
  for (const int32_t count : p.BuildingCounts) buildings += count;
  return buildings;
}

void DrawSummary(const TTitleLines& titles) {
  const TEndScreenOutput& out = EndScreenOutput;
  // Each bar is 33 pixels wide and its cover is cut from the matching column of the strip. A value
  // of 30 gives a cover of 178 - 60 = 118 pixels, leaving the lowest 60 of the bar in view.
  for (int32_t k = 0; k < 5; ++k)
    out.ShowStrip("ende\\ends.bmp", 33 * k, 0, 33, EndBarCover(GameState.LocalTotals[k]), 77 + 46 * k, 303);
  out.DrawText(70, 136, titles.First, 12);
  out.DrawText(70, 166, titles.Second, 12);
  const TPlayerRecord& p = Players[GameState.LocalPlayer & 3];
  static constexpr int32_t Columns[5] = {405, 479, 556, 635, 709};
  // Twenty goods in four rows of five: good 7 falls in column 2 and row 1, at (556, 395).
  for (int32_t good = 0; good < 20; ++good)
    out.DrawText(Columns[good % 5], 365 + 30 * (good / 5), std::to_string(p.Stocks[good]), 10);
  out.DrawText(412, 262, GetPlayerName(p), 10);
  out.DrawText(610, 262, std::to_string(p.Inhabitants), 10);
  out.DrawText(412, 301, std::to_string(BuildingSum(p)), 10);
  out.DrawText(610, 301, std::to_string(p.Money), 10);
}

// The first picture says only won or lost: below it, what was played, when it ended
// and what the player had then, so that the page is not a bare verdict.
void DrawResultFacts(const TTitleLines& titles) {
  const TEndScreenOutput& out = EndScreenOutput;
  out.DrawText(70, 136, titles.First, 12);
  out.DrawText(70, 166, titles.Second, 12);
  const TGameState& g = GameState;
  // A month outside the name table is left out, and the line then starts with "im Jahr".
  const std::string month =
      g.Month >= 0 && g.Month < static_cast<int32_t>(MonthNames.size()) ? std::string(MonthNames[g.Month]) + " " : "";
  out.DrawText(70, 220, month + "im Jahr " + std::to_string(g.Year), 12);
  const TPlayerRecord& p = Players[g.LocalPlayer & 3];
  out.DrawText(70, 250,
               "Einwohner: " + std::to_string(p.Inhabitants) + "   Gebäude: " + std::to_string(BuildingSum(p)) +
                   "   Taler: " + std::to_string(p.Money),
               12);
}

}  // namespace

// The functions must stand in the order of the struct's fields, since they are assigned by
// position.
TEndScreenOutput ScreenEndOutput() { return {ShowOnScreen, ShowPictureRect, DrawTextOnScreen, WaitOneRound, DelayMs}; }
TEndScreenOutput EndScreenOutput = ScreenEndOutput();

TTitleLines ReadTitleLines(const std::vector<uint8_t>& file, int32_t block, int32_t player) {
  // The exact size is required because the offsets below rest on it: the last line field of block
  // 40, player 3, ends at byte 110787 of 111360, so Line cannot read past the end.
  if (file.size() != static_cast<size_t>(ScenarioTextSize) || block < 1 || block > ScenarioTextBlocks || player < 0 ||
      player > 3)
    return {};
  // Block 2, player 1 starts at 2784 + 696 = 3480, with its lines at 3521 and 3562.
  const size_t at =
      static_cast<size_t>(block - 1) * ScenarioTextBlockSize + static_cast<size_t>(player) * ScenarioTextSubBlockSize;
  return {Line(file, at + FirstLineOffset), Line(file, at + SecondLineOffset)};
}

// Two pixels for each point: 0 covers the whole bar, 89 or more covers nothing.
int32_t EndBarCover(int32_t value) { return EndBarHeight - 2 * std::clamp(value, 0, EndBarMaxValue); }

std::string LossPicture(int32_t reason) {
  if (reason < 1 || reason > 8) return "ende\\end11.bmp";
  return "ende\\end1-" + std::to_string(reason) + ".bmp";
}

// Blocks through two waits. The first page gives the verdict and its facts, the second the
// summary, and a banner closes. Any GameResult other than 1 is treated as a loss. The game timer
// is still off on return.
void ShowEndSequence() {
  const TEndScreenOutput& out = EndScreenOutput;
  GameTimerOutcalls.SetEnabled(false);
  // The pictures fill the screen: the panels of play would lie over them.
  for (const char* panel : {"MapPanel", "BigMapPanel", "AABauObjPanel", "AABottomPanel", "AATopNotebook"})
    SetControlVisible(panel, false);
  const TTitleLines titles = ReadScenarioTitles();
  TGameState& g = GameState;
  // Cleared before the first wait, since a value of 1 left from earlier would end it at once.
  g.EndScreenLeave = 0;
  g.EndScreenPhase = 0;
  const bool won = GameResult == 1;
  if (won) {
    SoundOutcalls.RequestMusicTrack(15, 1);
    out.ShowPicture("ende\\end0.bmp", 0, 0, 800, 600);
    DrawResultFacts(titles);
    SoundOutcalls.PlaySoundEffect(VictorySound);
    WaitForLeave();
    out.ShowPicture("ende\\end00.bmp", 0, 0, 800, 600);
  } else {
    SoundOutcalls.RequestMusicTrack(2, 1);
    out.ShowPicture(LossPicture(g.LoseReason), 0, 0, 800, 600);
    DrawResultFacts(titles);
    WaitForLeave();
    out.ShowPicture("ende\\end11.bmp", 0, 0, 800, 600);
  }
  // A click that left the first page has set this to 1; without the reset the summary would be
  // skipped.
  g.EndScreenLeave = 0;
  g.EndScreenPhase = 1;
  // Drawn after the full-screen picture, which would otherwise cover the bars and figures.
  DrawSummary(titles);
  WaitForLeave();
  // PlayAgain is read only after the summary's wait, because the player makes that choice while
  // the summary is showing.
  const char* banner = won ? "ende\\end000.bmp" : (PlayAgain ? "ende\\end111-2.bmp" : "ende\\end111-1.bmp");
  out.ShowPicture(banner, 0, 480, 800, 120);
  out.Linger(1000);
}

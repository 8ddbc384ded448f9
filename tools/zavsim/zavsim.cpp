// zavsim: runs a game headless and prints fingerprints of its world.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "simulation/SavedGame.h"
#include "tools/HeadlessRun.h"
#include "world/GameFlags.h"
#include "world/PanelLinks.h"
#include "world/WorldData.h"

namespace {

// The ranges here are repeated by hand in main's checks, and the defaults come from
// THeadlessStart, so a change in either place must be carried over to this text.
constexpr const char* Help =
    "usage: zavsim (--scenario N | --load FILE) --seed S --steps K [--every M] [--save FILE]\n"
    "              [--speed 0..5] [--wander W] [--computers MASK] [--difficulty 1..3]\n"
    "              [--players 1..4] [--clock-step MS] [--tax 0..3] [--report]\n"
    "\n"
    "Runs the game without window, sound or network on the data set of ZAV_HOME\n"
    "(MAP\\World<N>.map) and prints a hash of the saved-game image.\n"
    "\n"
    "  --scenario N  start a new game on scenario map N (four players, this machine player 0)\n"
    "  --load FILE   continue the saved game FILE (with or without .gam; the side file\n"
    "                FILE.rng, when it belongs to it, restores the random streams)\n"
    "  --seed S      the game's seed (a loaded game's side file overrides it)\n"
    "  --steps K     simulation steps to run\n"
    "  --every M     also print the hash after every M steps (\"step <n> <hash>\")\n"
    "  --save FILE   write the end state as a saved game FILE.gam with FILE.rng\n"
    "  --speed V     game speed 0..5 (default 5): calendar ticks per step\n"
    "  --wander W    every W steps, idle people walk to a nearby tile (default: never)\n"
    "  --computers M the seats the computer plays in a new game, bit p = seat p\n"
    "                (default 14: seats 1..3; 15 lets it play this machine's seat too)\n"
    "  --difficulty D the computer opponents' level 1..3 (default 2)\n"
    "  --players P   players in a new game, 1..4 (default 4)\n"
    "  --clock-step MS the clock moves on MS milliseconds with every step, as on a\n"
    "                slow machine (no waiting); the hashes must not change\n"
    "  --tax L       the local player's tax level 0..3 from the start, as the\n"
    "                Haupthaus page sets it (a new game starts at 1)\n"
    "  --report      stop when the game is won or lost and print the result, the\n"
    "                year, every seat's goal and per player its Haupthaus, building\n"
    "                kinds, stocks and figures\n"
    "  --help        this text\n"
    "\n"
    "The last line is the final hash (16 hex digits). The same inputs print the same\n"
    "hashes; a run saved at step N, loaded and run N more steps ends as one of 2N.\n";

// The whole text must be a decimal number: "12x" and an empty text are refused, while leading
// blanks and a sign pass, as strtoll takes them. A number too large comes back as the nearest
// int64_t limit.
bool ParseNumber(const char* text, int64_t& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0';
}

// Lets a path be given with or without its ending. A name that is just ".gam" stays whole, and so
// does a mixed-case ending such as ".Gam".
std::string WithoutExtension(std::string path) {
  if (path.size() > 4 && (path.ends_with(".gam") || path.ends_with(".GAM"))) path.resize(path.size() - 4);
  return path;
}

// Status 2 stands for a wrong command line; main returns 1 when the game cannot be started or
// saved.
int Usage(const char* reason) {
  std::fprintf(stderr, "zavsim: %s\n\n%s", reason, Help);
  return 2;
}

// Counts types, not buildings: three of one type and one of another make 2.
int32_t BuildingKinds(int32_t p) {
  int32_t kinds = 0;
  for (int32_t count : Players[p].BuildingCounts) kinds += count > 0 ? 1 : 0;
  return kinds;
}

// People whose route ended (or never began) away from their target: they wait for ever.
int32_t StuckFigures(int32_t p) {
  int32_t stuck = 0;
  // Slot 0 is left out of the count.
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const auto& fig = Figures[f];
    if (fig.Owner != p || fig.Type > LastPersonType) continue;
    const bool away = fig.X != fig.TargetX || fig.Y != fig.TargetY;
    // Both conditions are needed: a figure away from its target may still be walking, and a
    // finished route at the target is a normal arrival.
    if (away && GameState.FigureRoute[f].WalkIndex == RouteFinished) ++stuck;
  }
  return stuck;
}

int32_t FigureTotal(int32_t p) {
  int32_t total = 0;
  // The upper bound is inclusive, as LastPersonType is itself a person type.
  for (int32_t t = 0; t <= LastPersonType; ++t) total += Players[p].FigureCounts[t];
  return total;
}

// Takes the years since the run began, not the calendar year; main forms the difference.
void PrintReport(int32_t years) {
  std::printf("result %d year %d month %d goal %d goal-player %d lose-reason %d\n", GameResult, years, GameState.Month,
              GameState.GoalReached, GameState.GoalPlayer, GameState.LoseReason);
  std::printf("goals %d %d %d %d\n", GameState.GoalIds[0], GameState.GoalIds[1], GameState.GoalIds[2],
              GameState.GoalIds[3]);
  // LastPlayerIndex is the last valid seat, not a count; the second test keeps the index inside
  // the player array whatever a loaded game holds.
  for (int32_t p = 0; p <= GameState.LastPlayerIndex && p < MaxPlayers; ++p) {
    std::printf("player %d computer %d haupthaus %d kinds %d figures %d stuck %d money %d inhabitants %d\n", p,
                Players[p].PlayerType != 0 ? 1 : 0, Players[p].BuildingCounts[btHaupthaus], BuildingKinds(p),
                FigureTotal(p), StuckFigures(p), Players[p].Money, Players[p].Inhabitants);
    std::printf("  buildings");
    for (int32_t t = 0; t < BuildingTypeCount; ++t)
      if (Players[p].BuildingCounts[t] > 0) std::printf(" %d:%d", t, Players[p].BuildingCounts[t]);
    std::printf("\n  unlocked");
    // Indexed by type first and player second, the reverse of the Players fields around it.
    for (int32_t t = 0; t < BuildingTypeCount; ++t)
      if (GameState.BuildingUnlocked[t][p] == 1) std::printf(" %d", t);
    std::printf("\n  stocks");
    for (int32_t g = 0; g < MarketGoodsCount; ++g)
      if (Players[p].Stocks[g] > 0) std::printf(" %d:%d", g, Players[p].Stocks[g]);
    std::printf("\n  figures");
    for (int32_t t = 0; t <= LastPersonType; ++t)
      if (Players[p].FigureCounts[t] > 0) std::printf(" %d:%d", t, Players[p].FigureCounts[t]);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Headless whatever the caller's environment says.
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  THeadlessStart start;
  // A value of -1 marks an option as not given: steps is then refused below, and tax leaves the
  // game's own level alone. Zero for every means no hashes in between.
  int64_t steps = -1, every = 0, tax = -1;
  bool seeded = false, report = false;
  std::string save;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(Help, stdout);
      return 0;
    }
    // Options without a value must be handled above the next check, which would otherwise demand
    // one or swallow the following argument.
    if (arg == "--report") {
      report = true;
      continue;
    }
    if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
    // From here on two arguments are used up. The two file options come first in the chain because
    // their values are text; whatever follows must parse as a number before its name is even
    // compared.
    const char* value = argv[++i];
    int64_t n = 0;
    if (arg == "--load") {
      start.SavedGame = WithoutExtension(value);
    } else if (arg == "--save") {
      save = WithoutExtension(value);
    } else if (!ParseNumber(value, n)) {
      return Usage(("not a number: " + arg + " " + value).c_str());
    } else if (arg == "--scenario") {
      if (n < 0 || n > 99) return Usage("scenario must be 0..99");
      start.Scenario = static_cast<int32_t>(n);
    } else if (arg == "--seed") {
      // A negative seed wraps to a large unsigned one, -1 to 2^64 - 1, and so stays usable and
      // repeatable.
      start.Seed = static_cast<uint64_t>(n);
      seeded = true;
    } else if (arg == "--steps") {
      steps = n;
    } else if (arg == "--every") {
      every = n;
    } else if (arg == "--speed") {
      if (n < 0 || n > 5) return Usage("speed must be 0..5");
      start.GameSpeed = static_cast<int32_t>(n);
    } else if (arg == "--wander") {
      if (n < 0 || n > 1000000) return Usage("wander must be 0..1000000");
      start.WanderEvery = static_cast<int32_t>(n);
    } else if (arg == "--computers") {
      if (n < 0 || n > 15) return Usage("computers must be 0..15");
      start.ComputerSeats = static_cast<uint32_t>(n);
    } else if (arg == "--players") {
      if (n < 1 || n > 4) return Usage("players must be 1..4");
      // Stored as the index of the last seat: four players give 3.
      start.LastPlayerIndex = static_cast<int32_t>(n) - 1;
    } else if (arg == "--clock-step") {
      if (n < 0 || n > 100000) return Usage("clock-step must be 0..100000");
      start.ClockMsPerStep = static_cast<uint32_t>(n);
    } else if (arg == "--tax") {
      if (n < 0 || n > 3) return Usage("tax must be 0..3");
      tax = n;
    } else if (arg == "--difficulty") {
      if (n < 1 || n > 3) return Usage("difficulty must be 1..3");
      start.Difficulty = static_cast<int32_t>(n);
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  // Refuses both and neither with one comparison. A negative scenario counts as not given: with
  // neither option both sides are true, with both options both are false, and equal sides lead to
  // the usage text.
  if ((start.Scenario < 0) == start.SavedGame.empty()) return Usage("give either --scenario or --load");
  // Required for a loaded game too, although its side file may override the value.
  if (!seeded) return Usage("--seed is required");
  if (steps < 0) return Usage("--steps is required (0 or more)");
  if (every < 0) return Usage("--every must be 0 or more");

  std::string error;
  if (!StartHeadlessGame(start, &error)) {
    std::fprintf(stderr, "zavsim: %s\n", error.c_str());
    return 1;
  }
  // Comes after the start, so that setting up the game cannot overwrite the chosen level.
  if (tax >= 0) SetImageCell("gv04steuer", static_cast<int32_t>(tax));
  const int32_t startYear = GameState.Year;
  // Counting from 1 puts the hashes on full multiples: 10 steps with every 4 print after steps 4
  // and 8.
  for (int64_t step = 1; step <= steps; ++step) {
    // Tested before the step, so a game that is already decided when loaded does not move on, and
    // the deciding step still gets its hash line. Without the report option the run goes on past
    // the end of the game.
    if (report && GameResult != 0) break;
    RunHeadlessStep();
    if (every > 0 && step % every == 0) std::printf("step %" PRId64 " %016" PRIx64 "\n", step, LiveWorldHash());
  }
  // Saves the state the loop stopped in, which may be earlier than the requested step. A failed
  // save ends the run without report or final hash.
  if (!save.empty() && !SaveGameFile(save, &error)) {
    std::fprintf(stderr, "zavsim: %s\n", error.c_str());
    return 1;
  }
  if (report) PrintReport(GameState.Year - startYear);
  // Padded with zeros to 16 digits, so lines of two runs can be compared as text.
  std::printf("%016" PRIx64 "\n", LiveWorldHash());
  return 0;
}

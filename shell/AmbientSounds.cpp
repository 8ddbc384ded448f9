/*
 * Turns what one drawn frame showed into sounds. ResetAmbientCounters clears the tallies before
 * the frame, the two counting functions raise them while it is drawn, and PlayAmbientSounds reads
 * them afterwards, so the steps must keep that order. Countdowns, month and cannon state sit in
 * AmbientMemory, which the reset leaves alone, so intervals run on across frames.
 */
#include "shell/AmbientSounds.h"

#include "graphics/DSSTREAM.h"
#include "graphics/FrameRandom.h"
#include "shell/ShellState.h"
#include "world/MapLayers.h"
#include "world/WorldData.h"

TAmbientCounters AmbientCounters;
TAmbientMemory AmbientMemory;

TAmbientSoundSink SoundUnitSink() { return {::PlayChannel1Sound, ::PlaySoundEffect}; }
TAmbientSoundSink AmbientSoundSink = SoundUnitSink();

namespace {

int32_t Draw(int32_t n) { return FrameRandomInt(n); }

bool Channel1(int32_t id) { return AmbientSoundSink.PlayChannel1Sound(static_cast<uint32_t>(id)); }
bool Effect(int32_t id) { return AmbientSoundSink.PlaySoundEffect(static_cast<uint32_t>(id)); }

// A countdown row: while its counter stands above the threshold the countdown
// runs; when it falls below 1 it starts again and the row's sound is chosen.
struct TCountdownRow {
  int32_t TAmbientCounters::*Counter;
  int32_t Above;
  int32_t (*Sound)();  // 0 or more; -1 plays nothing
};

constexpr int32_t NoSound = -1;
int32_t OneOfTwo(int32_t ifOne, int32_t otherwise) { return Draw(2) == 1 ? ifOne : otherwise; }

// Row i owns Countdowns[i]. The threshold is exclusive: the first row needs a count of 101, since
// 100 still fails.
const TCountdownRow CountdownRows[] = {
    {&TAmbientCounters::Count40, 100, [] { return OneOfTwo(20, 21); }},
    {&TAmbientCounters::Count164, 15, [] { return 42 + Draw(3); }},
    {&TAmbientCounters::Count156, 30, [] { return 22 + Draw(3); }},
    {&TAmbientCounters::Count132, 30, [] { return OneOfTwo(29, 30); }},
    {&TAmbientCounters::Count144, 30, [] { return 25 + Draw(3); }},
    {&TAmbientCounters::Count148, 30, [] { return OneOfTwo(45, 46); }},
    {&TAmbientCounters::Count152, 30, [] { return OneOfTwo(47, NoSound); }},
    {&TAmbientCounters::Count138, 20, [] { return OneOfTwo(46, 45); }},
};
constexpr int32_t RowCount = static_cast<int32_t>(std::size(CountdownRows));
// The countdowns after the rows' own.
constexpr int32_t ExtraBCountdown = RowCount, FireCountdown = RowCount + 1, BirdCountdown = RowCount + 2,
                  ExtraCCountdown = RowCount + 3;
// Eight rows take entries 0 to 7 and the extras 8 to 11, so the array of twelve is full; one more
// row stops the build here.
static_assert(ExtraCCountdown < static_cast<int32_t>(std::size(TAmbientMemory{}.Countdowns)));

// Counts the countdown down; true when it ran out (it is then set anew from `restart`).
bool RunOut(int32_t& countdown, int32_t base, int32_t spread) {
  // An entry of 0 runs out on its first call; one set to 200 answers false 199 times and true on
  // the 200th.
  if (--countdown >= 1) return false;
  countdown = Draw(spread) + base;
  return true;
}

void PlayWeatherSounds() {
  if (Weather == 2 && Draw(5) == 4) Channel1(14 + Draw(4));
  // The month is stored before the winter test, so weather 1 gets one chance per month change, and
  // the other months use theirs up silently.
  if (Weather != 1 || GameState.Month == AmbientMemory.Month) return;
  AmbientMemory.Month = GameState.Month;
  if ((GameState.Month == 0 || GameState.Month == 11) && Draw(3) == 2) Channel1(Draw(2) == 0 ? 18 : 19);
}

}  // namespace

void ResetAmbientCounters() { AmbientCounters = TAmbientCounters{}; }

void CountAmbientSource(int32_t value) {
  // The mask makes -1 into 65535, which no branch takes. Most branches test just an upper bound,
  // so their order matters.
  const int32_t v = value & 0xFFFF;
  TAmbientCounters& c = AmbientCounters;
  if (v < 40)
    ++c.Count0;
  else if (v <= 131)
    ++c.Count40;
  else if (v <= 137 || v == 255)
    ++c.Count132;
  else if (v <= 143)
    ++c.Count138;
  else if (v <= 147)
    ++c.Count144;
  else if (v <= 151)
    ++c.Count148;
  else if (v <= 155)
    ++c.Count152;
  else if (v <= 159)
    ++c.Count156;
  else if (v <= 163)
    ++c.Count160;
  else if (v <= 239)
    ++c.Count164;
  else if (v == 240)
    ++c.Count240;
  else if (v == 241)
    ++c.Count241;
  else if (v == 242)
    ++c.Count242;
}

void CountVisibleCellTerrain(int32_t x, int32_t y) {
  // The building layer marks a cell without a building with 2048.
  if (GetMapFigure(x, y) != 0 || GetMapBuilding(x, y) != NoBuilding) return;
  const int32_t terrain = GetMapTerrain(x, y);
  if (terrain != 0) CountAmbientSource(terrain);
}

void PlayAmbientSounds() {
  if (QuitGame) return;
  PlayWeatherSounds();
  TAmbientCounters& c = AmbientCounters;
  int32_t* countdown = AmbientMemory.Countdowns;
  for (int32_t i = 0; i < RowCount; ++i) {
    const TCountdownRow& row = CountdownRows[i];
    // At or below the threshold the countdown is frozen, not restarted, because RunOut is then not
    // called.
    if (c.*row.Counter <= row.Above || !RunOut(countdown[i], 200, 50)) continue;
    if (const int32_t sound = row.Sound(); sound != NoSound) Channel1(sound);
  }
  if (c.CountExtraB > 0 && RunOut(countdown[ExtraBCountdown], 800, 50)) Effect(10 + Draw(4));
  bool& loopOn = AmbientMemory.LoopOn;
  // This countdown keeps falling while the loop flag is on but restarts only once it is off, so an
  // overdue sound comes soon after.
  if (c.Count0 > 0 && --countdown[BirdCountdown] < 1 && !loopOn) {
    countdown[BirdCountdown] = Draw(50) + 250;
    Effect(2 + Draw(6));
  }
  if (c.Count240 > 0 && --countdown[FireCountdown] < 1 && !loopOn) {
    countdown[FireCountdown] = Draw(25) + 50;
    Effect(9);
  }
  // The flag flips only when the sound really started; a refused one is tried again on a later
  // frame that counts the event.
  if (c.Count241 >= 1 && !loopOn && Effect(0)) loopOn = true;
  if (c.Count242 >= 1 && loopOn && Effect(1)) loopOn = false;
  if (c.CountExtraC > 0 && RunOut(countdown[ExtraCCountdown], 160, 50)) Effect(61);
}

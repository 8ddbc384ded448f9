#pragma once
// The ambient sounds follow what the last frame showed: while the map view draws,
// it reports terrain values and a few events (fire, cannon shots, explosions) to
// CountAmbientSource, and fights and felled trees to CountExtraB and CountExtraC; after the frame PlayAmbientSounds starts weather sounds and,
// for each counter above its threshold, a sound on a random countdown. The draws
// are this machine's own: they come from the presentation stream.
#include <cstdint>

// The sixteen per-frame counters; cleared at the start of every drawn frame.
struct TAmbientCounters {
  int32_t Count0 = 0;    // values below 40
  int32_t Count40 = 0;   // 40..131
  int32_t Count132 = 0;  // 132..137 and 255
  int32_t Count138 = 0;  // 138..143
  int32_t Count144 = 0;  // 144..147
  int32_t Count148 = 0;  // 148..151
  int32_t Count152 = 0;  // 152..155
  int32_t Count156 = 0;  // 156..159
  int32_t Count160 = 0;  // 160..163 (counted, no sound of its own)
  int32_t Count164 = 0;  // 164..239
  int32_t Count240 = 0;  // a fire
  int32_t Count241 = 0;  // a cannon shot fired
  int32_t Count242 = 0;  // a cannon ball exploded
  int32_t CountExtraA = 0;  // nothing raises it
  int32_t CountExtraB = 0;  // drawn figures fighting: the alarm bells
  int32_t CountExtraC = 0;  // drawn trees being felled: the axe
};
extern TAmbientCounters AmbientCounters;

// What lives from frame to frame: the countdowns (0 at start, so a row's first
// sound plays on the first frame above its threshold), the month the winter
// sounds last saw, and whether the cannon's sound pair stands at its second half.
struct TAmbientMemory {
  int32_t Countdowns[12] = {};
  int32_t Month = -1;
  bool LoopOn = false;
};
extern TAmbientMemory AmbientMemory;

// Where the sounds go: both start a sound only on an idle channel and answer
// whether it started. Bound to the sound unit; tests put recorders in.
struct TAmbientSoundSink {
  bool (*PlayChannel1Sound)(uint32_t id);
  bool (*PlaySoundEffect)(uint32_t id);
};
extern TAmbientSoundSink AmbientSoundSink;
TAmbientSoundSink SoundUnitSink();

void ResetAmbientCounters();
// The counter of the value's class (the value taken as 16 bits); 243..254 count nowhere.
void CountAmbientSource(int32_t value);
// A drawn cell with no figure and no building counts its terrain byte unless it is 0.
void CountVisibleCellTerrain(int32_t x, int32_t y);
// After a frame: weather, the countdown rows, the fire, the cannon pair.
void PlayAmbientSounds();

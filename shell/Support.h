#pragma once
// Small services the start-up, the main loop and the tick share: the message
// pump and waits, the two shift-register generators, the memory check, the
// screen-saver switch, the music device set-up and bulk show/hide of controls.
#include <cstdint>
#include <stdexcept>

#include "platform/SysInfo.h"

class TComponent;
class TMediaPlayer;

// Runs the message processing n + 1 times; nothing when n < 0.
// Input, timer and network handlers run inside it, so code that pumps (drawing,
// sound, waits) sees them run in its middle: such code must not hold world state
// half-changed across the call, and the simulation step never pumps.
void PumpMessages(int32_t n);
// Pumps until ms milliseconds have passed; returns the tick count it waited for.
uint64_t DelayMs(uint32_t ms);
// Two waits of 100 ms, so that a held key is not read twice.
void DebounceKeys();

extern uint32_t ShiftRandomStateA;
extern uint32_t ShiftRandomStateB;
void SeedShiftRandomA(uint32_t seed);
void SeedShiftRandomB(uint32_t seed);
// One shift step, then |state as signed| mod n; 0 for n < 1 (the state is left alone).
int32_t ShiftRandomA(int32_t n);
int32_t ShiftRandomB(int32_t n);

extern uint8_t MemoryOk;
// Throws std::runtime_error when the machine has too little memory; sets MemoryOk.
void CheckMemory();
void CheckMemoryStatus(const platform::TMemoryStatus& status);

// Return whether the screen saver was active; throw on a failed switch.
bool ScreensaverOff();
bool ScreensaverOn();

// Sets up the music device, plays it for 100 ms and stops; always true. A device
// that does not open leaves NoRelaunch set and is not played.
bool OpenCdAudio(TMediaPlayer& player);

// Repaint / hide every windowed control among the form's components.
void RepaintAllControls(TComponent& form);
void HideAllControls(TComponent& form);

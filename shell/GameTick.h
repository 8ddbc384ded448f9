#pragma once
// The game clock: every 20 ms tick of the main window's timer runs GameTick, which
// divides it into the step gate (40 ms, or the host's lockstep go in a network
// game), the calendar and the simulation step (simulation/Calendar.h), the
// animation counters, the keyboard poll, and raises FrameDue for the main loop.
#include <cstdint>
#include <string>

#include "multiplayer/NetState.h"  // the lockstep's flags

// Flags the tick, the main loop and the input handlers share.
extern uint8_t FrameDue;           // a tick asks the main loop for a frame
extern int32_t FrameCounter;       // frames since the last frame-rate text
extern uint8_t HelpMode;           // context help shown instead of the map
extern uint8_t NetConnectionLost;  // the network session is gone
extern uint8_t ShowStatusText;
extern std::string EndMessage;    // the status text at the bottom right of a frame
extern uint8_t FrameRateRequest;  // set: the next step tick writes the frame rate
extern int64_t GameTicksRun;      // ticks since the program started

// Context help (the H key; Esc, H again or a press on the map leave it): the page's
// help picture stands instead of the map.
void EnterHelpMode();
void LeaveHelpMode();

// Takes the frame-rate text away from the status text (when it shows one).
void ClearFrameRateText();

// The seconds of a music track; 0 for a track without a length (the music timer
// then never ends it).
int32_t TrackLength(int32_t track);

// A finished building's damage picture for its condition: none above 500, the
// fires 1..4 as it falls, and at 0 the collapse, counting on through 0..16 with
// each animation step (`frame` is the current picture).
constexpr uint16_t LastDamageFrame = 16;
uint16_t DamageFrame(int32_t condition, uint16_t frame);

struct TTickCounters {
  int32_t StepDivider = 0;
  int32_t MusicSecondDivider = 0;
  int32_t AnimDivider = 0;
  int32_t TileAnimDivider = 0;
};
extern TTickCounters TickCounters;

// The main window timer's handler: nothing while StartingUp is set, nor once
// GameTickLimitReached (when set) says the run has had all its ticks.
void UiGameTimerTimer();
extern bool (*GameTickLimitReached)();
void GameTick();

// Marks objects near (x, y) for burning: each cell of the offset list, inside the
// map, holding object 16..39 gets the view mark with chance 1 in 9.
void MarkNearbyObjects(int32_t x, int32_t y);
// The burn scan of the view grid (every 41st calendar advance).
void ScanBurningObjects();

// The typed line (Tab opens it, Enter runs or sends it, Esc cancels).
void TypedLineCharacter(char c);

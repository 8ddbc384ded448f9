#pragma once
// The main loop: it composes and presents one frame per tick that asked for one
// (FrameDue), shows the pause and help pictures, reloads the ground sheet when
// the season changes, and ends the game on a result. The tick and all input run
// inside its message pumps.
#include <cstdint>

// How the loop waits when there is nothing to draw: until the next tick or input
// (the program sets it; the scripted run posts the next virtual tick instead).
extern void (*MainLoopIdle)();
// The program's own wait: until the game timer's next post, 20 ms at most. Input
// that comes meanwhile is taken by the pump round after it.
void WaitForGameMessages();
// After each presented frame (the scripted run's actions and safety stop run here
// too, for a real clock whose frames leave the loop no idle time).
extern void (*MainLoopFramePresented)();
// Frames presented since the start.
extern int32_t FramesPresented;
// Of the frames the ticks ask for, the loop draws every n-th: 1 draws them all; the
// scripted run sets more (ZAV_FRAME_EVERY) to stand for a machine too slow to draw
// every frame, whose game must go on alike.
extern int32_t FrameEvery;

void RunMainLoop();
// The network session is gone: the help picture "HLPNET" (once a run), a wait of
// two seconds, and the game ends.
void EndLostSession();
// One pass of the loop.
void MainLoopPass();

// After a won scenario s (0-based, below 19): the next scenario becomes the
// selected one and [Szenario] Position rises to s + 2 unless it is higher. False
// when QEN.INI could not be written (the message on stderr).
bool RaiseScenarioPosition();

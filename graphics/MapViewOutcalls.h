#pragma once
// What drawing the map view calls outside the renderer: the shell's message pump
// between the frame's passes, the ambient-sound counts, weather fields, cannon
// shots, the ghost at the selected figure, the advisor video, and the view's
// scrolling and the cursor for the map mouse. The shell binds them at start;
// unbound, an entry does nothing (and no cannon shot is aimed).
#include <cstdint>

struct TMapViewOutcalls {
  // Runs the message processing n + 1 times; input and timers run inside it.
  void (*PumpMessages)(int32_t n);
  void (*CountAmbientSource)(int32_t value);
  // A fight in view (a drawn figure fighting): the alarm bells' count.
  void (*RaiseCountExtraB)();
  // A tree being felled in view (its chips fly): the axe's count.
  void (*RaiseCountExtraC)();
  void (*CountVisibleCellTerrain)(int32_t x, int32_t y);
  void (*MoveSnow)();
  void (*DrawSnow)(int32_t columns, int32_t rows);
  void (*MoveRain)();
  void (*DrawRain)(int32_t columns, int32_t rows);
  void (*UpdateCannonShots)(int32_t slot);
  void (*DrawCannonExplosions)(int32_t slot);
  void (*IdleCannonSlot)(int32_t slot);
  bool (*AimCannonShot)(int32_t shot, int32_t cannonSlot, int32_t targetX, int32_t targetY);
  void (*DrawGhostAtSelectedFigure)();
  void (*DrawVideoFrame)();
  void (*ScrollViewRight)(int32_t pixels);
  void (*ScrollViewLeft)(int32_t pixels);
  void (*ScrollViewUp)(int32_t pixels);
  void (*ScrollViewDown)(int32_t pixels);
  void (*HideMouseCursor)();
  // A mouse move over the map panel while the mini map is not dragged.
  void (*TrackDragEnd)(int32_t x, int32_t y);
};

extern TMapViewOutcalls MapViewOutcalls;

// The entries as they stand before any binding.
TMapViewOutcalls UnboundMapViewOutcalls();

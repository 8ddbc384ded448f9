/*
 * Supplies empty bodies and start values for services the map view calls or reads, so that it can
 * run without their effects.
 */
#include "graphics/PendingServices.h"

// Nothing of these runs yet; see the header.

TFrameCounters FrameCounters;
void ResetFrameCounters() { FrameCounters = TFrameCounters{}; }
void CountAmbientSource(int32_t) {}
void CountVisibleCellTerrain(int32_t, int32_t) {}

int32_t WaterCounterA = 0;
int32_t WaterCounterB = 0;
int32_t FramePumpCount = 9;

TSpriteObject SpriteObjects[SpriteObjectSlots];
// With a count of 0 the range of records 1..count is empty, whatever the array holds.
int32_t SpriteObjectCount = 0;

void MoveSnow() {}
void DrawSnow(int32_t, int32_t) {}
void MoveRain() {}
void DrawRain(int32_t, int32_t) {}
void UpdateCannonShots(int32_t) {}
void DrawCannonExplosions(int32_t) {}
void IdleCannonSlot(int32_t) {}
// The arguments are ignored and the result is false for every shot.
bool AimCannonShot(int32_t, int32_t, int32_t, int32_t) { return false; }
void DrawGhostAtSelectedFigure() {}
void DrawVideoFrame() {}
uint8_t ChatInputActive = 0;
std::string ChatInput;
uint8_t AdvisorVideoOn = 0;

uint8_t OverviewRendering = 0;

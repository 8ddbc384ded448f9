/*
 * Gives the map view's shared frame state its storage and starting values; assigning a fresh
 * TFrameCounters zeroes all its counters together.
 */
#include "graphics/FrameState.h"

TFrameCounters FrameCounters;
void ResetFrameCounters() { FrameCounters = TFrameCounters{}; }

int32_t WaterCounterA = 0;
int32_t WaterCounterB = 0;
int32_t FramePumpCount = 9;

TSpriteObject SpriteObjects[SpriteObjectSlots];
int32_t SpriteObjectCount = 0;

uint8_t ChatInputActive = 0;
std::string ChatInput;
uint8_t AdvisorVideoOn = 0;

uint8_t OverviewRendering = 0;

bool ScrollLocked = false;

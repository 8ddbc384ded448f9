/*
 * Start values that hold until settings or a game change them; scrolling begins at entry 1 of both
 * step tables, 2 pixels per tick on each axis.
 */
#include "world/GameFlags.h"

uint8_t GamePaused = 0;
int32_t NetworkGame = 0;
uint8_t IsHost = 0;
uint8_t PlayAgain = 0;
int32_t GameFrameCounter = 0;

uint8_t AdvisorRemarksOn = 1;

int32_t GameSpeed = 3;
int32_t ChosenGameSpeed = 3;
int32_t DifficultyLevel = 1;
int32_t ScenarioSelected = 0;
int32_t KeyScrollStepX = ScrollStepX[1];
int32_t KeyScrollStepY = ScrollStepY[1];

uint8_t Weather = 0;
int32_t GameResult = 0;
int32_t RememberedPanelPage = 0;

std::string StatusText;

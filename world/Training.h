#pragma once
// Training jobs: a person of a figure type is trained at a building for a time,
// paid when it starts; the side panel shows the local player's running trainings.
#include <cstdint>
#include <string_view>

// The countdown label of a trainable figure type, "" for types without one (13, 23..28).
std::string_view TrainingLabel(int32_t figureType);

// Steps between two countdowns of the training jobs.
constexpr int32_t TrainingTickSteps = 14;
// The countdowns a training of the type takes when the panel starts it (the free
// Reiter of a Markt: 6); 0 for a type that is not trained.
int32_t TrainingTime(int32_t figureType);

// False when the money does not suffice or no job is free; nothing is charged then.
// Type 13 skips the money test.
bool StartTraining(int32_t x, int32_t y, int32_t player, int32_t buildingSlot, int32_t time, int32_t figureType);
// Clears every running job of the building slot (the building type is not used);
// the local player's labels of the cleared types follow.
void CancelTrainingAt(int32_t buildingType, int32_t buildingSlot);
// Hides the type's count label unless a training of that type still runs for the
// local player: the label shows exactly while one runs.
void HideLabelUnlessTrainingRuns(int32_t figureType);

void ShowTrainingTime(int32_t figureType, int32_t job);
void ResetTrainingLabel(int32_t figureType);
void ShowTrainingCostText(int32_t figureType);
// Every Markt of a player trains a free Reiter; the local player's becomes the local Markt.
void StartFreeTrainingAtType23();

#pragma once
// Training from the side panel: the building pages carry one picture button per
// trainable person type. A left click asks for one person of the type at the
// building whose page is shown, a right click cancels the type's running
// training with half its cost back, hovering shows the cost. Next to each button
// its count label shows the time left; the label is the panel's record that a
// training of that type runs for the local player, so the player trains at most
// one person of a type at a time.
#include <array>
#include <cstdint>

#include "components/Controls.h"

struct TTrainingButton {
  int32_t Type;  // the person type, also the button's cell in the figure strip (its time: TrainingTime)
  // Army buttons: the Waffen the training needs in stock and the Waffen it takes.
  int32_t WeaponsNeeded = 0;
  int32_t WeaponsTaken = 0;
  bool ShowsCost = true;  // hovering shows the training cost
  bool TracksX = false;   // hovering also hands the pointer's x to the edge scrolling
};

// In the order the pages show them.
extern const std::array<TTrainingButton, 22> TrainingButtonTable;
// The row of a person type; nullptr for a type without a button (13, 23..28).
const TTrainingButton* TrainingButtonOfType(int32_t type);

constexpr int32_t TrainingSound = 66;
constexpr const char* TrainingRunsText = "Es wird gerade ausgebildet";
constexpr const char* NeedWeaponsText = "Sie brauchen mehr Waffen um in der Armeehütte auszubilden";

// The priests' allowance: how many Priester may still be trained. The simulation
// raises it from the local player's inhabitants (the random-event level).
int32_t& PriestAllowance();

// The panel's start of a training for (x, y + 5), the tile below the building.
// Only the local player's, only while the type's label is hidden; a started one
// shows its label with the duration and uses up one priest allowance for a
// Priester. True when the job was taken (money charged, job queued).
bool StartTrainingFromButton(int32_t x, int32_t y, int32_t player, int32_t buildingSlot, int32_t duration,
                             int32_t personType);

// A mouse button on the type's button (nothing while it is hidden): left starts a
// training at the selected building, right cancels one. The Waffen of an army
// button are taken only when its training really starts.
void PressTrainingButton(int32_t type, TMouseButton button);
// The pointer over the type's button, x in form coordinates.
void HoverTrainingButton(int32_t type, int32_t formX);

// Each button shows its person's picture: the cell of its type.
void SetTrainingButtonCells();
// The panel as the world stands (after a start, a load, a change of the local
// player): the unlocked buttons shown, each label showing exactly the local
// player's running training of its type.
void RestoreTrainingPanel();

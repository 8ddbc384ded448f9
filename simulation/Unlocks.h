#pragma once
// What a player may build and train grows with what the player has built: a
// table of milestones (days 3, 13 and 23 and after every placement) sets the
// player's unlock flags of building types and of trainable figure types, and the
// advisor announces each unlock to the local player.
#include <cstdint>
#include <vector>

// Runs the milestone table for every player whose economy this machine runs.
void CheckPlayerMilestones();
// The milestone table for one player.
void CheckMilestonesOf(int32_t player);
// Shows the training button of every figure type the local player may train.
void ShowTrainingButtons();

// The training button of a figure type; nullptr for a type without one.
const char* TrainingButtonName(int32_t figureType);

// The milestone table as data, for those who explain it to the player (the help
// pictures): when each rule fires and what it unlocks.
enum class TMilestoneTest {
  FirstBuilding,    // the player's first building
  MarktRemembered,  // no Markt counted, but a finished one found (the Markt is offered again)
  NoMarkt,          // a building of Type stands and no finished Markt
  Count,            // at least AtLeast buildings of Type
  Wealth,           // money above Money and inhabitants above Inhabitants
};
struct TMilestoneCondition {
  TMilestoneTest Test;
  int32_t Type = 0;
  int32_t AtLeast = 0;
  int32_t Money = 0;
  int32_t Inhabitants = 0;
};
struct TUnlockedItem {
  bool Training;  // a figure type to train, else a building type to build
  int32_t Type;
};
struct TMilestoneRule {
  TMilestoneCondition When;
  std::vector<TUnlockedItem> Unlocks;
};
std::vector<TMilestoneRule> MilestoneRules();

/*
 * Supplies empty bodies for functions that other code calls, so that the program can be linked
 * before they do any work. Each call returns at once, reads no argument and changes no state. The
 * one variable, ScrollLocked, is given its storage here.
 */
#include "simulation/PendingParts.h"

// Nothing of these runs yet; see the header.

void RandomAdvisorRemark() {}
void PickMusicMood() {}
void ComputePlayerScores() {}
void RandomWalkBuildingValue() {}
void IssueAdvisorWarnings() {}
void SendMarketRiders() {}
void RunSectorInfluence() {}
void RaiseRandomEventLevel() {}
void AdjustMood() {}
void ResetPlayerWord206() {}
// Parameters stay unnamed because they are not used. Their types must still match the header: a
// different list would define another overload and leave the declared function without a body.
void ShowTrainingField(int32_t, int32_t) {}
void UpdateWeather() {}
void DrawSeasonPass() {}
void ShowStatusTexts() {}
void RunEndTests() {}
void FeedPopulation() {}
void DriftStanding() {}
void AlcoholTaxDay() {}
void SetSeasonMoveDelay() {}
void GrowPopulation(int32_t) {}
void DeclinePopulation(int32_t) {}
void CountDownTrainingJobs() {}
void UpdateStorageFill() {}
void ChooseSmugglerTarget() {}
void RepairBuildings() {}
void RecountLocalTotals() {}
void UpdatePlayerTotals() {}
void UpdateHealthAndArena() {}
void PaySubsidies() {}
void PayTribute() {}
void PursueTargets() {}
void ComputerTurn() {}
void ComputerProductionBonus() {}
void SetComputerInhabitants() {}
void ShowInfoPage() {}
void OpenBuildMenu() {}
void ResetDemolishImages() {}
void UpdateBuildingInfoPanel(int32_t) {}
void CollectAlcoholTax() {}
void MarkNearbyObjects(int32_t, int32_t) {}
void ShowSelectedFigureInfo() {}
void ClearMarketBuyModeButtons() {}
void DrawMarketBuyPage(int32_t) {}
void UpdateMiniMapArea(int32_t, int32_t, int32_t, int32_t) {}
void PlaySoundEffect(int32_t) {}
void PlaceInfoGauge(int32_t, int32_t, int32_t, const char*) {}

void ScrollViewRight(int32_t) {}
void ScrollViewLeft(int32_t) {}
void ScrollViewUp(int32_t) {}
void ScrollViewDown(int32_t) {}
// The definition behind the header's extern declaration; no function in this file changes it.
bool ScrollLocked = false;
void HideMouseCursor() {}

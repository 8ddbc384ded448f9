#pragma once
// Passes and services that the step, the placement rules and the commands call but
// whose own units are not written yet. Each does nothing here; a unit that takes
// over a name removes it from this file.
#include <cstdint>

#include "graphics/Drawing.h"         // DrawFrameLine
#include "graphics/ScreenGeometry.h"  // ScreenWidth, ScreenHeight
#include "graphics/ViewState.h"       // ViewState, UpdateViewOrigin

// Advisor, scores, music.
void RandomAdvisorRemark();
void PickMusicMood();
void ComputePlayerScores();
void RandomWalkBuildingValue();
// Sector influence, riders, warnings, random events.
void IssueAdvisorWarnings();
void SendMarketRiders();
void RunSectorInfluence();
void RaiseRandomEventLevel();
void AdjustMood();
void ResetPlayerWord206();
void ShowTrainingField(int32_t figureType, int32_t job);
// Weather, seasons, population, end tests.
void UpdateWeather();
void DrawSeasonPass();
void ShowStatusTexts();
void RunEndTests();
void FeedPopulation();
void DriftStanding();
void AlcoholTaxDay();
void SetSeasonMoveDelay();
void GrowPopulation(int32_t tries);
void DeclinePopulation(int32_t tries);
// Periodic economy jobs.
void CountDownTrainingJobs();
void UpdateStorageFill();
void ChooseSmugglerTarget();
void RepairBuildings();
void RecountLocalTotals();
void UpdatePlayerTotals();
void UpdateHealthAndArena();
void PaySubsidies();
void PayTribute();
void PursueTargets();
// Computer opponent.
void ComputerTurn();
void ComputerProductionBonus();
void SetComputerInhabitants();
// Building dialogs.
void ShowInfoPage();
void OpenBuildMenu();
// Shell services.
void ResetDemolishImages();
void UpdateBuildingInfoPanel(int32_t type);
void CollectAlcoholTax();
void MarkNearbyObjects(int32_t x, int32_t y);
void ShowSelectedFigureInfo();
void ClearMarketBuyModeButtons();
void DrawMarketBuyPage(int32_t mode);
// Mini map and sound.
void UpdateMiniMapArea(int32_t x, int32_t y, int32_t width, int32_t height);
void PlaySoundEffect(int32_t id);
void PlaceInfoGauge(int32_t x, int32_t y, int32_t value, const char* control);

void ScrollViewRight(int32_t pixels);
void ScrollViewLeft(int32_t pixels);
void ScrollViewUp(int32_t pixels);
void ScrollViewDown(int32_t pixels);
extern bool ScrollLocked;
void HideMouseCursor();

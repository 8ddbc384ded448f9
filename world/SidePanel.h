#pragma once
// The small rules behind the side panel: church settings and fees, statistics
// tabs, build-menu hints, dismissing figures, the top-bar pages, the end screen.
#include <cstdint>

// The side panel's ("AABauObjPanel") page of the build menu.
constexpr int32_t BuildMenuPage = 0;

// A click on the church page's picture: a row (teaching, help, mission, care) and
// a column (level 0..3) set one of the local player's own settings, which then go
// to the other machines; sound 68 for any click on a row.
void ClickChurchSettings(int32_t x, int32_t y);
// Fees of the level fee setting and of the two hospital levels, charged monthly.
void ChargeLevelFee();
void ChargeServiceFees();
void ClickStatisticsTabs(int32_t x, int32_t y);
bool CanAffordBuilding(int32_t type);
void ShowBuildingGroupHint(int32_t x);
void DismissSelectedFigures();
void DrawContractGauges(int32_t before, int32_t after);
void ToggleTopBarPage();
void ShowTopBarMoneyPage();
void ShowTopBarStandardPage();
void ClickMessageScreen(int32_t x, int32_t y);
// The calendar's empty day job.
void EmptyDayJob();

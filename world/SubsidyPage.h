#pragma once
// The subsidy page (a level 0..3 per good and player, paid monthly and read by the
// player's own production), the trade centre's page areas, the customs level of
// the market page, and the way back from these pages to the building page.
#include <cstdint>

constexpr int32_t MaxSubsidyLevel = 3;

// Side panel page 12 for the shown subsidy good of the local player.
void OpenSubsidyPage();
// The level picture: sound 65, the level one up (3 back to 0), the page redrawn.
void ClickSubsidyLevel();
void NextSubsidyGood();
void PrevSubsidyGood();
// y 86..208: x 13..43 the previous good, x 155..185 the next; x 1..200 with
// y 296..313 back to the building page.
void ClickSubsidyPage(int32_t x, int32_t y);

// The trade centre's page: y 161..179 opens the subsidy page, y 121..149 cancels
// the selected trade contract.
void ClickTradeCentre(int32_t x, int32_t y);

// Sound 65 and the customs picture one cell on (3 back to 0).
void CycleCustomsLevel();
// The odds (1 in n) of the computer opponents' market offers at the customs level
// shown: 50, 100, 200, 400 for cells 0..3.
int32_t CustomsOfferOdds();

// Side panel page 6 with the selected building's page, name and gauges.
void ReturnToBuildingPage();

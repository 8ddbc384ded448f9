#pragma once
// The buttons of the market's sell pages: the twenty goods `vk1`..`vk20` of page 2
// (left marks a good for the bulk offer, right opens the one-good page 7), the
// bulk offer's level pictures and its offer button, the one-good page's level
// pictures, offer and back buttons, and the switches between the buy and sell pages.
#include <cstdint>

constexpr int32_t MarketOneGoodPanelPage = 7;
constexpr int32_t LeastStockToMark = 21;

// Goods button k = 1..20 (good k - 1).
void ClickSellGood(int32_t button, bool rightButton);
void HoverSellGood(int32_t button);
// A five-level picture: 0, 1, 2, 3, 4, then 0 again. Returns the new level.
int32_t StepLevelPicture(const char* image);
// `verkmenge` / `verk1preis`: the bulk offer's quantity and price levels.
void ClickBulkLevel(const char* image);
void ClickOfferMarkedGoods();    // verk1go
void ClickOfferQuantityLevel();  // Verk2mengei
void ClickOfferPriceLevel();     // verk2preisi
void ClickOfferCurrentGood();    // Image3
void BackToSellPage();           // Verk2zurueck, and UiImage25 from the buy page
void BackToBuyPage();            // yurueckyumeinkauf

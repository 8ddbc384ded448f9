#pragma once
// The market buy page (side panel page 1): nine offer pictures `UiImage16` ..
// `UiImage24` over an ordered view of the offer board, the large picture
// `UiImage15` with the hovered offer's quantity, unit price and total, the four
// order buttons and the page counters; and the trade tab's two pages.
#include <cstdint>

constexpr int32_t MarketBuyPanelPage = 1;
constexpr int32_t MarketSellPanelPage = 2;
constexpr int32_t OfferBlankCell = 20;
constexpr int32_t OwnOfferCells = 21;  // a good the local player offers: its cell + 21

// Orders the board's view by `mode`, counts the pages and shows the current page.
void DrawMarketBuyPage(int32_t mode);
// Every order button up (cell 0).
void ClearMarketBuyModeButtons();

// The board entry picture k (0..8) showed when the page was last drawn; -1 for a
// blank picture or one whose offer has gone or changed since.
int32_t OfferOfPicture(int32_t picture);
// A click on picture k: the local player takes the offer it shows, nothing else.
void ClickOfferPicture(int32_t picture);
// Mouse over picture k: the offer's picture and figures, or blank.
void HoverOfferPicture(int32_t picture);
void ShowOfferDetails(int32_t slot);
void ClearOfferDetails();

// An order button (mode 0..3): the chosen mode's button turns the page (left
// forward, right back), another button chooses its mode; then the page is redrawn.
void ClickBuyModeButton(int32_t mode, bool rightButton);

void OpenMarketBuyPage();
void OpenMarketSellPage();
void RefreshSellPageControls();
// The offer quantity of the one-good page from its level picture: 5, 15, 30, 46,
// 20 for levels 0..4 while the local player holds at least 11 of the good, else 0.
void SetSellAmountByLevel();
void ToggleMarkedGood(int32_t good);
// `vk1`..`vk20`: cell 1 for a marked good, else 0.
void ShowMarkedGoods();
// Only while the local player owns a "Markt".
void OpenBuyPageIfMarket();
void SelectSellGoodIfMarket(int32_t good);

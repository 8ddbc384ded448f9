#pragma once
// The building info pages of the side panel: the header common to all buildings
// and one page per building type with its gauges ("Kugel" balls whose visible
// height shows a value), the market price and production labels and the
// intensity picture. Every refresh recomputes everything from the world data; a
// refresh never changes the world.
#include <cstdint>

// ---- Gauges: a cover over a ball picture; the smaller the cover, the fuller the ball
constexpr int32_t BallHeight = 38;     // blue and yellow balls
constexpr int32_t Gauge48Height = 48;  // the tall gauges and the red/green ball
constexpr int32_t BalanceWidth = 49;

// Left x, Top y, Height 38 - value (value cut to 0..38).
void PlaceInfoGauge(int32_t x, int32_t y, int32_t value, const char* control);
// Left x, Top y, Height 48 - value (value cut to 0..48).
void PlaceInfoGauge48(int32_t x, int32_t y, int32_t value, const char* control);
// The red (value < 0) or green ball filling from the fixed bottom line y + 48 to
// |value| rows (cut to 48), copied from the ball surfaces; nothing shows at 0.
void PlaceBalanceGauge(int32_t x, int32_t y, int32_t value, const char* control);
// The market pages' gauge, 46 wide: as PlaceBalanceGauge with the bottom line at
// y + 47, from the sell pictures (red below 0, else green).
constexpr int32_t MarketGaugeWidth = 46, MarketGaugeHeight = 47;
void DrawMarketGauge(int32_t x, int32_t y, int32_t value, const char* control);

// 0 without workers, else workers x 4 div 3 up to 38.
int32_t WorkerGaugeValue(int32_t slot);
// The community points of the selected building's sector as a 0..48 gauge value:
// 48 (the gauge shows empty) off the players' sectors, for a sector number the
// table has no row for, or while the maximum gives no scale.
int32_t SectorGaugeValue(int32_t slot);
// The inn page's alcohol-tax rate: the level's rate plus a small draw of this
// machine's own (presentation) stream; 0 at level 0 or while word 14 is not positive.
int32_t ShownAlcoholTaxRate();

// ---- Pages
// The good a producing page shows (its goods picture, price and gauges); -1 for a
// page without one.
int32_t PageGood(int32_t type);
// The header, then the page of `type` (types outside 0..39 show the header only).
void UpdateBuildingInfoPanel(int32_t type);
// The start-of-game layout of the producing pages' controls and the cells of the
// training buttons.
void LayoutInfoPages();
void FixPage7ImageSizes();
// Binds the pages' entries of the rules' outcalls.
void BindInfoPages();

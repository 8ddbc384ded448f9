#pragma once
// The buttons of the harbour pages (buying the ships' consignments on page
// "Hafeneinkauf", filling their requests on "Hafenverkauf", paging, the way between
// the two), of the harbour's and the trade centre's building pages (with the ten
// contract slots), of the subsidy and contract pages and the market's customs level.
#include <cstdint>
#include <string_view>

#include "components/FormLoader.h"

// The mouse over sell picture 0..5: the request's good, quantity, unit price and
// total, and the stock gauges before and after filling it (the stock after is
// counted as at least 1); a blank picture clears the labels and draws no gauges.
void HoverHarbourSellButton(int32_t picture);

// The number a control of a numbered row carries after its prefix ("hgut3" -> 3);
// 0 when the name is not of that row.
int32_t ButtonNumber(std::string_view name, std::string_view prefix);

// The handlers of these pages, by the names the window's events bind.
void AddHarbourButtons(THandlerTable& table);

#pragma once
// The market pages' handlers on the main window: the buy page's offers, order
// buttons and switch to the sell page; the sell page's goods, level pictures,
// bulk offer and way back; the one-good page's levels, offer and way back.
#include "components/FormLoader.h"

void AddMarketPageHandlers(THandlerTable& table);

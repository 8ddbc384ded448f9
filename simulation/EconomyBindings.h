#pragma once
// Binds what the market, production and unlock rules call outside themselves to
// the network roles and the offer board's sync. The program runs it once at start.
void BindEconomyOutcalls();

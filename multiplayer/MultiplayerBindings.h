#pragma once
// Binds the layers below and the network-aware commands: the orders, removals and
// money changes the rules, movement and combat issue follow the single / host /
// client rule from here on. The program's start-up reaches it through
// BindGameOutcalls.
void BindMultiplayerOutcalls();
// The network-aware commands alone (NetOutcalls), for tests of the rules.
void BindNetOutcalls();
// Which players' own economy this machine runs, the offer board's sync and the
// market prices the host sends.
void BindPlayerEconomyOutcalls();
// The harbour tables' syncs and the trade contracts' send.
void BindTradeOutcalls();

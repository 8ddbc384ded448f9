#pragma once
// The computer opponents of a single game. They have no plan and no memory beyond
// their home tile: on random steps each keeps one building of every unlocked type,
// two figures of every unlocked person type, and finds work for its idle figures;
// money and goods the human player never gets help it along, scaled by the
// difficulty. Nothing here runs in a network game.
#include <cstdint>

// A player run by the computer: a non-zero player type and a non-zero word 31
// (which every player starts with at -1). The same test decides the turn, the
// month's bonus and the inhabitants, so no computer player gets one without the others.
bool IsComputerPlayer(int32_t player);
// Every draw of the opponents: the world stream's, unless a test scripts them.
extern int32_t (*ComputerRandom)(int32_t n);
// The difficulty 1..3, whatever the settings hold.
int32_t ComputerDifficulty();

// One step's turn: with chance 1 in 9, 5 or 3 (by difficulty) every computer
// player trades, builds, trains and re-tasks figures.
void ComputerTurn();
// Month end: every computer player has 800 inhabitants again.
void SetComputerInhabitants();
// Month end: with chance 1 in 3 computer players gain goods for every building of
// a producing type on the map (any owner's) when they own one of that type themselves.
void ComputerProductionBonus();
// After a computer figure's kill: it and the figures of its owner that fought the
// same figure get new work. After a building's destruction (no target figure) only
// the attacker itself does.
void ReassignComputerFigures(int32_t figure);

// The parts of the turn, for the tests.
void ComputerBuyOnMarket(int32_t player);
void ComputerSellOnMarket(int32_t player);
void FoundHeadquarters(int32_t player);
void FindComputerBase(int32_t player);
void PlaceComputerBuilding(int32_t type, int32_t player);
void TrainComputerFigure(int32_t player, int32_t buildingType, int32_t figureType);
void RetaskIdleComputerFigure(int32_t player);
// The same `times` over.
void RetaskIdleComputerFigures(int32_t player, int32_t times);
void RetaskRandomComputerFigure(int32_t player);

// The orders the re-tasking gives one figure.
void WanderFigure(int32_t figure);
void SendComputerAttacker(int32_t figure);
void SendFounder(int32_t figure);
void SendTrader(int32_t figure);
// The building type a founder figure type founds where it stands, -1 for other types.
int32_t ComputerFoundedType(int32_t figureType);
// Places `type` on the figure's tile for its owner, paid; the figure is used up on success.
bool FoundAtFigure(int32_t figure, int32_t type);

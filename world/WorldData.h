#pragma once
// The process-wide world records. They live for the whole run and are reset by a
// new game or overwritten raw by a loaded one.
#include "world/BuildingRecord.h"
#include "world/FigureRecord.h"
#include "world/GameState.h"
#include "world/MapLayers.h"
#include "world/PlayerRecord.h"
#include "world/TypeTables.h"
#include "world/WorldTypes.h"

extern TGameState GameState;
extern TPlayerRecord Players[MaxPlayers];
extern TBauSpritesInfoIndex Buildings[BuildingSlots];
extern TFigureRecord Figures[FigureSlots];

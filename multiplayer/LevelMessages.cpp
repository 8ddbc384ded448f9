/*
 * Ties the page-level messages to the world's level rules; the request's check runs through
 * TPageLevelChange, so both codes accept the same values.
 */
#include "multiplayer/LevelMessages.h"

#include "multiplayer/NetRole.h"
#include "world/PageLevels.h"
#include "world/WorldData.h"

bool TPageLevelChange::Check() const { return CheckPageLevel(Store, Index, Player, Value); }

void TPageLevelChange::Apply() const { ApplyPageLevel(Store, Index, Player, Value); }

void NetSetPageLevel(int32_t store, int32_t index, int32_t player, int32_t value) {
  Issue(TPageLevelRequest{store, index, player, value});
}

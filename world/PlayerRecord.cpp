/*
 * Reads and writes the record's length-prefixed name through the short-string helpers.
 */
#include "world/PlayerRecord.h"

#include "world/ShortString.h"

std::string GetPlayerName(const TPlayerRecord& player) { return GetShortString(player.Name); }

void SetPlayerName(TPlayerRecord& player, std::string_view utf8) { SetShortString(player.Name, utf8); }

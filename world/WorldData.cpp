/*
 * Defines the shared world records and fits names into their fixed type fields.
 */
#include "world/WorldData.h"

#include <algorithm>
#include <cstring>

TGameState GameState;
TPlayerRecord Players[MaxPlayers];
TBauSpritesInfoIndex Buildings[BuildingSlots];
TFigureRecord Figures[FigureSlots];
TBuildingType BuildingTypes[BuildingTypeCount];
TFigureType FigureTypes[FigureTypeCount];

void SetTypeName(char (&field)[TypeNameCapacity], std::string_view utf8) {
  // At most 39 bytes are kept; if a two-byte character occupies bytes 38 and 39, the length drops
  // to 38 and the character is left out whole.
  size_t length = std::min(utf8.size(), sizeof(field) - 1);
  // Never cut inside a UTF-8 sequence.
  while (length > 0 && length < utf8.size() && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
  std::memset(field, 0, sizeof(field));
  std::memcpy(field, utf8.data(), length);
}

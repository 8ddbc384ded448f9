#include "multiplayer/EdgeSpawnMessage.h"

#include <cstring>

std::array<TEdgeSpawn, EdgeSpawnCapacity> EdgeSpawnList = {};
int32_t EdgeSpawnCount = 0;

void ClearEdgeSpawnList() {
  EdgeSpawnList = {};
  EdgeSpawnCount = 0;
}

bool AddEdgeSpawn(int32_t x, int32_t y, int32_t owner, int32_t type) {
  if (EdgeSpawnCount < 0 || EdgeSpawnCount >= EdgeSpawnCapacity) return false;
  EdgeSpawnList[static_cast<size_t>(EdgeSpawnCount++)] = TEdgeSpawn{x, y, owner, type};
  return true;
}

void SendEdgeSpawns() {
  if (EdgeSpawnCount <= 0) return;
  TEdgeSpawns message;
  message.LastIndex = EdgeSpawnCount - 1;
  message.Spawns = EdgeSpawnList;
  message.EdgeFigureCount = ViewState.EdgeFigureCount;
  std::memcpy(message.EdgeFigures, ViewState.EdgeFigures, sizeof message.EdgeFigures);
  SendToAll(message);
}

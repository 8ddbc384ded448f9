#include "multiplayer/EdgeSpawnMessage.h"

#include <cstring>

#include "world/Figures.h"
#include "world/ViewOutcalls.h"
#include "world/WorldData.h"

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

bool TEdgeSpawns::Check() const {
  return LastIndex >= 0 && LastIndex < EdgeSpawnCapacity && EdgeFigureCount >= 0 && EdgeFigureCount < EdgeFigureRecords;
}

void TEdgeSpawns::Apply() const {
  ViewState.EdgeFigureCount = EdgeFigureCount;
  std::memcpy(ViewState.EdgeFigures, EdgeFigures, sizeof EdgeFigures);
  for (int32_t i = 0; i <= LastIndex; ++i) {
    const TEdgeSpawn& s = Spawns[static_cast<size_t>(i)];
    if (!InsideMap(s.X, s.Y) || !IsPlayerIndex(s.Owner) || !IsFigureType(s.Type)) continue;
    CreateFigure(s.X, s.Y, s.Owner, s.Type);
    const int32_t record = s.Type == 24 ? s.Owner : s.Type == 25 ? s.Owner + 4 : -1;
    if (record >= 0 && record < EdgeFigureRecords) {
      const int32_t figure = EdgeFigures[record][0];
      if (IsFigureSlot(figure)) Figures[figure].Direction = static_cast<uint16_t>(EdgeFigures[record][2] >> 16);
    }
    ViewOutcalls.UpdateMiniMapArea(s.X, s.Y, 0, 0);
  }
}

/*
 * Collects figures spawned at the map's edge in a fixed list and sends them to all in one message
 * together with the edge figure records. The receiver takes over the records first, then creates
 * each figure and gives boats their direction and goal from them.
 */
#include "multiplayer/EdgeSpawnMessage.h"

#include <cstddef>
#include <cstring>

#include "world/EdgeFigureRecord.h"
#include "world/Figures.h"
#include "world/ViewOutcalls.h"
#include "world/WorldData.h"

std::array<TEdgeSpawn, EdgeSpawnCapacity> EdgeSpawnList = {};
int32_t EdgeSpawnCount = 0;

void ClearEdgeSpawnList() {
  EdgeSpawnList = {};
  EdgeSpawnCount = 0;
}

// False when the list is full; the spawn is then not recorded.
bool AddEdgeSpawn(int32_t x, int32_t y, int32_t owner, int32_t type) {
  if (EdgeSpawnCount < 0 || EdgeSpawnCount >= EdgeSpawnCapacity) return false;
  EdgeSpawnList[static_cast<size_t>(EdgeSpawnCount++)] = TEdgeSpawn{x, y, owner, type};
  return true;
}

void SendEdgeSpawns() {
  if (EdgeSpawnCount <= 0) return;
  TEdgeSpawns message;
  // The last index, not the count: three spawns send 2, and an empty list is never sent.
  message.LastIndex = EdgeSpawnCount - 1;
  message.Spawns = EdgeSpawnList;
  message.EdgeFigureCount = ViewState.EdgeFigureCount;
  std::memcpy(message.EdgeFigures, ViewState.EdgeFigures, sizeof message.EdgeFigures);
  SendToAll(message);
}

namespace {
// Byte offset turned into an index of four-byte words.
constexpr int32_t GoalXField = offsetof(TEdgeFigureRecord, GoalX) / 4;  // GoalY follows it
}  // namespace

bool TEdgeSpawns::Check() const {
  return LastIndex >= 0 && LastIndex < EdgeSpawnCapacity && EdgeFigureCount >= 0 && EdgeFigureCount < EdgeFigureRecords;
}

void TEdgeSpawns::Apply() const {
  ViewState.EdgeFigureCount = EdgeFigureCount;
  std::memcpy(ViewState.EdgeFigures, EdgeFigures, sizeof EdgeFigures);
  for (int32_t i = 0; i <= LastIndex; ++i) {
    const TEdgeSpawn& s = Spawns[static_cast<size_t>(i)];
    // A bad entry is skipped alone; the others are still created.
    if (!InsideMap(s.X, s.Y) || !IsPlayerIndex(s.Owner) || !IsFigureType(s.Type)) continue;
    CreateFigure(s.X, s.Y, s.Owner, s.Type);
    // Record p is player p's trade boat, p + 4 its fishing boat.
    const int32_t record = s.Type == ftHandelsboot ? s.Owner : s.Type == ftFischerboot ? s.Owner + MaxPlayers : -1;
    if (record >= 0 && record < EdgeFigureRecords) {
      // Word 0 of the record names the boat's figure slot.
      const int32_t figure = EdgeFigures[record][0];
      if (IsFigureSlot(figure)) {
        TFigureRecord& boat = Figures[figure];
        // The direction sits in the upper 16 bits: 0x00030000 gives 3.
        boat.Direction = static_cast<uint16_t>(EdgeFigures[record][2] >> 16);
        // The host set out the new boat for its goal (a trade boat's harbour, a
        // fishing boat's first wander target); here it starts for the same.
        boat.TargetX = EdgeFigures[record][GoalXField];
        boat.TargetY = EdgeFigures[record][GoalXField + 1];
      }
    }
    ViewOutcalls.UpdateMiniMapArea(s.X, s.Y, 0, 0);
  }
}

#pragma once
// The figures let in from the map's edges during one step, sent together with the
// view's edge-figure records (1008 to all, 1,048 bytes), applied on every machine.
#include <array>
#include <cstdint>

#include "multiplayer/NetMessage.h"
#include "world/ViewState.h"

constexpr int32_t EdgeSpawnCapacity = 16;
constexpr int32_t EdgeSpawnRecordSize = 1048;

struct TEdgeSpawn {
  int32_t X, Y, Owner, Type;
};

struct TEdgeSpawns {
  static constexpr int32_t Code = NetEdgeSpawns;
  static constexpr size_t Size = EdgeSpawnRecordSize;
  int32_t LastIndex = 0;  // the count minus 1
  std::array<TEdgeSpawn, EdgeSpawnCapacity> Spawns{};
  int32_t EdgeFigureCount = 0;
  int32_t EdgeFigures[EdgeFigureRecords][EdgeFigureFields] = {};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.LastIndex);
    for (auto& spawn : m.Spawns) {
      f.I32(spawn.X);
      f.I32(spawn.Y);
      f.U16(spawn.Owner);
      f.Zeros(2);
      f.U16(spawn.Type);
      f.Zeros(2);
    }
    f.I32(m.EdgeFigureCount);
    for (auto& figure : m.EdgeFigures)
      for (auto& field : figure) f.I32(field);
  }
  // A count within the list and the table; entries and records are checked one by
  // one when applied.
  bool Check() const;
  // The table and count into the view; each spawn created; a fishing boat (24) or
  // trade boat (25) takes the direction and goal of its edge record (owner + 4,
  // owner) into the figure that record names.
  void Apply() const;
};

extern std::array<TEdgeSpawn, EdgeSpawnCapacity> EdgeSpawnList;
extern int32_t EdgeSpawnCount;
void ClearEdgeSpawnList();
// False (and nothing added) when the list is full.
bool AddEdgeSpawn(int32_t x, int32_t y, int32_t owner, int32_t type);
// Sends the list with the edge-figure table, when the list is not empty.
void SendEdgeSpawns();

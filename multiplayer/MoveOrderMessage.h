#pragma once
// The destinations the host decided for figures in one step, 1007 to all, 1,172
// bytes: the count minus 1, then 97 entries of (figure, x, y). Sent only when the
// list holds an entry.
#include <array>
#include <cstdint>

#include "multiplayer/NetMessage.h"

constexpr int32_t MoveOrderCapacity = 97;

struct TMoveOrder {
  int32_t Figure = 0, X = 0, Y = 0;
};

struct TMoveOrders {
  static constexpr int32_t Code = NetMoveOrders;
  static constexpr size_t Size = 1172;
  int32_t LastIndex = -1;
  std::array<TMoveOrder, MoveOrderCapacity> Entries{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.LastIndex);
    for (auto& e : m.Entries) {
      f.I32(e.Figure);
      f.I32(e.X);
      f.I32(e.Y);
    }
  }
  bool Check() const { return LastIndex >= 0 && LastIndex < MoveOrderCapacity; }
  // Each order as the host gave it; the order's own rule checks figure and tile.
  void Apply() const;
};

extern TMoveOrders MoveOrderList;
void ClearMoveOrderList();
// False (and nothing added) when the list is full.
bool AddMoveOrder(int32_t figure, int32_t x, int32_t y);
// The host's orders of this step: applied and sent when the step ends, where the
// clients take them too (at once outside a step). Nothing when the list is empty.
void SendMoveOrders();

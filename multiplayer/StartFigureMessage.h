#pragma once
// The figures the host placed at random when the game started (the wild animals),
// 1006 to all, 392 bytes: the count minus 1, then 32 entries of (x, y, figure type).
// Sent even when empty (count field -1). Clients create them in the same order, so
// the figure slots agree with the host's.
#include <array>
#include <cstdint>

#include "multiplayer/NetMessage.h"

constexpr int32_t StartFigureCapacity = 32;

struct TStartFigure {
  int32_t X = 0, Y = 0, Type = 0;
};

struct TStartFigures {
  static constexpr int32_t Code = NetStartFigures;
  static constexpr size_t Size = 392;
  static constexpr uint32_t Flags = SendGuaranteed;
  int32_t LastIndex = -1;
  std::array<TStartFigure, StartFigureCapacity> Entries{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.LastIndex);
    for (auto& e : m.Entries) {
      f.I32(e.X);
      f.I32(e.Y);
      f.I32(e.Type);
    }
  }
  // A count within the list (an empty list too); each entry is checked on its own.
  bool Check() const { return LastIndex >= -1 && LastIndex < StartFigureCapacity; }
  // Creates the listed figures for the host's player (0), skipping an entry off
  // the map or of an unknown type.
  void Apply() const;
};

extern TStartFigures StartFigureList;
void ClearStartFigureList();
// False (and nothing added) when the list is full.
bool AddStartFigure(int32_t x, int32_t y, int32_t type);
void SendStartFigures();

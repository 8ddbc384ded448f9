#pragma once
// The messages of figures: creation (102 to all with the new slot, 103 the request
// to the host), release (107 / 106) and the three orders: go to a tile (104 / 105),
// attack a building (114 / 113) and attack a figure (116 / 115).
#include <cstdint>

#include "multiplayer/NetMessage.h"

struct TCreateFigure {
  static constexpr int32_t Code = NetCreateFigureMsg;
  static constexpr size_t Size = 20;
  int32_t Slot = 0, X = 0, Y = 0, Owner = 0, Type = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Slot);
    f.I32(m.X);
    f.I32(m.Y);
    f.U16(m.Owner);
    f.U16(m.Type);
  }
  bool Check() const;
  void Apply() const;
};

// The slot is the host's to choose: the request's first field stays 0.
struct TCreateFigureRequest {
  static constexpr int32_t Code = NetCreateFigureToHost;
  static constexpr size_t Size = 20;
  int32_t Unused = 0, X = 0, Y = 0, Owner = 0, Type = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Unused);
    f.I32(m.X);
    f.I32(m.Y);
    f.U16(m.Owner);
    f.U16(m.Type);
  }
  bool Check() const;
  // A figure of the sender's own player.
  bool SentBy(int32_t seat) const { return Owner == seat; }
  bool ApplyInSingleGame() const;
  bool ApplyOnHost() const;
};

// The authority's handling of a figure creation: create and broadcast the slot.
int32_t HostCreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type);

// A figure of the sender's player.
bool FigureOwnedBy(int32_t figure, int32_t seat);

// The figure travels as 16 bits.
template <int32_t MessageCode>
struct TFigureSlotMessage {
  static constexpr int32_t Code = MessageCode;
  static constexpr size_t Size = 8;
  int32_t Figure = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.U16(m.Figure);
    f.Zeros(2);
  }
  bool Check() const;
};

struct TReleaseFigure : TFigureSlotMessage<NetReleaseFigureMsg> {
  void Apply() const;
};
struct TReleaseFigureRequest : TFigureSlotMessage<NetReleaseFigureToHost> {
  bool SentBy(int32_t seat) const { return FigureOwnedBy(Figure, seat); }
  TReleaseFigure ToChange() const { return {{Figure}}; }
};

// An order of a figure to a tile; its apply is the world's rule for the order.
template <int32_t MessageCode, void (*Order)(int32_t figure, int32_t x, int32_t y)>
struct TFigureOrder {
  static constexpr int32_t Code = MessageCode;
  static constexpr size_t Size = 16;
  int32_t Figure = 0, X = 0, Y = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Figure);
    f.I32(m.X);
    f.I32(m.Y);
  }
  bool Check() const { return true; }  // each order's rule checks its own figure and tile
  void Apply() const { Order(Figure, X, Y); }
};

template <typename Change, int32_t RequestCode>
struct TFigureOrderRequest {
  static constexpr int32_t Code = RequestCode;
  static constexpr size_t Size = 16;
  int32_t Figure = 0, X = 0, Y = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    Change::Layout(f, m);
  }
  bool Check() const { return true; }
  bool SentBy(int32_t seat) const { return FigureOwnedBy(Figure, seat); }
  Change ToChange() const { return {Figure, X, Y}; }
};

void ApplyFigureTargetBuilding(int32_t figure, int32_t x, int32_t y);
void ApplyFigureTargetFigure(int32_t figure, int32_t x, int32_t y);
void ApplyFigureDestination(int32_t figure, int32_t x, int32_t y);

using TSetFigureDestination = TFigureOrder<NetSetFigureDestinationMsg, ApplyFigureDestination>;
using TSetFigureDestinationRequest = TFigureOrderRequest<TSetFigureDestination, NetSetFigureDestinationToHost>;
using TSetFigureTargetBuilding = TFigureOrder<NetSetFigureTargetBuildingMsg, ApplyFigureTargetBuilding>;
using TSetFigureTargetBuildingRequest = TFigureOrderRequest<TSetFigureTargetBuilding, NetSetFigureTargetBuildingToHost>;
using TSetFigureTargetFigure = TFigureOrder<NetSetFigureTargetFigureMsg, ApplyFigureTargetFigure>;
using TSetFigureTargetFigureRequest = TFigureOrderRequest<TSetFigureTargetFigure, NetSetFigureTargetFigureToHost>;

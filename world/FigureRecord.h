#pragma once
// One moving figure (person, boat or animal), 68 bytes, saved raw.
// Entry 0 is never used; owner 255 = free.
#include <cstddef>
#include <cstdint>

struct TFigureRecord {
  uint16_t Owner;  // player 0..3; 255 = free
  uint16_t Type;   // figure type 0..28
  uint8_t Flag;    // 1 for a created figure
  uint8_t Byte5;
  uint16_t AnimationFrame;
  uint16_t Selected;         // 1 selected by the local player, 2 clicked but not commandable
  uint16_t Direction;        // 1..8 walking, 9..12 facing while working or fighting
  int32_t X, Y;              // tile
  int32_t PixelX, PixelY;    // offset inside the tile, 0..28 and 0..20
  int32_t TargetX, TargetY;  // destination tile
  int32_t HitPoints;         // 999 at creation
  int32_t WanderCountdown;   // the animals' wandering
  uint8_t Byte44;
  uint8_t WorkingFlag;  // the four mode flags, bytes 45..48
  uint8_t FightingFlag;
  uint8_t HeadingForBuildingFlag;
  uint8_t HeadingForFigureFlag;
  uint8_t Bytes49[3];
  uint16_t TargetBuilding;  // building slot the figure is sent to
  uint16_t Word54;
  int32_t TargetFigure;    // figure the figure is sent against
  int32_t OrderX, OrderY;  // the two order-time tile words
};

static_assert(sizeof(TFigureRecord) == 68);
static_assert(offsetof(TFigureRecord, Flag) == 4);
static_assert(offsetof(TFigureRecord, AnimationFrame) == 6);
static_assert(offsetof(TFigureRecord, Selected) == 8);
static_assert(offsetof(TFigureRecord, Direction) == 10);
static_assert(offsetof(TFigureRecord, X) == 12);
static_assert(offsetof(TFigureRecord, PixelX) == 20);
static_assert(offsetof(TFigureRecord, TargetX) == 28);
static_assert(offsetof(TFigureRecord, HitPoints) == 36);
static_assert(offsetof(TFigureRecord, WanderCountdown) == 40);
static_assert(offsetof(TFigureRecord, WorkingFlag) == 45);
static_assert(offsetof(TFigureRecord, HeadingForBuildingFlag) == 47);
static_assert(offsetof(TFigureRecord, HeadingForFigureFlag) == 48);
static_assert(offsetof(TFigureRecord, TargetBuilding) == 52);
static_assert(offsetof(TFigureRecord, TargetFigure) == 56);
static_assert(offsetof(TFigureRecord, OrderX) == 60);

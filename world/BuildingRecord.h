#pragma once
// One building slot, 60 bytes, saved raw. Slot 0 is never used; owner 255 = free.
#include <cstddef>
#include <cstdint>

struct TBauSpritesInfoIndex {
  uint16_t X;                 // anchor tile column
  uint16_t Y;                 // anchor tile row
  uint16_t Owner;             // player 0..3; 255 = free
  uint16_t Type;              // building type 0..39
  uint16_t Words[12];         // animation state of the drawing; [2..4] cleared on removal
  uint32_t NameHandle;        // index into the program's name table (BuildingNames.h); 0 = none
  int32_t Condition;          // at most 999
  int32_t State;              // production intensity / level
  int32_t OutputRate;         // goods a work level yields per delivery; 1 or 2 at a new game
  uint8_t Efficiency;         // width of the efficiency gauge
  uint8_t ConstructionStage;  // 5..0 while building
  uint8_t Bytes50[2];
  int32_t ConstructionTimeLeft;
  uint16_t Counters[2];  // cleared when the program starts
};

static_assert(sizeof(TBauSpritesInfoIndex) == 60);
static_assert(offsetof(TBauSpritesInfoIndex, Owner) == 4);
static_assert(offsetof(TBauSpritesInfoIndex, Type) == 6);
static_assert(offsetof(TBauSpritesInfoIndex, NameHandle) == 32);
static_assert(offsetof(TBauSpritesInfoIndex, Condition) == 36);
static_assert(offsetof(TBauSpritesInfoIndex, State) == 40);
static_assert(offsetof(TBauSpritesInfoIndex, OutputRate) == 44);
static_assert(offsetof(TBauSpritesInfoIndex, Efficiency) == 48);
static_assert(offsetof(TBauSpritesInfoIndex, ConstructionStage) == 49);
static_assert(offsetof(TBauSpritesInfoIndex, ConstructionTimeLeft) == 52);
static_assert(offsetof(TBauSpritesInfoIndex, Counters) == 56);

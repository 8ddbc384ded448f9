#pragma once
// Services of the game shell, the sound unit and the world rules that the map
// view calls or reads but whose own units are not written yet. Each does nothing
// (or holds its start value) here; a unit that takes over a name removes it from
// this file.
#include <cstdint>
#include <string>

// ---- Shell: per-frame counters and ambient classes
struct TFrameCounters {
  int32_t WaterTilesA = 0;  // animated water 1780 drawn
  int32_t WaterTilesB = 0;  // tiles 1790 drawn
  int32_t MapObjects = 0;   // map objects of kind below 41 drawn
  int32_t MarkedObjects = 0;
  int32_t DefenceHits = 0;
};
extern TFrameCounters FrameCounters;
void ResetFrameCounters();
void CountAmbientSource(int32_t value);
void CountVisibleCellTerrain(int32_t x, int32_t y);

// ---- Shell: frame counters of the animated water, the pump count of a frame
extern int32_t WaterCounterA;
extern int32_t WaterCounterB;
extern int32_t FramePumpCount;  // 9 at start

// ---- Shell: the free sprite objects (fish, sharks, birds), records 1..count
#pragma pack(push, 1)
struct TSpriteObject {
  int32_t X, Y;  // map pixels
  int32_t TargetX, TargetY;
  uint8_t Active;
  uint8_t Byte17;
  uint16_t Kind;      // 0..2 fish, 3 shark, 4 bird
  int32_t Direction;  // source row of sharks and birds
  uint16_t TurnState;
  uint16_t Frame;
  uint16_t FrameCount;
  uint8_t Bytes30[2];
};
#pragma pack(pop)
static_assert(sizeof(TSpriteObject) == 32);
constexpr int32_t SpriteObjectSlots = 64;
extern TSpriteObject SpriteObjects[SpriteObjectSlots];
extern int32_t SpriteObjectCount;

// ---- Shell: weather fields, cannon shots, ghost at a figure, advisor video, cursor
void MoveSnow();
void DrawSnow(int32_t columns, int32_t rows);
void MoveRain();
void DrawRain(int32_t columns, int32_t rows);
void UpdateCannonShots(int32_t slot);
void DrawCannonExplosions(int32_t slot);
void IdleCannonSlot(int32_t slot);
bool AimCannonShot(int32_t shot, int32_t cannonSlot, int32_t targetX, int32_t targetY);
void DrawGhostAtSelectedFigure();
void DrawVideoFrame();
extern uint8_t ChatInputActive;
extern std::string ChatInput;
extern uint8_t AdvisorVideoOn;

// ---- Overview map: set while it renders through the map view
extern uint8_t OverviewRendering;

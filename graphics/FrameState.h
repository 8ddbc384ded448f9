#pragma once
// What a frame of the map view counts and reads besides the view state: the
// per-frame counters, the water animation counters, the free sprite objects
// (fish, sharks, birds), the chat line, the advisor video switch and the overview
// switch. The music state the CD lines show is the sound unit's (DSSTREAM.h).
#include <cstdint>
#include <string>

// Per-frame counters and ambient classes.
struct TFrameCounters {
  int32_t WaterTilesA = 0;  // animated water 1780 drawn
  int32_t WaterTilesB = 0;  // tiles 1790 drawn
  int32_t MapObjects = 0;   // map objects of kind below 41 drawn
  int32_t MarkedObjects = 0;
  int32_t DefenceHits = 0;
};
extern TFrameCounters FrameCounters;
void ResetFrameCounters();

// Frame counters of the animated water, the pump count of a frame.
extern int32_t WaterCounterA;
extern int32_t WaterCounterB;
extern int32_t FramePumpCount;  // 9 at start

// The free sprite objects (fish, sharks, birds), records 1..count.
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

// The chat line and the advisor video.
extern uint8_t ChatInputActive;
extern std::string ChatInput;
extern uint8_t AdvisorVideoOn;

// Set while the overview map renders through the map view.
extern uint8_t OverviewRendering;
// The frame counters count the map view's own frames, not the overview's.
inline bool CountingFrame() { return OverviewRendering == 0; }
// The object numbers' ink, RGB(16, 255, 16).
constexpr uint32_t ObjectNumberInk = 0x0010FF10;

// Set while the view must not scroll by the mouse at the screen's edge.
extern bool ScrollLocked;

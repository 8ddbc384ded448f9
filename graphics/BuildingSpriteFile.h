#pragma once
// BAUSPR.DAT: the building animations, the building drawing points and the anchors
// of the terrain sprites, read once at start-up. The file has no header; it is
// three raw blocks, little-endian:
//   block 1  40 records of 868 bytes, one per building type;
//   block 2  47 records of three 32-bit values (terrain-sprite anchors);
//   block 3  40 records of 256 bytes (building drawing points), then 3,584
//            reserved bytes.
// The byte offsets of both record kinds are below; the decoder here, the shell's
// start-up read and the writer in tools/ use the same constants.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/SpriteNames.h"
#include "platform/Exceptions.h"
#include "world/WorldTypes.h"

namespace bauspr {

constexpr int32_t FileSize = 49108;
constexpr int32_t Block1Records = BuildingTypeCount;
constexpr int32_t Block1RecordSize = 868;
constexpr int32_t Block2Records = 47;
constexpr int32_t Block2RecordSize = 12;
constexpr int32_t Block3Size = 13824;
constexpr int32_t Block1Offset = 0;
constexpr int32_t Block2Offset = Block1Offset + Block1Records * Block1RecordSize;  // 34,720
constexpr int32_t Block3Offset = Block2Offset + Block2Records * Block2RecordSize;  // 35,284
static_assert(Block3Offset + Block3Size == FileSize);

// Block 1 record.
constexpr int32_t PhaseCountAt = 0;   // u16: phases - 1, 65535 = none
constexpr int32_t FrameCountAt = 4;   // u16 per phase
constexpr int32_t PhaseXAt = 16;      // i32 per phase: offset from the picture's left
constexpr int32_t PhaseYAt = 40;      // i32 per phase: offset from the picture's top
constexpr int32_t FrameDelayAt = 64;  // u16 per phase: animation steps per frame
constexpr int32_t FrameListAt = 76;   // u16 x 64 per phase
constexpr int32_t FrameListStride = 128;
constexpr int32_t TransparentAt = 844;     // u8 per phase: > 0 = drawn with the colour key
constexpr int32_t AlwaysAnimatedAt = 850;  // u8 per phase: > 0 = shown with animations off
constexpr int32_t GroupAt = 864;           // u8: build-menu group 0..4, 255 = none
// The per-phase arrays follow each other without gaps (the writer relies on it).
static_assert(FrameCountAt + 6 * 2 == PhaseXAt && PhaseXAt + 6 * 4 == PhaseYAt);
static_assert(PhaseYAt + 6 * 4 == FrameDelayAt && FrameDelayAt + 6 * 2 == FrameListAt);
static_assert(FrameListAt + 6 * FrameListStride == TransparentAt && TransparentAt + 6 == AlwaysAnimatedAt);
static_assert(AlwaysAnimatedAt + 6 <= GroupAt && GroupAt < Block1RecordSize);

// Block 3 record (drawing points, relative to the picture's top-left).
constexpr int32_t DrawRecordSize = 256;
constexpr int32_t ShadowAt = 0;            // i16 dx, i16 dy; dx -9999 = no shadow
constexpr int32_t ScaffoldAt = 4;          // i16 x, i16 y; x -1 = no scaffold picture
constexpr int32_t FlagCountAt = 8;         // u16
constexpr int32_t FlagPointsAt = 10;       // 8 x (i16 x, i16 y)
constexpr int32_t FirePointsAt = 42;       // 4 x (i16 x, i16 y), fire states 1..4
constexpr int32_t ChimneysAt = 58;         // 3 x (i16 x, i16 y, u16 sprite 0/1); x -1 = none
constexpr int32_t BoxFlagAt = 76;          // u8
constexpr int32_t ScaffoldPictureAt = 77;  // u8: construction picture 0..3
static_assert(FlagCountAt + 2 == FlagPointsAt && FlagPointsAt + 8 * 4 == FirePointsAt);
static_assert(FirePointsAt + 4 * 4 == ChimneysAt && ChimneysAt + 3 * 6 == BoxFlagAt);
// After the 40 records: the deposit markers' frame per amount class (amount div
// 64) and animation step; 65535 = nothing drawn.
constexpr int32_t DepositFramesAt = Block1Records * DrawRecordSize;  // within block 3
constexpr int32_t DepositClasses = 4;
constexpr int32_t DepositSteps = 166;
static_assert(DepositFramesAt + DepositClasses * DepositSteps * 2 <= Block3Size);

}  // namespace bauspr

constexpr int32_t MaxBuildingPhases = 6;
constexpr int32_t PhaseFrameSlots = 64;
constexpr uint16_t NoPhases = 65535;
constexpr uint16_t FrameListEnd = 65535;
constexpr uint16_t FrameNone = 255;  // a frame slot that draws nothing
constexpr uint8_t NoBuildMenuGroup = 255;
constexpr int32_t BuildMenuGroups = 5;
constexpr int16_t NoShadow = -9999;
constexpr int16_t NoPoint = -1;
constexpr int32_t MaxFlagPoints = 8;
constexpr int32_t FirePointCount = 4;
constexpr int32_t ChimneyCount = 3;

struct TPoint16 {
  int16_t X = 0, Y = 0;
};

struct TBuildingPhase {
  uint16_t FrameCount = 0;
  int32_t X = 0, Y = 0;
  uint16_t Delay = 0;
  uint8_t Transparent = 0;
  uint8_t AlwaysAnimated = 0;
  std::array<uint16_t, PhaseFrameSlots> Frames{};  // FrameListEnd after the last
};

struct TChimney {
  int16_t X = NoPoint, Y = 0;
  uint16_t Sprite = 0;  // 0 xKamin1, 1 xKamin2
};

struct TBuildingSpriteRecord {
  uint16_t PhaseCountMinus1 = NoPhases;
  std::array<TBuildingPhase, MaxBuildingPhases> Phases{};
  uint8_t Group = NoBuildMenuGroup;
  TPoint16 Shadow{NoShadow, 0};
  TPoint16 Scaffold{NoPoint, 0};
  uint16_t FlagCount = 0;
  std::array<TPoint16, MaxFlagPoints> Flags{};
  std::array<TPoint16, FirePointCount> FirePoints{};
  std::array<TChimney, ChimneyCount> Chimneys{};
  uint8_t Box = 0;
  uint8_t ScaffoldPicture = 0;

  // Phases the record animates: 0 for NoPhases, else PhaseCountMinus1 + 1.
  int32_t PhaseCount() const { return PhaseCountMinus1 == NoPhases ? 0 : PhaseCountMinus1 + 1; }
};

struct TTerrainAnchor {
  int32_t Value0 = 0;  // not used by the game
  int32_t Dx = 0, Dy = 0;
};

constexpr uint16_t NoDepositMarker = 65535;
constexpr int32_t DepositMarkerFrames = 4;  // frames of the bodengold .. bodenstein sprites

struct TBuildingSpriteFile {
  std::array<TBuildingSpriteRecord, BuildingTypeCount> Types{};
  std::array<TTerrainAnchor, bauspr::Block2Records> Anchors{};
  std::array<std::array<uint16_t, bauspr::DepositSteps>, bauspr::DepositClasses> DepositFrames{};
};

// A file that is missing, short, long or holds values out of range.
class EBuildingSpriteFileError : public Exception {
  using Exception::Exception;
};

// Checks and decodes the file's bytes; `fileName` goes into the error message.
TBuildingSpriteFile ParseBuildingSpriteFile(std::span<const uint8_t> bytes, const std::string& fileName);

// The file's tables as read at start-up (ReadBuildingSpriteFile of the shell).
extern TBuildingSpriteFile BuildingSpriteData;

#pragma once
// The component stream of a picture collection (.dxg): "TPF0", the carrier class
// "TPictureCollectionComponent", its name, its properties "List.ColorTable" (1,024
// raw bytes) and "List" (a collection of items), and an empty list of children.
//
// Value type bytes: 0 end of list, 1 list, 2/3/4 signed 8/16/32-bit integer,
// 5 80-bit float, 6 short string, 7 identifier, 8 False, 9 True, 10 raw data
// (32-bit length, bytes), 11 set, 12 long string, 13 nil, 14 collection. The
// writer in tools/ uses the same codes.
//
// The stream is decoded into plain records here; the collection turns them into
// items and pictures.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Exceptions.h"

namespace dxstream {
enum TValueType : uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,
  vaNil = 13,
  vaCollection = 14,
};
constexpr char Signature[] = "TPF0";
constexpr char CarrierClass[] = "TPictureCollectionComponent";
constexpr int32_t ColorTableSize = 1024;
}  // namespace dxstream

// One item as the stream describes it; absent properties keep the item's defaults.
struct TPictureStreamItem {
  std::string Name;
  int32_t PatternWidth = 0, PatternHeight = 0;
  int32_t SkipWidth = 0, SkipHeight = 0;
  bool SystemMemory = false;
  bool Transparent = true;
  int32_t TransparentColor = 0;  // 0x00BBGGRR
  // "TBitmap": a complete BMP file. "TDIB": the bitmap without its 14-byte file
  // header (info header, masks, colour table, pixels). "" = no picture.
  std::string GraphicClass;
  std::vector<uint8_t> GraphicData;
};

struct TPictureStreamContents {
  std::array<uint8_t, dxstream::ColorTableSize> ColorTable{};
  std::vector<TPictureStreamItem> Items;
};

// The stream reader's error: the message names the file and what was wrong.
class EReadError : public Exception {
  using Exception::Exception;
};

// Decodes a whole .dxg stream; `fileName` goes into every error message.
TPictureStreamContents ReadPictureStream(std::span<const uint8_t> bytes, const std::string& fileName);

// The colour identifiers a stream may use for "TransparentColor"; false when the
// name is unknown.
bool ColorIdentToValue(const std::string& ident, int32_t& value);

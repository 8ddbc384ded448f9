#pragma once
// Writes picture-collection streams (.dxg) as the game reads them. Integers take
// their smallest form; properties at their default are left out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/dx/DXPictureStream.h"

struct TDxgItemOptions {
  std::optional<int32_t> Index;  // written before the item when set
  std::string ColorIdent;        // when set, TransparentColor is written as this identifier
  bool NameAsLongString = false;
};

// `options` may be shorter than contents.Items (missing entries: no options).
std::vector<uint8_t> WriteDxg(const TPictureStreamContents& contents, const std::vector<TDxgItemOptions>& options = {});

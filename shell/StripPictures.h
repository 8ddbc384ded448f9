#pragma once
// The pictures of the forms' pages from the graphics folder: backgrounds, and the
// strips their picture buttons show cells of.
#include <cstdint>
#include <memory>
#include <string>

#include "components/uiobj.h"
#include "graphics/dx/DIB.h"

// A picture below the graphics folder; throws std::runtime_error naming the file.
std::unique_ptr<TDIB> LoadGraphicsPicture(const std::string& name);
// A picture as a bitmap of its own (to copy from or draw a part of).
std::unique_ptr<TBitmap> LoadGraphicsBitmap(const std::string& name);

// Puts the picture into the strip as a grid of `columns` x `rows` cells (numbered
// row by row); throws std::runtime_error for a picture that cannot be read or
// does not divide into that grid.
void LoadStripPicture(TUiPicClip& strip, const std::string& name, int32_t columns, int32_t rows);

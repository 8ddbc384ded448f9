#pragma once
// Where the game's long names may be divided over two lines of a button or a
// title: between the parts of a compound ("Ton|gräber"), for a few long names
// between two syllables ("Kathe|drale"), never inside a syllable.
// A name not listed is divided only at a blank or at a hyphen of its own.
#include <cstddef>
#include <string_view>
#include <vector>

namespace tools {

// The byte offsets in `text` (UTF-8) where a listed compound of it may be divided:
// the second line starts there, the first gets a hyphen.
std::vector<size_t> WordSeams(std::string_view text);

}  // namespace tools

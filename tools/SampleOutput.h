#pragma once
// Where the sample data set's files go: Windows-style names below one folder,
// folders made as needed and matched without regard to case (so "ExtraSpr\" and
// "EXTRASPR\" land in one folder).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/SampleCanvas.h"

namespace tools {

class TSampleOutput {
 public:
  explicit TSampleOutput(std::string root) : root_(std::move(root)) {}
  // The words a picture holds are noted for SaveWordList.
  bool Save(const std::string& winPath, const TCanvas24& picture);
  // Writes PictureWordsFile below the root: the words of every picture saved.
  bool SaveWordList();
  bool SaveBytes(const std::string& winPath, const std::vector<uint8_t>& bytes);
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  int32_t Files() const { return files_; }

 private:
  std::string root_;
  std::string error_;
  int32_t files_ = 0;
  std::string words_;
};

// The words written into the sample pictures, for the screen test: one line each,
// fields apart by tabs: the picture's path below the root (Windows style), its width
// and height, the box of the word's ink (left, top, right, bottom) and the word; a
// line of a text divided over two lines has the whole text as a ninth field.
inline constexpr const char* PictureWordsFile = "picture-words.txt";

// Player colours of the sample pictures (owner 0..3).
uint32_t OwnerColor(int32_t owner);

}  // namespace tools

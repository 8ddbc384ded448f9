/*
 * Writes files below one root and gathers the words drawn in each picture as text lines, to go out
 * last as a file of their own. The first failed write is kept and blocks later ones, so callers
 * can check once at the end.
 */
#include "tools/SampleOutput.h"

#include <filesystem>
#include "platform/Paths.h"
#include "tools/FileBytes.h"

namespace tools {

bool TSampleOutput::SaveBytes(const std::string& winPath, const std::vector<uint8_t>& bytes) {
  if (!error_.empty()) return false;
  const std::string path = platform::ResolvePath(root_ + "/" + winPath);
  std::error_code ec;
  // Passing ec keeps a failure here from throwing.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!SaveFileBytes(path, bytes)) {
    error_ = path + ": cannot be written";
    return false;
  }
  ++files_;
  return true;
}

bool TSampleOutput::Save(const std::string& winPath, const TCanvas24& picture) {
  for (const TPictureWord& w : picture.Words())
    words_ += winPath + "\t" + std::to_string(picture.Width()) + "\t" + std::to_string(picture.Height()) + "\t" +
              std::to_string(w.Left) + "\t" + std::to_string(w.Top) + "\t" + std::to_string(w.Right) + "\t" +
              std::to_string(w.Bottom) + "\t" + w.Text + (w.Whole.empty() ? "" : "\t" + w.Whole) + "\n";
  return SaveBytes(winPath, picture.BmpBytes());
}

// Call after the last Save; this file counts in files_ too.
bool TSampleOutput::SaveWordList() { return SaveBytes(PictureWordsFile, {words_.begin(), words_.end()}); }

uint32_t OwnerColor(int32_t owner) {
  static const uint32_t colors[4] = {Rgb(40, 80, 230), Rgb(220, 40, 40), Rgb(40, 180, 60), Rgb(235, 200, 30)};
  // The mask wraps other numbers into the table: 5 gives entry 1, -1 entry 3.
  return colors[owner & 3];
}

}  // namespace tools

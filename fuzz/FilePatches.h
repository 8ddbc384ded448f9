#pragma once
// Inputs for the formats of one large size (scenario maps 0.6 MB, saved games
// 2.3 MB): an input is a list of changes to a sample file, not the whole file.
// The fuzzer then copies and mutates a few hundred bytes per input instead of
// megabytes (which took most of an input's time), and the file is put back from
// the sample only where the last input changed it. The reader still gets the
// whole file. An input of exactly the file's size is a whole file, taken as it is
// (a real map or saved game given on the command line).
//
// A change is [offset: 4 bytes][length: 2 bytes][the bytes], numbers little-endian;
// the offset wraps around the file's size, and a change running past the end of
// the file or of the input is cut there.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

class TFilePatches {
 public:
  explicit TFilePatches(std::vector<uint8_t> sample) : sample_(std::move(sample)), file_(sample_) {}

  const std::vector<uint8_t>& Sample() const { return sample_; }

  // The file the input stands for; valid until the next call.
  std::span<const uint8_t> Apply(std::span<const uint8_t> input) {
    touched_ = changed_;
    for (const auto& [at, n] : changed_) std::memcpy(file_.data() + at, sample_.data() + at, n);
    changed_.clear();
    if (input.size() == file_.size()) {
      // Not copied into the file, but given in its place: the next file differs throughout.
      changed_.emplace_back(0, file_.size());
      touched_ = changed_;
      return input;
    }
    constexpr size_t Head = 6;
    for (size_t i = 0; i + Head <= input.size();) {
      const size_t offset = (input[i] | input[i + 1] << 8 | input[i + 2] << 16 | size_t(input[i + 3]) << 24) % file_.size();
      size_t n = input[i + 4] | input[i + 5] << 8;
      i += Head;
      n = std::min({n, input.size() - i, file_.size() - offset});
      std::memcpy(file_.data() + offset, input.data() + i, n);
      changed_.emplace_back(offset, n);
      touched_.emplace_back(offset, n);
      i += n;
    }
    return file_;
  }

  // The [offset, length] ranges in which the last file given may differ from the
  // one before it (the whole file the first time): where a copy of the file on
  // disk must be written to follow.
  const std::vector<std::pair<size_t, size_t>>& Touched() const { return touched_; }

  // The input that turns the sample into `file` (of the same size): one change per
  // run of differing bytes, runs closer than a change's head joined.
  std::vector<uint8_t> ChangesTo(std::span<const uint8_t> file) const {
    std::vector<uint8_t> input;
    constexpr size_t Longest = 0xFFFF, Gap = 6;
    for (size_t i = 0; i < file.size(); ++i) {
      if (file[i] == sample_[i]) continue;
      size_t end = i + 1;
      for (size_t same = 0; end < file.size() && end - i < Longest && same < Gap; ++end)
        same = file[end] == sample_[end] ? same + 1 : 0;
      while (file[end - 1] == sample_[end - 1]) --end;
      const uint32_t offset = static_cast<uint32_t>(i);
      const uint16_t n = static_cast<uint16_t>(end - i);
      const uint8_t head[] = {uint8_t(offset), uint8_t(offset >> 8), uint8_t(offset >> 16), uint8_t(offset >> 24),
                              uint8_t(n), uint8_t(n >> 8)};
      input.insert(input.end(), std::begin(head), std::end(head));
      input.insert(input.end(), file.begin() + i, file.begin() + end);
      i = end - 1;
    }
    return input;
  }

 private:
  std::vector<uint8_t> sample_, file_;
  // Taken as all of the file at first, so that the first file given counts as new throughout.
  std::vector<std::pair<size_t, size_t>> changed_{{0, sample_.size()}};
  std::vector<std::pair<size_t, size_t>> touched_;
};

#pragma once
// What every fuzz target file in this folder defines, and the helpers they share.
//
// A target is one file, <name>.cpp, with
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
//   void WriteSeeds(TSeedWriter& seeds);  // the seed corpus, made by our own writers
// and one line in CMakeLists.txt. `fuzz_<name> --write-seeds DIR` writes the seeds
// and ends; scripts/fuzz does that before every run, so no corpus lives in git.
//
// An input must reach the same end whatever ran before it: a target puts back every
// global it touches before (or after) each input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TSeedWriter {
 public:
  explicit TSeedWriter(std::string folder) : folder_(std::move(folder)) {}
  // Writes one seed file; the name only tells seeds apart.
  void Add(const std::string& name, const std::vector<uint8_t>& bytes);
  int32_t Count() const { return count_; }

 private:
  std::string folder_;
  int32_t count_ = 0;
};

void WriteSeeds(TSeedWriter& seeds);

// A fresh empty folder for the run's files (below $TMPDIR), made once per process.
const std::string& FuzzScratchFolder();

// For formats of one fixed size: mutations change bytes of a window in place and
// keep the size, so that few inputs are refused for their length alone (a few still
// change it). Called from LLVMFuzzerCustomMutator; see ZAV_FUZZ_FIXED_SIZE.
size_t MutateFixedSize(uint8_t* data, size_t size, size_t maxSize, unsigned int seed, size_t fileSize);

// Also lets inputs grow to the file's size: libFuzzer cuts them at 1 MB unless told.
bool SetFixedSize(size_t fileSize);

#define ZAV_FUZZ_FIXED_SIZE(fileSize)                                                                        \
  extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) { \
    return MutateFixedSize(data, size, maxSize, seed, size_t(fileSize));                                     \
  }                                                                                                          \
  static const bool fixedSizeSet = SetFixedSize(size_t(fileSize));

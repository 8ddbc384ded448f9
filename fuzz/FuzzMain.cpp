// The part of every fuzz target that is not its own: seed writing on request, the
// scratch folder and the fixed-size mutator.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "tools/FileBytes.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

void TSeedWriter::Add(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = folder_ + "/" + name;
  if (!tools::SaveFileBytes(path, bytes)) {
    std::fprintf(stderr, "cannot write seed %s\n", path.c_str());
    std::exit(1);
  }
  ++count_;
}

const std::string& FuzzScratchFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zavfuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    // Gone with the process; a crash may leave it behind in $TMPDIR.
    static const struct TRemove {
      std::string path;
      ~TRemove() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
      }
    } remove{pattern};
    return pattern;
  }();
  return folder;
}

size_t MutateFixedSize(uint8_t* data, size_t size, size_t maxSize, unsigned int seed, size_t fileSize) {
  std::minstd_rand random(seed);
  if (size != fileSize || maxSize < fileSize || random() % 64 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  // Mostly small windows (single values), now and then a whole block.
  const size_t longest = random() % 8 == 0 ? 4096 : 16;
  const size_t length = 1 + random() % std::min(longest, size);
  const size_t at = random() % (size - length + 1);
  LLVMFuzzerMutate(data + at, length, length);
  return size;
}

namespace {
size_t fixedSize = 0;
}  // namespace

bool SetFixedSize(size_t fileSize) {
  fixedSize = fileSize;
  return true;
}

// AddressSanitizer clears the shadow of a large block (an input of a map or a saved
// game, 0.6 or 2.3 MB, is one) by mapping fresh pages over it; every such mapping
// stops all cores to flush their address caches, which took longer than the input
// itself. Clearing with memset costs a few microseconds. (ASAN_OPTIONS still rules.)
extern "C" const char* __asan_default_options() { return "clear_shadow_mmap_threshold=1073741824"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // A fixed-size format's inputs may be as long as its files, unless the run says otherwise.
  bool maxLenGiven = false;
  for (int i = 1; i < *argc; ++i) maxLenGiven = maxLenGiven || std::strncmp((*argv)[i], "-max_len=", 9) == 0;
  if (fixedSize > 0 && !maxLenGiven) {
    static std::vector<char*> args;
    static std::string maxLen;
    maxLen = "-max_len=" + std::to_string(fixedSize);
    args.assign(*argv, *argv + *argc);
    args.push_back(maxLen.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
  }
  for (int i = 1; i + 1 < *argc; ++i) {
    if (std::strcmp((*argv)[i], "--write-seeds") != 0) continue;
    const std::string folder = (*argv)[i + 1];
    std::filesystem::create_directories(folder);
    TSeedWriter seeds(folder);
    WriteSeeds(seeds);
    std::printf("%d seeds in %s\n", seeds.Count(), folder.c_str());
    std::exit(0);
  }
  return 0;
}

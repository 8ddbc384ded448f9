// The component library's block codec over 1 MB of a saved-game image (the world
// of a freshly loaded scenario map), cut into the 32,782-byte blocks of the
// compressed streams.
#include <benchmark/benchmark.h>

#include <vector>

#include "components/CompressedStream.h"
#include "components/LZRW.h"
#include "simulation/SavedGame.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"
#include "world/ScenarioMap.h"
#include "world/WorldData.h"

namespace {

// Measures the block codec in both directions on one shared image. CompressAll is the timed work
// of the first benchmark and mere preparation in the second, which unpacks its blocks. Both report
// throughput in uncompressed bytes, so their rates can be compared directly.
constexpr size_t kImageBytes = 1 << 20;

const std::vector<uint8_t>& GameImage() {
  // Built on the first call, which also overwrites GameState; later calls return the same bytes.
  static const std::vector<uint8_t> image = [] {
    GameState.LastPlayerIndex = 3;
    LoadScenarioMapBytes(EncodeScenarioMap(*GenerateSampleMap(0)), nullptr);
    std::vector<uint8_t> bytes = SaveGameImage();
    // Fixes the size at exactly 1 MB: a longer image is cut, a shorter one padded with zeros.
    bytes.resize(kImageBytes);
    return bytes;
  }();
  return image;
}

struct TBlocks {
  std::vector<std::vector<uint8_t>> blocks;
  size_t compressedBytes = 0;
};

TBlocks CompressAll(const std::vector<uint8_t>& image) {
  TBlocks out;
  for (size_t at = 0; at < image.size(); at += CompressedBlockInput) {
    // The last block takes what is left: with 32,782-byte blocks, 31 full ones cover 1,016,242
    // bytes and 32,334 remain.
    const size_t n = std::min<size_t>(CompressedBlockInput, image.size() - at);
    std::vector<uint8_t> block(LZRWBlockBound(n));
    // The buffer starts at the codec's bound for n bytes and shrinks to the length actually
    // written.
    block.resize(LZRWCompress(std::span(image.data() + at, n), block));
    // Must come before the move, which leaves the block without its bytes.
    out.compressedBytes += block.size();
    out.blocks.push_back(std::move(block));
  }
  return out;
}

}  // namespace

static void BM_LZRWCompress(benchmark::State& state) {
  const auto& image = GameImage();
  size_t compressed = 0;
  for (auto _ : state) {
    const TBlocks blocks = CompressAll(image);
    compressed = blocks.compressedBytes;
    benchmark::DoNotOptimize(compressed);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
  // Compressed size over original size: 0.5 means the image was halved.
  state.counters["ratio"] = double(compressed) / double(image.size());
}
BENCHMARK(BM_LZRWCompress)->Unit(benchmark::kMillisecond);

static void BM_LZRWDecompress(benchmark::State& state) {
  const auto& image = GameImage();
  const TBlocks blocks = CompressAll(image);
  // One buffer serves all blocks, each overwriting the last; only the produced lengths are summed.
  std::vector<uint8_t> out(LZRWMaxInput);
  for (auto _ : state) {
    size_t produced = 0;
    for (const auto& block : blocks.blocks) produced += LZRWDecompress(block, out);
    benchmark::DoNotOptimize(produced);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_LZRWDecompress)->Unit(benchmark::kMillisecond);

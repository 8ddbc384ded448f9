// LZRW blocks of the component library: any block either expands inside the room
// it is given or is refused, and whatever it expands to compresses back to a block
// that restores it.
#include <exception>
#include <vector>

#include "components/LZRW.h"
#include "fuzz/FuzzTarget.h"

namespace {

std::vector<uint8_t> Block(const std::vector<uint8_t>& input) {
  std::vector<uint8_t> block(LZRWBlockBound(input.size()));
  block.resize(LZRWCompress(input, block));
  return block;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  seeds.Add("empty", Block({}));
  seeds.Add("run", Block(std::vector<uint8_t>(100, 'x')));
  seeds.Add("abc", Block({'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c'}));
  std::vector<uint8_t> mixed;
  for (int i = 0; i < 3000; ++i) mixed.push_back(uint8_t(i % 7 == 0 ? i : "Kornlager"[i % 9]));
  seeds.Add("mixed", Block(mixed));
  seeds.Add("stored", Block({1, 2, 3, 4, 5, 6, 7, 8}));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> block(data, data + size);
  std::vector<uint8_t> out(LZRWMaxInput);
  try {
    out.resize(LZRWDecompress(block, out));
  } catch (const ELZRWError&) {
    return 0;  // refused: what the decoder must do with a damaged block
  }
  std::vector<uint8_t> back(out.size());
  back.resize(LZRWDecompress(Block(out), back));
  if (back != out) std::terminate();
  return 0;
}

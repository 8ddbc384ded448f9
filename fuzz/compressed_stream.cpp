// Compressed block sequences and sized records of the component library, as the
// list containers read them from their data.
#include <exception>
#include <vector>

#include "components/CompressedStream.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Each eleventh byte breaks the cycle of letters: byte 0 is 0, byte 1 is 'b', byte 11 is 77.
std::vector<uint8_t> Sequence(size_t n) {
  std::vector<uint8_t> input(n);
  for (size_t i = 0; i < n; ++i) input[i] = uint8_t(i % 11 == 0 ? i * 7 : 'a' + i % 5);
  TMemoryStream source(input), dest;
  CompressToStream(source, dest, source.Size());
  return dest.Bytes();
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  seeds.Add("empty", Sequence(0));
  seeds.Add("one-block", Sequence(500));
  seeds.Add("three-blocks", Sequence(70000));
  TMemoryStream plain;
  // The length counts UTF-8 bytes: ü takes two, so the six letters make 7 and no terminating zero
  // is written.
  WriteObject(
      plain, [](TStream& s) { s.Write("Gemüse", 7); }, false);
  seeds.Add("plain-record", plain.Bytes());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  // Each form gets a fresh stream and its own try, so a refusal as compressed data does not keep
  // the plain reading from running.
  for (bool compressed : {true, false}) {
    TMemoryStream source(bytes);
    try {
      ReadObject(
          source, [](TStream& image) { image.SetPosition(image.Size()); }, compressed);
    } catch (const std::exception&) {
      // refused
    }
  }
  return 0;
}

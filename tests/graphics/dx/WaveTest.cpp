// RIFF WAVE reading and writing: a table of small files as bytes, the sample
// stream's clamping, the writer's layout and the in-memory wave.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/dx/Wave.h"
#include "platform/ByteStream.h"
#include "tools/WaveWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The size counts the four bytes of "WAVE" as well as the chunks. No padding is added, so each
// case decides on its own pad bytes.
Bytes Riff(const Bytes& chunks) {
  platform::TByteWriter w;
  w.Bytes("RIFF", 4);
  w.U32(uint32_t(chunks.size() + 4));
  w.Bytes("WAVE", 4);
  w.Bytes(chunks.data(), chunks.size());
  return w.Take();
}

// Writes a chunk header with no body, so a case can claim a size its file does not hold. The array
// of 5 admits just four-letter ids with their terminator.
Bytes Raw(const char (&id)[5], uint32_t size) {
  platform::TByteWriter w;
  w.Bytes(id, 4);
  w.U32(size);
  return w.Take();
}

const Bytes Fmt = tools::WaveChunk("fmt ", tools::PcmFormatRecord(22050, 1, 8));
const Bytes Data5 = tools::WaveChunk("data", {1, 2, 3, 4, 5});

struct ReadCase {
  const char* name;
  Bytes file;
  // 0 means that the file opens although it has no format chunk. With -1 the fields after it are
  // not checked.
  int32_t formatBytes;  // -1: "Wave is invalid"
  int64_t dataSize;
  uint8_t firstSample;
};

}  // namespace

TEST(Wave, ReaderTable) {
  // A data size past the end is cut to what is there: 1000 claimed with two bytes left gives 2,
  // and so does 0xFFFFFFF0, which is -16 as a signed number. A fmt chunk past the end makes the
  // file invalid instead. An empty source opens with nothing in it, while four bytes of header do
  // not.
  const std::vector<ReadCase> cases = {
      {"plain", Riff(Cat({Fmt, Data5})), 16, 5, 1},
      {"odd chunk without pad", Riff(Cat({tools::WaveChunk("junk", {9, 9, 9}), Fmt, Data5})), 16, 5, 1},
      {"odd chunk with pad", Riff(Cat({tools::WaveChunk("junk", {9, 9, 9}), {0}, Fmt, Data5})), 16, 5, 1},
      {"unknown chunk between", Riff(Cat({Fmt, tools::WaveChunk("LIST", {1, 2}), Data5})), 16, 5, 1},
      {"chunk after data", Riff(Cat({Fmt, Data5, tools::WaveChunk("cue ", {7, 7, 7, 7})})), 16, 5, 1},
      {"no fmt", Riff(Data5), 0, 5, 1},
      {"no data", Riff(Fmt), 16, 0, 0},
      {"empty source", {}, 0, 0, 0},
      {"not RIFF", Cat({{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}}), -1, 0, 0},
      {"not WAVE", Cat({{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}}), -1, 0, 0},
      {"short header", Cat({{'R', 'I', 'F', 'F'}}), -1, 0, 0},
      {"data beyond the file", Riff(Cat({Fmt, Raw("data", 1000), {7, 8}})), 16, 2, 7},
      {"negative data size", Riff(Cat({Fmt, Raw("data", 0xFFFFFFF0u), {7, 8}})), 16, 2, 7},
      {"huge unknown chunk", Riff(Cat({Fmt, Data5, Raw("junk", 0x80000000u)})), 16, 5, 1},
      {"fmt beyond the file", Riff(Cat({Raw("fmt ", 0x7FFFFFFFu), {1, 0}})), -1, 0, 0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream source(c.file);
    TWaveStream wave(&source);
    if (c.formatBytes < 0) {
      try {
        wave.Open(false);
        ADD_FAILURE() << "opened";
      } catch (const EWaveStreamError& e) {
        EXPECT_STREQ(e.what(), "Wave is invalid");
      }
      continue;
    }
    wave.Open(false);
    EXPECT_EQ(wave.FormatBytes(), c.formatBytes);
    EXPECT_EQ(wave.DataSize(), c.dataSize);
    uint8_t first = 0;
    // Without data nothing is read, and first keeps the 0 the table expects.
    if (c.dataSize > 0) {
      ASSERT_EQ(wave.Read(&first, 1), 1);
    }
    EXPECT_EQ(first, c.firstSample);
  }
}

TEST(Wave, FailedOpenStaysOpen) {
  TMemoryStream source(Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'X', 'X', 'X', 'X'});
  TWaveStream wave(&source);
  EXPECT_THROW(wave.Open(false), EWaveStreamError);
  try {
    // The first failure leaves the stream marked as open, so the second call fails for another
    // reason and with another message.
    wave.Open(false);
    ADD_FAILURE();
  } catch (const EWaveStreamError& e) {
    EXPECT_STREQ(e.what(), "Stream has already been opened");
  }
  TMemoryStream target;
  TWaveStream unformatted(&target);
  // Opening for writing needs a format record first; refused for lack of one, the stream stays
  // closed, unlike after the failed read above.
  EXPECT_THROW(unformatted.Open(true), EWaveStreamError);
  EXPECT_FALSE(unformatted.IsOpen());
}

TEST(Wave, ReadAndSeekClamp) {
  Bytes samples(120);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i);
  TMemoryStream source(Riff(Cat({Fmt, tools::WaveChunk("data", samples)})));
  TWaveStream wave(&source);
  wave.Open(false);
  // The second argument is the origin: 0 counts from the start of the samples, 2 from their end.
  // From 90 only 30 of the 120 bytes remain, so the read of 100 returns 30.
  EXPECT_EQ(wave.Seek(90, 0), 90);
  uint8_t buffer[100];
  EXPECT_EQ(wave.Read(buffer, 100), 30);
  EXPECT_EQ(buffer[0], 90);
  EXPECT_EQ(wave.Position(), 120);
  EXPECT_EQ(wave.Seek(-10, 2), 110);
  // Positions are held within 0 to 120: 50 past the end stays at 120, and -5 from the start
  // becomes 0.
  EXPECT_EQ(wave.Seek(50, 2), 120);
  EXPECT_EQ(wave.Seek(-5, 0), 0);
  // Writing in read mode overwrites in place and never grows the chunk.
  wave.Seek(118, 0);
  const uint8_t put[4] = {200, 201, 202, 203};
  // Two bytes are left between 118 and 120, so just 200 and 201 fit.
  EXPECT_EQ(wave.Write(put, 4), 2);
}

TEST(Wave, WriterLayout) {
  TMemoryStream target;
  {
    // The block destroys the stream before the target's bytes are examined, with no explicit close
    // in between.
    TWaveStream wave(&target);
    // The record must be sized and filled before Open(true), which throws without a format.
    wave.ResizeFormat(16);
    const Bytes record = tools::PcmFormatRecord(22050, 1, 8);
    std::memcpy(wave.MutableFormatRecord(), record.data(), 16);
    wave.Open(true);
    const uint8_t samples[3] = {10, 20, 30};
    EXPECT_EQ(wave.Write(samples, 3), 3);
  }
  const Bytes& file = target.Bytes();
  // 12 bytes of RIFF header, 24 of fmt chunk, 8 of data header, 3 samples and 1 pad byte make 48.
  // The data size at offset 40 leaves out the pad, which is the 0 at offset 47.
  ASSERT_EQ(file.size(), 48u);
  platform::TByteReader r(file);
  r.Seek(4);
  EXPECT_EQ(r.U32(), 40u);  // the standard RIFF size: file length - 8
  r.Seek(40);
  EXPECT_EQ(r.U32(), 3u);
  EXPECT_EQ(file[44], 10);
  EXPECT_EQ(file[47], 0);
  // And it reads back.
  TMemoryStream back(file);
  TWave wave;
  wave.LoadFromStream(back);
  EXPECT_EQ(wave.SampleBytes(), 3);
  EXPECT_EQ(wave.Format().nSamplesPerSec, 22050u);
}

TEST(Wave, MemoryWaveRoundTripAndUnits) {
  const Bytes file = tools::WriteWave(tools::WaveFrom16(11025, 2, {1, -1, 300, -300, 32767, -32768}));
  TMemoryStream source(file);
  TWave wave;
  wave.LoadFromStream(source);
  // Six 16-bit values make 12 bytes, or three stereo frames.
  EXPECT_EQ(wave.SampleBytes(), 12);
  EXPECT_EQ(wave.Format().nChannels, 2);
  TWave copy;
  copy.Assign(&wave);
  TMemoryStream saved;
  copy.SaveToStream(saved);
  TMemoryStream again(saved.Bytes());
  TWave reread;
  reread.LoadFromStream(again);
  ASSERT_EQ(reread.SampleBytes(), 12);
  EXPECT_EQ(std::memcmp(reread.SampleData(), wave.SampleData(), 12), 0);

  TWave grown;
  grown.SetSampleBytes(8000);
  const uint8_t* block = grown.SampleData();
  // 8000 and 8096 bytes both fit a block of 8096, so the pointer must not change. One byte more
  // takes a block of 16192.
  grown.SetSampleBytes(8096);
  EXPECT_EQ(grown.SampleData(), block);
  EXPECT_EQ(grown.SampleBlockBytes(), 8096);
  grown.SetSampleBytes(8097);
  EXPECT_EQ(grown.SampleBlockBytes(), 16192);
  // A negative size counts as 0.
  grown.SetSampleBytes(-4);
  EXPECT_EQ(grown.SampleBytes(), 0);

  TMemoryStream nothing;
  TWave empty;
  // A wave without content writes nothing at all, not even a RIFF header.
  empty.SaveToStream(nothing);
  EXPECT_EQ(nothing.Size(), 0);
}

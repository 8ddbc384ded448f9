// The wave data object: the header check over a table of files, refusing a file
// that is not WAVE while keeping the old sound, and the form property's form.
#include <gtest/gtest.h>

#include "components/uiwave.h"
#include "platform/ByteStream.h"

namespace {

std::vector<uint8_t> Wave(uint16_t channels, bool listFirst, const char* form = "WAVE") {
  platform::TByteWriter w;
  w.Bytes("RIFF", 4);
  w.U32(listFirst ? 50 : 40);
  w.Bytes(form, 4);
  if (listFirst) {
    w.Bytes("LIST", 4);
    // The length leaves out the pad byte, so a reader must round 3 up to 4 to land on the next
    // chunk.
    w.U32(3);
    w.Bytes("abc", 3);
    w.U8(0);  // pad
  }
  w.Bytes("fmt ", 4);
  w.U32(16);
  w.U16(1);
  w.U16(channels);
  w.U32(11025);
  // Bytes per second are rate times two bytes per sample times channels: 44100 for stereo.
  w.U32(11025u * 2 * channels);
  w.U16(uint16_t(2 * channels));
  w.U16(16);
  w.Bytes("data", 4);
  w.U32(4);
  w.U32(0x01020304);
  return w.Take();
}

}  // namespace

TEST(UiWave, HeaderCheckTable) {
  // Kept in a variable because the truncated case needs both iterators from one vector. Its 26
  // bytes are the 12 of the file head, 8 of the chunk head and only 6 of the 16 format bytes.
  const std::vector<uint8_t> stereo = Wave(2, false);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool ok;
    // One and two channels have their own kind and other counts give 0. For refused files the
    // value is not compared.
    uint8_t channelKind;
  } cases[] = {
      {"mono", Wave(1, false), true, 1},
      {"stereo", stereo, true, 2},
      {"other chunk before fmt", Wave(2, true), true, 2},
      {"six channels", Wave(6, false), true, 0},
      {"not WAVE", Wave(1, false, "AVI "), false, 0},
      {"truncated header", std::vector<uint8_t>(stereo.begin(), stereo.begin() + 26), false, 0},
      {"empty", {}, false, 0},
  };
  for (const auto& c : cases) {
    TMemoryStream s(c.bytes);
    TUiWaveFacts facts;
    EXPECT_EQ(TUiWave::GetWaveData(&s, facts), c.ok) << c.name;
    // The check must return the stream to its start, on refusal as well, so that the sound can
    // still be read from there.
    EXPECT_EQ(s.Position(), 0) << c.name;
    if (c.ok) {
      EXPECT_EQ(facts.ChannelKind, c.channelKind) << c.name;
      EXPECT_EQ(facts.SampleRate, 11025u);
      EXPECT_EQ(facts.Pcm, 1);
    }
  }
}

TEST(UiWave, RefusedFileKeepsTheOldSoundAndEmptyClears) {
  TUiWave wave;
  TMemoryStream good(Wave(1, false));
  wave.LoadFromStream(good);
  // The 48 bytes are 8 + 4 for the file head, 8 + 16 for the format chunk and 8 + 4 for the data
  // chunk.
  EXPECT_EQ(wave.Size(), 48);
  TMemoryStream bad(Wave(1, false, "AVI "));
  try {
    wave.LoadFromStream(bad);
    ADD_FAILURE();
  } catch (const EInvalidWave& e) {
    EXPECT_STREQ(e.what(), "TUiWave: Datei Datenstrom kann nicht geöffnet werden");
  }
  EXPECT_EQ(wave.Size(), 48);
  // An empty stream fails the header check, yet loading it is no error: it clears the sound.
  TMemoryStream empty;
  wave.LoadFromStream(empty);
  EXPECT_TRUE(wave.Empty());
}

TEST(UiWave, FormPropertyRoundTrip) {
  TUiWave empty;
  TMemoryStream nothing;
  empty.WriteData(nothing);
  // An empty sound is written as a length of zero with nothing after it.
  EXPECT_EQ(nothing.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));

  TUiWave wave;
  TMemoryStream source(Wave(2, true));
  wave.LoadFromStream(source);
  TMemoryStream property;
  wave.WriteData(property);
  property.SetPosition(0);
  TUiWave back;
  back.ReadData(property);
  EXPECT_EQ(back.Data()->Bytes(), wave.Data()->Bytes());
  // A length beyond the stream is cut to what is there: still a valid sound.
  std::vector<uint8_t> claimed = property.Bytes();
  // The second byte of the little-endian length was 0 for so short a sound, so this adds 0x1000,
  // or 4096, to it.
  claimed[1] = 0x10;
  TMemoryStream longer(claimed);
  TUiWave cut;
  cut.ReadData(longer);
  EXPECT_EQ(cut.Size(), wave.Size());
  TUiWave copy;
  copy.Assign(&wave);
  EXPECT_EQ(copy.Size(), wave.Size());
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
}

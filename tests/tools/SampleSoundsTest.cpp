// The sounds of the sample data set: every file the game names is there and reads
// as RIFF WAVE, effects of different kinds differ, the music tracks have the
// lengths of the track table, and the advisor videos read frame by frame.
#include <gtest/gtest.h>

#include <set>

#include "fixtures/TempFolder.h"
#include "graphics/DSSTREAM.h"
#include "graphics/dx/Wave.h"
#include "platform/AviFile.h"
#include "tools/ZavDataSounds.h"

TEST(SampleSounds, EveryNamedFileIsAWave) {
  TTempFolder temp;
  std::string error;
  ASSERT_TRUE(WriteSampleSounds(temp.Path(), &error)) << error;
  auto read = [&](const std::string& path) {
    TWaveFileStream wave(temp.Path() + "\\" + path, TFileStream::fmOpenRead);
    wave.Open(false);
    EXPECT_EQ(wave.Format().wFormatTag, 1) << path;
    return wave.DataSize();
  };
  for (int32_t i = 0; i < SoundNameCount; ++i) EXPECT_GT(read(std::string("SOUND\\") + SoundName(i)), 1000);
  for (int32_t i = 1; i <= SpeechNameCount; ++i) EXPECT_GT(read("SPEECH\\" + SpeechName(i)), 1000);
  for (int32_t t = FirstMusicTrack; t <= LastMusicTrack; ++t) {
    char name[32];
    std::snprintf(name, sizeof name, "MUSIC\\TRACK%02d.wav", int(t));
    EXPECT_EQ(read(name), int64_t(TrackLengths[t - 2]) * 8000) << name;
  }
  for (int32_t n = 2; n <= 6; ++n) {
    platform::TAviFile avi;
    ASSERT_TRUE(avi.Open(temp.Path() + "\\VIDEO\\Video" + std::to_string(n) + ".avi")) << avi.Error();
    EXPECT_EQ(avi.Width(), 180);
    EXPECT_EQ(avi.Height(), 180);
    EXPECT_GE(avi.FrameCount(), 20);
    // The mouth moves: some frames differ.
    std::vector<uint32_t> first, later;
    avi.FrameRgb(0, first);
    avi.FrameRgb(2, later);
    EXPECT_NE(first, later);
  }
}

TEST(SampleSounds, EffectsAndSpeechAreDistinct) {
  std::set<std::vector<int16_t>> effects, speech;
  for (int32_t i = 0; i < SoundNameCount; ++i) effects.insert(SampleEffect(i));
  for (int32_t i = 1; i <= SpeechNameCount; ++i) speech.insert(SampleSpeech(i));
  // Only the regen/schnee-like pairs may come out alike; nearly all differ.
  EXPECT_GE(effects.size(), size_t(SoundNameCount - 2));
  EXPECT_EQ(speech.size(), size_t(SpeechNameCount));
  // A hammer is not a bird: the hammer's energy sits low, the forest's high.
  auto zeroCrossings = [](const std::vector<int16_t>& s) {
    int32_t n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return double(n) / double(s.size());
  };
  EXPECT_LT(zeroCrossings(SampleEffect(15)), zeroCrossings(SampleEffect(33)));  // thunder below coins
}

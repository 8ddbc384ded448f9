// Streamed sound on the null device with a hand-driven clock: what the ring holds,
// how the position follows the play cursor, looping, clamping, stopping from
// inside a refill, and the pacer that runs refills from the message pump.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "fixtures/FakeTimers.h"
#include "graphics/dx/DXSounds.h"
#include "platform/Messages.h"

using namespace platform;

namespace {

// A wave stream over samples in memory: mono 16-bit 22,050 Hz, each sample its
// frame number (so ring contents show where they came from).
class TTestWave : public TCustomWaveStream2 {
 public:
  explicit TTestWave(int32_t frames) {
    ResizeFormat(16);
    WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    std::memcpy(MutableFormatRecord(), &f, 16);
    for (int32_t i = 0; i < frames; ++i) samples.push_back(int16_t(i % 30000 + 1));
  }
  int64_t DataSize() const override { return int64_t(samples.size()) * 2; }
  std::function<void()> OnRead;
  std::vector<int16_t> samples;

 protected:
  int64_t ReadSamples(void* buffer, int64_t count) override {
    if (OnRead) OnRead();
    const int64_t n = std::min(count, DataSize() - position_);
    std::memcpy(buffer, reinterpret_cast<const uint8_t*>(samples.data()) + position_, size_t(n));
    return n;
  }
};

class AudioStream : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAudioClockForTest([this] { return now; });
    sound = std::make_unique<TDirectSound>(nullptr);
  }
  void TearDown() override {
    sound.reset();
    SetAudioClockForTest(nullptr);
  }
  int16_t RingSample(TAudioStream& s, int64_t byte) {
    void *p1, *p2;
    uint32_t n1, n2;
    EXPECT_TRUE(s.Buffer().Lock(uint32_t(byte), 2, p1, n1, p2, n2));
    int16_t v;
    std::memcpy(&v, p1, 2);
    s.Buffer().Unlock(p1, n1, p2, n2);
    return v;
  }
  void Advance(uint64_t ms) { now += ms * 1000; }

  uint64_t now = 5000000;
  std::unique_ptr<TDirectSound> sound;
};

}  // namespace

TEST_F(AudioStream, OneSecondInATwoSecondRing) {
  TTestWave wave(22050);
  TAudioStream stream(sound.get());
  stream.AutoUpdate = false;
  stream.SetWaveStream(&wave);
  EXPECT_EQ(stream.RingBytes(), 88200);
  stream.Play();
  EXPECT_EQ(RingSample(stream, 0), 1);
  EXPECT_EQ(RingSample(stream, 44098), 22050);
  EXPECT_EQ(RingSample(stream, 44100), 0);  // silence behind the last sample
  Advance(500);
  stream.Update();
  EXPECT_EQ(stream.Position(), 22050);
  Advance(600);
  stream.Update();
  EXPECT_EQ(stream.Position(), 44100);
  EXPECT_TRUE(stream.Playing());
  bool ended = false;
  stream.OnEnded = [&] { ended = true; };
  stream.Update();
  EXPECT_FALSE(stream.Playing());
  EXPECT_TRUE(ended);
}

TEST_F(AudioStream, ShortLoopFillsTheRingOverAndWraps) {
  TTestWave wave(11025);  // half a second
  TAudioStream stream(sound.get());
  stream.AutoUpdate = false;
  stream.SetWaveStream(&wave);
  stream.SetLooped(true);
  stream.Play();
  for (int copy = 0; copy < 4; ++copy) EXPECT_EQ(RingSample(stream, copy * 22050), 1) << copy;
  Advance(700);
  stream.Update();
  EXPECT_EQ(stream.Position(), (30870 % 22050));
  EXPECT_TRUE(stream.Playing());
}

TEST_F(AudioStream, PositionClampsToWholeBlocks) {
  TTestWave wave(100);
  TAudioStream stream(sound.get());
  EXPECT_THROW(stream.SetPosition(0), EAudioStreamError);
  stream.SetWaveStream(&wave);
  stream.SetPosition(1000000);
  EXPECT_EQ(stream.Position(), 198);
  stream.SetPosition(7);
  EXPECT_EQ(stream.Position(), 6);
  stream.SetPosition(-3);
  EXPECT_EQ(stream.Position(), 0);
}

TEST_F(AudioStream, StopInsideARefillEndsAfterIt) {
  TFakeTimers timers;
  TTestWave wave(22050 * 4);
  TAudioStream stream(sound.get());
  stream.SetWaveStream(&wave);
  stream.Play();
  ASSERT_EQ(timers.events.size(), 1u);
  EXPECT_EQ(timers.events.begin()->second.first, AudioStreamPaceMilliseconds);
  bool playingInside = false;
  wave.OnRead = [&] {
    stream.Stop();
    playingInside = stream.Playing() && stream.InUpdate();
  };
  Advance(100);
  timers.Fire(timers.events.begin()->first);
  timers.Fire(timers.events.begin()->first);  // one message waits at a time
  EXPECT_EQ(PendingMessageCount(), 1u);
  ProcessMessages();
  EXPECT_TRUE(playingInside);
  EXPECT_FALSE(stream.Playing());
  EXPECT_TRUE(timers.events.empty());  // no stream left to pace
}

TEST_F(AudioStream, DestroyingAPlayingStreamWaitsForNothing) {
  TFakeTimers timers;
  TTestWave wave(22050);
  {
    TAudioStream stream(sound.get());
    stream.SetWaveStream(&wave);
    stream.Play();
    EXPECT_EQ(timers.events.size(), 1u);
    timers.Fire(timers.events.begin()->first);
  }
  EXPECT_TRUE(timers.events.empty());
  ProcessMessages();  // the message of the destroyed stream finds nothing to do
}

TEST_F(AudioStream, ABadFileLeavesNoStream) {
  TAudioFileStream stream(sound.get());
  EXPECT_THROW(stream.SetFileName("/nonexistent/sound.dat"), std::exception);
  EXPECT_EQ(stream.FileName(), "");
  EXPECT_EQ(stream.WaveStream(), nullptr);
  EXPECT_THROW(stream.Play(), EAudioStreamError);
}

// The ring follows the format the mixer plays, never the header's byte rate: a
// header that claims four gigabytes a second gets the ring of its real rate, and a
// format the mixer cannot play is refused with a message that says what it is.
TEST_F(AudioStream, TheRingComesFromThePlayableFormatNotTheHeader) {
  struct TCase {
    WAVEFORMATEX Format;
    int32_t Milliseconds;
    int64_t Ring;  // -1: refused
  };
  const TCase cases[] = {
      {{WAVE_FORMAT_PCM, 1, 22050, 0xFFFFFFFFu, 2, 16, 0}, 2000, 88200},
      {{WAVE_FORMAT_PCM, 2, 22050, 0, 4, 16, 0}, 2000, 176400},
      {{WAVE_FORMAT_PCM, 1, 8000, 12345, 1, 8, 0}, 2000, 16000},
      {{WAVE_FORMAT_PCM, 2, 192000, 1, 4, 16, 0}, 2000000000, 7680000},  // the longest ring is ten seconds
      {{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0}, 0, -1},            // no ring: no wave stream
      {{3, 2, 44100, 352800, 8, 32, 0}, 2000, -1},                      // floating point
      {{WAVE_FORMAT_PCM, 1, 22050, 44100, 0, 16, 0}, 2000, -1},         // no block size
      {{WAVE_FORMAT_PCM, 8, 22050, 352800, 16, 16, 0}, 2000, -1},       // eight channels
  };
  for (const TCase& c : cases) {
    TTestWave wave(100);
    std::memcpy(wave.MutableFormatRecord(), &c.Format, 16);
    TAudioStream stream(sound.get());
    stream.BufferMilliseconds = c.Milliseconds;
    if (c.Ring >= 0) {
      stream.SetWaveStream(&wave);
      EXPECT_EQ(stream.RingBytes(), c.Ring) << c.Format.nSamplesPerSec;
      EXPECT_EQ(stream.Buffer().IBuffer()->Bytes(), uint32_t(c.Ring));
      stream.Play();
      EXPECT_TRUE(stream.Playing());
    } else if (c.Milliseconds < 1) {
      stream.SetWaveStream(&wave);
      EXPECT_EQ(stream.WaveStream(), nullptr);
      EXPECT_EQ(stream.RingBytes(), 0);
    } else {
      try {
        stream.SetWaveStream(&wave);
        ADD_FAILURE() << "taken: format " << c.Format.wFormatTag;
      } catch (const EDirectSoundBufferError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("Sound Buffer cannot be made: Format " + std::to_string(c.Format.wFormatTag)),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("nur PCM"), std::string::npos) << text;
      }
      EXPECT_EQ(stream.WaveStream(), nullptr);
    }
  }
}

// DirectSound in software on the null device, clocked by hand: what two buffers
// at set volume and pan mix to, play cursors that move with the clock, locks that
// wrap, and the lost-buffer result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/DSound.h"

using namespace platform;

namespace {

class AudioMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAudioClockForTest([this] { return now; });
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
    ASSERT_NE(ds->Mixer().NullDevice(), nullptr);  // tests run with the dummy driver
    ds->Mixer().NullDevice()->Recording = true;
  }
  void TearDown() override {
    for (IDirectSoundBuffer* b : buffers) b->Release();
    ds->Release();
    SetAudioClockForTest(nullptr);
  }
  // A mono 16-bit buffer of `frames` frames, all `value`.
  IDirectSoundBuffer* Constant(int16_t value, uint32_t frames) {
    WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    DSBUFFERDESC desc{20, DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN, frames * 2, 0, &f};
    IDirectSoundBuffer* b = nullptr;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
    void *p1, *p2;
    uint32_t n1, n2;
    EXPECT_EQ(b->Lock(0, frames * 2, &p1, &n1, &p2, &n2, 0), DS_OK);
    for (uint32_t i = 0; i < n1 / 2; ++i) static_cast<int16_t*>(p1)[i] = value;
    b->Unlock(p1, n1, p2, n2);
    buffers.push_back(b);
    return b;
  }
  const std::vector<int16_t>& Recorded() { return ds->Mixer().NullDevice()->Recorded; }

  uint64_t now = 1000000;
  IDirectSound* ds = nullptr;
  std::vector<IDirectSoundBuffer*> buffers;
};

}  // namespace

TEST_F(AudioMixer, TwoBuffersAtVolumeAndPan) {
  IDirectSoundBuffer* a = Constant(10000, 4410);
  IDirectSoundBuffer* b = Constant(4000, 4410);
  EXPECT_EQ(a->SetPan(DSBPAN_LEFT), DS_OK);
  EXPECT_EQ(b->SetVolume(-600), DS_OK);  // 6 dB down: about half
  EXPECT_EQ(b->SetVolume(-20000), DSERR_INVALIDPARAM);
  a->Play(0, 0, DSBPLAY_LOOPING);
  b->Play(0, 0, DSBPLAY_LOOPING);
  now += 10000;  // 10 ms: 220 frames
  uint32_t play = 0, write = 0;
  ASSERT_EQ(a->GetCurrentPosition(&play, &write), DS_OK);
  ASSERT_EQ(Recorded().size(), 2u * 220);
  EXPECT_EQ(play, 220u * 2);
  const double half = 4000 * std::pow(10.0, -600 / 2000.0);
  EXPECT_NEAR(Recorded()[0], 10000 + half, 2);
  EXPECT_NEAR(Recorded()[1], half, 2);
  EXPECT_NEAR(Recorded()[2 * 219], 10000 + half, 2);
}

TEST_F(AudioMixer, CursorsFollowTheClockAndOneShotsEnd) {
  IDirectSoundBuffer* shot = Constant(1000, 1000);
  shot->Play(0, 0, 0);
  uint32_t status = 0;
  shot->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  now += 20000;  // 441 frames
  uint32_t play = 0;
  shot->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 441u * 2);
  now += 100000;
  shot->GetStatus(&status);
  EXPECT_EQ(status, 0u);
  // The output went on with silence after the end.
  EXPECT_EQ(Recorded().size(), 2u * (441 + 2205));
  EXPECT_EQ(Recorded()[2 * 999], 1000);
  EXPECT_EQ(Recorded()[2 * 1000], 0);
}

// A device nobody hears gets no mix, but the buffers play on exactly as heard
// ones: the same cursors at every moment, the same ends, the same loops, at any
// frequency.
TEST_F(AudioMixer, UnheardBuffersMoveOnAsHeardOnes) {
  const auto play = [&](bool heard) {
    // Both runs begin on the same phase of the output's frames (441 in 20 ms).
    now += 1000000 - now % 1000000;
    ds->Mixer().NullDevice()->Recording = heard;
    ds->Mixer().NullDevice()->Recorded.clear();
    IDirectSoundBuffer* shot = Constant(1000, 1000);
    IDirectSoundBuffer* loop = Constant(2000, 777);
    IDirectSoundBuffer* fast = Constant(3000, 5000);
    EXPECT_EQ(fast->SetFrequency(37000), DS_OK);
    shot->Play(0, 0, 0);
    loop->Play(0, 0, DSBPLAY_LOOPING);
    fast->Play(0, 0, 0);
    std::vector<uint32_t> seen;
    for (const uint64_t step : {1000u, 9000u, 33333u, 20000u, 250000u, 7u, 100000u}) {
      now += step;
      for (IDirectSoundBuffer* b : {shot, loop, fast}) {
        uint32_t cursor = 0, status = 0;
        b->GetCurrentPosition(&cursor, nullptr);
        b->GetStatus(&status);
        seen.push_back(cursor);
        seen.push_back(status);
      }
    }
    return seen;
  };
  const std::vector<uint32_t> heard = play(true);
  EXPECT_FALSE(Recorded().empty());
  const std::vector<uint32_t> unheard = play(false);
  EXPECT_TRUE(Recorded().empty());
  EXPECT_EQ(unheard, heard);
  EXPECT_NE(std::count(heard.begin(), heard.end(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING), 0);
}

TEST_F(AudioMixer, LocksWrapAndLostBuffersReport) {
  IDirectSoundBuffer* b = Constant(0, 100);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(b->Lock(196, 8, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 4u);
  EXPECT_EQ(n2, 4u);
  EXPECT_NE(p2, nullptr);
  EXPECT_EQ(b->Lock(200, 8, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->Lock(0, 201, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  b->LoseForTest();
  EXPECT_EQ(b->Play(0, 0, 0), DSERR_BUFFERLOST);
  EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
}

TEST_F(AudioMixer, RefusesFormatsItCannotPlay) {
  const WAVEFORMATEX bad[] = {
      {WAVE_FORMAT_PCM, 2, 22050, 88200, 0, 16, 0},                                   // block alignment 0
      {WAVE_FORMAT_PCM, 3, 22050, 132300, 6, 16, 0}, {2, 1, 22050, 44100, 2, 16, 0},  // not PCM
      {WAVE_FORMAT_PCM, 1, 22050, 0, 2, 12, 0},      {WAVE_FORMAT_PCM, 1, 0, 0, 2, 16, 0},
  };
  for (const WAVEFORMATEX& f : bad) {
    DSBUFFERDESC desc{20, 0, 1000, 0, &f};
    IDirectSoundBuffer* b = nullptr;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &b, nullptr), DSERR_BADFORMAT);
    EXPECT_EQ(b, nullptr);
  }
}

// A second DirectSound object (the music player's) plays into the same mixer and
// device: its sound and the first object's are heard together, in one recording.
TEST_F(AudioMixer, EveryDirectSoundObjectPlaysIntoTheOneDevice) {
  IDirectSound* other = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &other, nullptr), DS_OK);
  EXPECT_EQ(&other->Mixer(), &ds->Mixer());
  WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  DSBUFFERDESC desc{20, DSBCAPS_CTRLVOLUME, 2 * 441, 0, &f};
  IDirectSoundBuffer* music = nullptr;
  ASSERT_EQ(other->CreateSoundBuffer(&desc, &music, nullptr), DS_OK);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(music->Lock(0, 2 * 441, &p1, &n1, &p2, &n2, 0), DS_OK);
  for (uint32_t i = 0; i < n1 / 2; ++i) static_cast<int16_t*>(p1)[i] = 3000;
  music->Unlock(p1, n1, p2, n2);
  Constant(1000, 441)->Play(0, 0, DSBPLAY_LOOPING);
  music->Play(0, 0, DSBPLAY_LOOPING);
  now += 10000;
  uint32_t status = 0;
  music->GetStatus(&status);
  ASSERT_EQ(Recorded().size(), 2u * 220);
  EXPECT_EQ(Recorded()[0], 4000);
  EXPECT_EQ(Recorded()[2 * 219 + 1], 4000);
  music->Release();
  other->Release();
}

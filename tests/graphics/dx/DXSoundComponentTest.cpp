// The sound component: event order, the form it needs, options that act at once
// or at the next initialisation, the cooperative level after a window re-creation,
// and a lost buffer restoring the component.
#include <gtest/gtest.h>

#include "graphics/dx/DXSoundComponent.h"
#include "platform/Libraries.h"

using namespace platform;

namespace {

// SetUp puts this back to 0 for each test; it is global because a plain function, not a method,
// does the counting.
int creations = 0;
HRESULT CountingCreate(const GUID* guid, IDirectSound** out, void* outer) {
  ++creations;
  return DirectSoundCreate(guid, out, outer);
}
// Clears out before failing, so the caller gets a null pointer along with the error code.
HRESULT FailingCreate(const GUID*, IDirectSound** out, void*) {
  *out = nullptr;
  return DSERR_NODRIVER;
}

class DXSoundComponent : public ::testing::Test {
 protected:
  // A later registration of DSound.dll takes the place of the earlier one, so a test can swap the
  // function after SetUp, provided it does so before Initialize.
  void Use(void* create) { RegisterLibrary("DSound.dll", {{"DirectSoundCreate", reinterpret_cast<FARPROC>(create)}}); }
  void SetUp() override {
    creations = 0;
    Use(reinterpret_cast<void*>(&CountingCreate));
    sound.OnInitializing = [this](TCustomDXSound*) { log.push_back("initializing"); };
    sound.OnInitialize = [this](TCustomDXSound*) { log.push_back("initialize"); };
    sound.OnRestore = [this](TCustomDXSound*) { log.push_back("restore"); };
    sound.OnFinalize = [this](TCustomDXSound*) { log.push_back("finalize"); };
  }
  // The registration outlives the fixture, so the plain function goes back for the tests that
  // follow.
  void TearDown() override { Use(reinterpret_cast<void*>(&DirectSoundCreate)); }

  // The component goes first: finalising it still writes to the log and unhooks the form.
  WndProcHost form;
  std::vector<std::string> log;
  // C++ destroys members in reverse order of declaration, so this must stay below form and log.
  TDXSound sound;
};

}  // namespace

TEST_F(DXSoundComponent, InitialiseAndFinaliseInOrder) {
  // With no form the exception must come before any event or creation: creations stays 0, and the
  // log checked at the end holds a single "initializing", from the second attempt.
  try {
    sound.Initialize();
    ADD_FAILURE();
  } catch (const EDXSoundError& e) {
    EXPECT_STREQ(e.what(), "Form not found");
  }
  EXPECT_EQ(creations, 0);
  sound.SetOwnerForm(&form);
  sound.Initialize();
  EXPECT_EQ(creations, 1);
  EXPECT_TRUE(sound.Initialized());
  ASSERT_NE(sound.Primary(), nullptr);
  EXPECT_TRUE(sound.Primary()->HasBuffer());
  sound.Finalize();
  EXPECT_EQ(log, (std::vector<std::string>{"initializing", "initialize", "restore", "finalize"}));
  EXPECT_EQ(sound.DirectSound(), nullptr);
}

TEST_F(DXSoundComponent, CreationFailureLeavesItFinalised) {
  Use(reinterpret_cast<void*>(&FailingCreate));
  sound.SetOwnerForm(&form);
  try {
    sound.Initialize();
    ADD_FAILURE();
  } catch (const EDirectSoundError& e) {
    EXPECT_STREQ(e.what(), "DirectSound cannot be initialized");
  }
  EXPECT_FALSE(sound.Initialized());
  // OnInitializing fires before the creation is tried, so a failed attempt logs it and nothing
  // else.
  EXPECT_EQ(log, (std::vector<std::string>{"initializing"}));
  sound.AutoInitialize = true;
  sound.Loaded();  // the same failure, ignored
  EXPECT_FALSE(sound.Initialized());
}

TEST_F(DXSoundComponent, OptionsActNowOrAtTheNextInitialisation) {
  sound.SetOwnerForm(&form);
  sound.SetOptions({soGlobalFocus});
  sound.Initialize();
  EXPECT_TRUE(sound.DirectSound()->GlobalFocus);
  EXPECT_EQ(sound.DirectSound()->ISound()->CooperativeLevel(), DSSCL_NORMAL);
  // The new set replaces the old one whole. The focus flags reach the live object at once, while
  // soExclusive waits for the next Initialize.
  sound.SetOptions({soStickyFocus, soExclusive});
  EXPECT_FALSE(sound.DirectSound()->GlobalFocus);
  EXPECT_TRUE(sound.DirectSound()->StickyFocus);
  EXPECT_FALSE(sound.NowOptions().Has(soExclusive));
  EXPECT_EQ(sound.DirectSound()->ISound()->CooperativeLevel(), DSSCL_NORMAL);
  sound.Finalize();
  sound.Initialize();
  EXPECT_EQ(sound.DirectSound()->ISound()->CooperativeLevel(), DSSCL_EXCLUSIVE);
  // A re-created window gets the level again.
  const int32_t calls = sound.DirectSound()->ISound()->CooperativeLevelCalls();
  form.Perform(WM_CREATE, 0, 0);
  EXPECT_EQ(sound.DirectSound()->ISound()->CooperativeLevelCalls(), calls + 1);
}

TEST_F(DXSoundComponent, ALostBufferRestoresTheComponent) {
  sound.SetOwnerForm(&form);
  sound.Initialize();
  TDirectSoundBuffer buffer(sound.DirectSound());
  // One channel of 16 bits makes 2 bytes a frame and 22050 * 2 = 44100 bytes a second; the 100
  // bytes below hold 50 frames.
  WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  buffer.CreateStaticBuffer(f, 100);
  // Drops the events of Initialize, which include a "restore" of their own.
  log.clear();
  buffer.IBuffer()->LoseForTest();
  // Play still reports the loss, although the restore event has run by the time it returns.
  EXPECT_FALSE(buffer.Play(false));
  EXPECT_EQ(buffer.ResultCode(), DSERR_BUFFERLOST);
  EXPECT_EQ(log, (std::vector<std::string>{"restore"}));
  EXPECT_FALSE(sound.DirectSound()->RestoringBuffers());
  // A duplicate shares the samples.
  TDirectSoundBuffer copy(sound.DirectSound());
  copy.Assign(&buffer);
  EXPECT_TRUE(copy.HasBuffer());
  EXPECT_EQ(copy.IBuffer()->Bytes(), 100u);
}

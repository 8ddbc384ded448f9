/*
 * Turns sound ids into file paths and plays them on one shared channel set, built from the flag
 * and arrays defined here. SetupStarterSound comes first; the music and click calls return early
 * while StarterSoundOn is false. Music is loaded by PrepareMusic and set going by
 * StartMusicChannel, while PlayClick loads and starts in one step on a rotating channel that
 * WaitForClick then watches.
 */
#include "starter/StarterSound.h"

#include <algorithm>

#include "graphics/SoundChannelSet.h"
#include "shell/Settings.h"
#include "shell/Support.h"
#include "starter/StarterSettings.h"
#include "world/DataPaths.h"

namespace starter {

bool StarterSoundOn = false;
std::array<TAudioFileStream*, StarterChannelCount> StarterStreams{};
std::array<int32_t, StarterChannelCount> StarterChannelLevels{};
std::array<bool, StarterChannelCount> StarterChannelActive{};
int32_t ClickChannel = FirstClickChannel;
void (*StarterSoundDelay)(uint32_t ms) = nullptr;

namespace {

const char* const MusicFiles[] = {"startmen.dat", "ZAV.DAT"};
const char* const ClickFiles[] = {"startbtn.dat", "startext.dat", "startbtn3.dat", "startbtn4.dat"};

void Delay(uint32_t ms) {
  if (StarterSoundDelay)
    StarterSoundDelay(ms);
  else
    DelayMs(ms);
}

// An out-of-range channel lands on 0 or 1, so music cannot take a click channel: 4 becomes 1.
int32_t MusicChannel(int32_t channel) { return std::clamp(channel, 0, MenuMusicChannel); }

}  // namespace

TSoundChannelSet& StarterChannels() {
  static TSoundChannelSet set(StarterSoundOn, StarterStreams, StarterChannelLevels, StarterChannelActive);
  return set;
}

// The bits above the low twelve choose table and folder: 0x4001 is entry 1 of the music table
// under the program path, while 0x4002 is past its two entries and gives an empty string.
std::string StarterSoundFile(uint32_t id) {
  const size_t index = id & 0xFFF;
  const bool music = (id & MusicSoundId) != 0;
  const size_t count = music ? std::size(MusicFiles) : std::size(ClickFiles);
  if (index >= count) return "";
  const std::string name = music ? MusicFiles[index] : ClickFiles[index];
  if (id & DiscSoundId) return SourceDrive + "\\DATA\\" + (music ? "MUSIC\\" : "SOUND\\") + name;
  return ProgramPath() + (music ? "MUSIC\\" : "SOUND\\") + name;
}

bool SetupStarterSound(TDXSound* component) {
  // From 2 the first PlayClick steps to 1, falls below the range and wraps to 5.
  ClickChannel = FirstClickChannel;
  return StarterChannels().Setup(component) == 0;
}

void ShutdownStarterSound() { StarterChannels().Shutdown(); }

void ApplyStarterVolumes(int32_t musicLevel, int32_t soundLevel) {
  for (int32_t c = 0; c < StarterChannelCount; ++c)
    SetChannelVolume(StarterAttenuation(c < FirstClickChannel ? musicLevel : soundLevel), c);
}

void OpenChannel(const std::string& file, int32_t channel) {
  if (StarterChannels().Load(file, channel)) StarterChannels().Start(channel);
}

void SetChannelVolume(int32_t level, int32_t channel) {
  StarterChannels().SetVolume(level, std::clamp(channel, 0, StarterChannelCount - 1));
}

void FadeOutChannel(int32_t ms, int32_t channel) {
  // A negative ms would turn into a huge unsigned wait, so it counts as 0.
  StarterChannels().FadeOut(channel, [ms] { Delay(uint32_t(std::max(ms, 0))); });
}

// OpenChannel has already started the stream when it returns, so the closing Stop is what holds
// the track back until StartMusicChannel.
void PrepareMusic(uint32_t id, int32_t channel, bool loop) {
  if (!StarterSoundOn) return;
  channel = MusicChannel(channel);
  StarterChannels().SetInUse(channel, false);
  OpenChannel(StarterSoundFile(id), channel);
  SetChannelVolume(StarterChannels().Level(channel), channel);
  StarterChannels().SetLooped(loop, channel);
  StarterChannels().Stop(channel);
}

void StartMusicChannel(int32_t channel) {
  if (!StarterSoundOn) return;
  channel = MusicChannel(channel);
  StarterChannels().SetInUse(channel, true);
  // The stored level reaches the stream only on an active channel: without this the
  // music would play at full volume whatever the setting.
  SetChannelVolume(StarterChannels().Level(channel), channel);
  StarterChannels().Start(channel);
  Delay(1);
}

void StopMusicChannel(int32_t channel) {
  if (!StarterSoundOn) return;
  channel = MusicChannel(channel);
  StarterChannels().SetInUse(channel, false);
  StarterChannels().StopAndRewind(channel);
}

bool PlayClick(uint32_t id, bool loop) {
  if (!StarterSoundOn) return false;
  if (--ClickChannel < FirstClickChannel) ClickChannel = StarterChannelCount - 1;
  // The turn has already moved on, so a dropped click still uses it up and the next call tries the
  // following channel.
  if (!StarterChannels().Idle(ClickChannel)) return false;
  // No wait after the start: the click plays inside a button's handler, and a wait
  // that handled messages would run the player's next press or release in the
  // middle of it (a release taken before the press had marked its button held).
  StarterChannels().Play(StarterSoundFile(id), ClickChannel, loop);
  return true;
}

void WaitForClick() {
  if (!StarterSoundOn) return;
  // Adds up the 5 ms asked for, not time measured: 600 rounds reach the limit of 3000.
  for (uint32_t waited = 0; !StarterChannels().Idle(ClickChannel) && waited < WaitForClickLimitMs; waited += 5)
    Delay(5);
}

void ResetIdleChannel(int32_t channel) {
  if (channel >= FirstClickChannel && channel < StarterChannelCount) StarterChannels().Release(channel);
}

}  // namespace starter

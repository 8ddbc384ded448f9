#pragma once
// The starter's sound: six streamed channels, 0 and 1 for music, 2 to 5 taking
// turns for the clicks of its buttons. Sound ids: the low 12 bits index the click
// table, or with MusicSoundId the music table; with DiscSoundId the file lies on the
// data disc. When sound cannot be set up every operation does nothing.
#include <array>
#include <cstdint>
#include <string>

class TDXSound;
class TAudioFileStream;
class TSoundChannelSet;

namespace starter {

inline constexpr int32_t StarterChannelCount = 6;
inline constexpr int32_t FirstClickChannel = 2;
inline constexpr uint32_t MusicSoundId = 0x4000;
inline constexpr uint32_t DiscSoundId = 0x8000;
// The menu music: the first music file, from the data disc, on channel 1.
inline constexpr uint32_t MenuMusicId = MusicSoundId | DiscSoundId;
inline constexpr int32_t MenuMusicChannel = 1;
// Longest wait for a click to play out; a stalled device must not hold the starter.
inline constexpr uint32_t WaitForClickLimitMs = 3000;

extern bool StarterSoundOn;
extern std::array<TAudioFileStream*, StarterChannelCount> StarterStreams;
extern std::array<int32_t, StarterChannelCount> StarterChannelLevels;  // 0 = full .. 100 = silent
extern std::array<bool, StarterChannelCount> StarterChannelActive;
extern int32_t ClickChannel;  // the channel of the last click, 2..5
TSoundChannelSet& StarterChannels();

// What the waits of the sound unit do; unbound: DelayMs.
extern void (*StarterSoundDelay)(uint32_t ms);

// "<program>\SOUND\startbtn.dat", "Z:\DATA\MUSIC\startmen.dat" ...; "" outside the tables.
std::string StarterSoundFile(uint32_t id);

// The sound component and the six streams; false when sound is off for the run.
bool SetupStarterSound(TDXSound* component);
void ShutdownStarterSound();
// The settings' levels: music on channels 0 and 1, the clicks on 2 to 5.
void ApplyStarterVolumes(int32_t musicLevel, int32_t soundLevel);

// Opens the file and starts it. A file that cannot be read is silence on that
// channel: the starter goes on without it.
void OpenChannel(const std::string& file, int32_t channel);
// Level clamped to 0..100, the channel to 0..5.
void SetChannelVolume(int32_t level, int32_t channel);
// One level step each `ms` until silent.
void FadeOutChannel(int32_t ms, int32_t channel);
// Music channels (clamped to 0..1).
void PrepareMusic(uint32_t id, int32_t channel, bool loop);
void StartMusicChannel(int32_t channel);
void StopMusicChannel(int32_t channel);
// The next click channel (5, 4, 3, 2, 5 ...) plays the sound when it is idle; a
// click whose channel still plays is dropped. True when it started. It returns at
// once and handles no message.
bool PlayClick(uint32_t id, bool loop);
// Waits (pumping) until the last click has played, at most WaitForClickLimitMs.
void WaitForClick();
// A click channel that is active and has played out goes back to rest.
void ResetIdleChannel(int32_t channel);

}  // namespace starter

#pragma once
// The game's sound layer: four streamed channels on the main window's sound
// component, sound ids turned into sound and speech files, effects, clicks,
// ambient sounds and spoken messages, the volume settings, and the music, played
// through the main window's media player.
//
// Channel 0 speaks the advisor's messages, channel 1 takes clicks, jingles and
// ambient sounds, channels 2 and 3 take turns for all other effects.
#include <cstdint>
#include <string>

class TDXSound;
class TMediaPlayer;
class TAudioFileStream;

constexpr int32_t SoundChannelCount = 4;

// What the sound layer needs of the shell. Unbound entries: the program folder of
// the platform, "Z:\" as the data disc, speech on, PumpMessages as ten rounds of
// the message pump, a short wait for a posted message, the platform's tick count,
// and the presentation stream.
struct TSoundShellOutcalls {
  std::string (*ProgramFolder)() = nullptr;  // with a trailing "\"
  std::string (*SourceDrive)() = nullptr;
  bool (*SpeechOn)() = nullptr;
  void (*PumpMessages)(int32_t n) = nullptr;
  // How a wait for a channel lets time pass (the loop's idle wait: on a virtual
  // clock it fires the next timer, so the channel's refills run).
  void (*IdleWait)() = nullptr;
  uint32_t (*TickCount)() = nullptr;
  int32_t (*Random)(int32_t n) = nullptr;
};
extern TSoundShellOutcalls SoundShellOutcalls;
// Sound and music choices follow one machine's view and clock, never the world's. A
// number in 0..n-1 (or the outcall's): SoundChance from the presentation stream for
// the sounds the step plays, FrameSoundChance from the frame stream for those the
// frames and the music's ends play (graphics/FrameRandom.h).
int32_t SoundChance(int32_t n);
int32_t FrameSoundChance(int32_t n);

// ---- Unit state
extern bool SoundOn;
extern TAudioFileStream* SoundChannels[SoundChannelCount];
// Attenuation per channel, 0 = full volume, 100 = silent.
extern int32_t ChannelVolumes[SoundChannelCount];
extern bool ChannelInUse[SoundChannelCount];
extern int32_t EffectChannel;  // 2 or 3: the channel of the last effect
extern uint32_t LastAttackSoundTime;
// The main window's sound component and media player; the shell sets them.
extern TDXSound* SoundComponent;
extern TMediaPlayer* MusicPlayer;

// ---- Sound ids
constexpr uint32_t SpeechId = 0x2000;  // index counts in the speech table, from 1
constexpr uint32_t NoFileId = 0x4000;  // no file
constexpr uint32_t OnDiscId = 0x8000;  // the file lies on the data disc
constexpr int32_t SoundNameCount = 77;
constexpr int32_t SpeechNameCount = 185;
// The sound table (index 0..76) and the speech table (index 1..185, stored from 0).
const char* SoundName(int32_t index);   // nullptr outside the table
std::string SpeechName(int32_t index);  // "" outside the table
// The path of a sound id; "" for an id with NoFileId or an index outside its table.
std::string SoundFileName(uint32_t id);

// ---- Set-up and channels. Results 0 = done, 1 = sound is off.
int32_t SetupSound();
// Closes the channels (at shutdown).
void ShutdownSound();
// A file that cannot be opened or read leaves the channel without a sound; the
// game goes on (the first such file is reported on stderr).
int32_t LoadChannelFile(const std::string& path, int32_t channel);
int32_t StartChannel(int32_t channel);
int32_t StopChannel(int32_t channel);
int32_t FreeSoundChannel(int32_t channel);
int32_t SetChannelLooped(bool looped, int32_t channel);
int32_t SetChannelStreamVolume(int32_t value, int32_t channel);
// Sound on and the channel not playing; false while sound is off.
bool ChannelIdle(int32_t channel);
// Level is clamped to 0..100; a channel above 3 counts as 3. Stored also while
// sound is off, so that levels read with the settings hold once it is on.
void SetChannelVolume(int32_t level, int32_t channel);
void FadeOutChannel(int32_t milliseconds, int32_t channel);
void ReleaseChannel(int32_t channel);

// ---- Players
void PlayChannel0Sound(uint32_t id);
bool PlayChannel1Sound(uint32_t id);
bool PlaySoundEffect(uint32_t id);
// Pumps messages until channel 0 is idle, for at most WaitForChannel0Limit ms.
void WaitForChannel0();
constexpr uint32_t WaitForChannel0Limit = 60000;
// Map tile coordinates; each acts only within 31 tiles of the view's origin. The
// step plays the attacks and deaths; a cannon ball's hit, which a frame moves, plays
// the destroyed building and the shot figure.
void PlayAttackSound(int32_t x, int32_t y);
void PlayFigureDeathSound(int32_t x, int32_t y);
void PlayBuildingDestroyedSound(int32_t x, int32_t y);
void PlayShotFigureDeathSound(int32_t x, int32_t y);

// ---- Music
extern bool MusicPaused;
extern int32_t CurrentTrack;
extern int32_t WantedTrack;
extern int32_t LastTrack;
extern int32_t MusicChangeRequest;
extern bool TrackEnded;
extern int32_t TrackSeconds;
// Lengths in seconds of tracks 2..15 (entry t - 2); the last two entries are 0.
extern int32_t TrackLengths[16];
constexpr int32_t FirstMusicTrack = 2;
constexpr int32_t LastMusicTrack = 15;
// Back to the start values of the music state.
void ResetMusicState();
void PauseMusic();
void StopMusic();
void ResumeMusic();
// Tracks above 15 play 14; below 2, track 2.
void PlayMusicTrack(int32_t track);
void UpdateMusic();

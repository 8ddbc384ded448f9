/*
 * Turns sound ids into file paths and plays them on four streamed channels. The players test
 * whether sound is on and their channel is idle, build the path with SoundFileName and hand it to
 * the shared channel set; a request for a busy channel is dropped, not queued. Shell outcalls
 * supply folders, clock, message pump and random numbers, with platform fallbacks where unbound.
 * SoundComponent must be set before SetupSound, which passes it on. Random choices come from two
 * streams, so sounds played by frames do not disturb the draws made for the step.
 */
#include "graphics/DSSTREAM.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "components/MPlayer.h"
#include "graphics/FrameRandom.h"
#include "graphics/SoundChannelSet.h"
#include "graphics/dx/DXSoundComponent.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "world/Random.h"
#include "world/ViewState.h"

TSoundShellOutcalls SoundShellOutcalls;

bool SoundOn = false;
TAudioFileStream* SoundChannels[SoundChannelCount] = {};
int32_t ChannelVolumes[SoundChannelCount] = {0, 0, 0, 0};
bool ChannelInUse[SoundChannelCount] = {};
// Starts at 3 so that the first effect steps down to channel 2.
int32_t EffectChannel = 3;
uint32_t LastAttackSoundTime = 0;
TDXSound* SoundComponent = nullptr;
TMediaPlayer* MusicPlayer = nullptr;

namespace {

// The position is the sound id, and the players below use fixed positions: 36 to 41 for attacks,
// 48 and 50 to 54 for deaths, 49 and 55 for destroyed buildings. Inserting or reordering names
// would change what they play.
const char* const SoundNames[SoundNameCount] = {
    "Cannonsh.dat", "CannonEx.Dat", "Workh1.dat",   "Workh2.dat",   "workh3.dat",   "workh4.dat",    "workh5.dat",
    "workh6.dat",   "workh7.dat",   "feuer.dat",    "alarm1.dat",   "alarm2.dat",   "alarm3.dat",    "alarm4.dat",
    "regen1.dat",   "donner1.dat",  "donner2.dat",  "donner3.dat",  "schnee1.dat",  "schnee2.dat",   "meer1.dat",
    "kueste1.dat",  "kueste2.dat",  "kueste3.dat",  "kueste4.dat",  "wald1.dat",    "wald2.dat",     "wald3.dat",
    "see1.dat",     "rasen1.dat",   "rasen2.dat",   "klick1.dat",   "klick2.dat",   "geld1.dat",     "geld2.dat",
    "wolf1.dat",    "angriff1.dat", "angriff2.dat", "angriff3.dat", "angriff4.dat", "angriff5.dat",  "angriff6.dat",
    "haus1.dat",    "haus2.dat",    "haus3.dat",    "wind1.dat",    "wind2.dat",    "kraehe1.dat",   "dead1.dat",
    "dead2.dat",    "dead3.dat",    "dead4.dat",    "dead5.dat",    "dead6.dat",    "dead7.dat",     "dead8.dat",
    "tata1.dat",    "tata2.dat",    "tata3.dat",    "tata4.dat",    "tata5.dat",    "axt.dat",       "Hausbau.dat",
    "klickauf.dat", "gewonnen.dat", "Produkt.dat",  "Menschb.dat",  "sondera.dat",  "Kirchg.dat",    "lernkurs.dat",
    "wasserh.dat",  "handelsv.dat", "boese.dat",    "startbtn.dat", "startext.dat", "startbtn3.dat", "startbtn4.dat"};

// The speech groups in table order: prefix and count.
struct TSpeechGroup {
  const char* Prefix;
  int32_t Count;
};
// The order and counts fix the speech ids: P is 1 to 29, K 30 to 66, W 67 to 133, S 134 to 160 and
// KA 161 to 185. The sum must stay equal to SpeechNameCount.
constexpr TSpeechGroup SpeechGroups[] = {{"P", 29}, {"K", 37}, {"W", 67}, {"S", 27}, {"KA", 25}};

std::string ProgramFolder() {
  if (SoundShellOutcalls.ProgramFolder) return SoundShellOutcalls.ProgramFolder();
  return platform::ProgramFolder() + "\\";
}
std::string SourceDrive() { return SoundShellOutcalls.SourceDrive ? SoundShellOutcalls.SourceDrive() : "Z:\\"; }
bool SpeechAllowed() { return SoundShellOutcalls.SpeechOn ? SoundShellOutcalls.SpeechOn() : true; }
void Pump(int32_t n) {
  if (SoundShellOutcalls.PumpMessages)
    SoundShellOutcalls.PumpMessages(n);
  else
    for (int32_t i = 0; i <= n; ++i) platform::ProcessMessages();
}
uint32_t Ticks() { return SoundShellOutcalls.TickCount ? SoundShellOutcalls.TickCount() : platform::GetTickCount(); }

// The window is a square with both edges included, 63 tiles across and centred on the view's
// origin.
bool InView(int32_t x, int32_t y) {
  return x >= ViewState.OriginX - 31 && x <= ViewState.OriginX + 31 && y >= ViewState.OriginY - 31 &&
         y <= ViewState.OriginY + 31;
}

}  // namespace

const char* SoundName(int32_t index) { return index >= 0 && index < SoundNameCount ? SoundNames[index] : nullptr; }

std::string SpeechName(int32_t index) {
  // Without this test, index 0 would pass the first group's comparison and yield P00.dat.
  if (index < 1) return "";
  for (const TSpeechGroup& g : SpeechGroups) {
    if (index <= g.Count) {
      char name[16];
      std::snprintf(name, sizeof name, "%s%02d.dat", g.Prefix, int(index));
      return name;
    }
    // Taking off the group's size makes the index local to the next group: 70 becomes 41 after P
    // and 4 after K, giving W04.dat.
    index -= g.Count;
  }
  return "";
}

std::string SoundFileName(uint32_t id) {
  // This flag wins over the speech and disc flags, whatever index the id carries.
  if (id & NoFileId) return "";
  // The low twelve bits are the index, clear of the flag bits: 0x201E is speech 30, K01.dat. Index
  // 0 is a valid sound but not a valid speech.
  const int32_t index = int32_t(id & 0xFFF);
  const bool speech = (id & SpeechId) != 0;
  const std::string name = speech ? SpeechName(index) : (SoundName(index) ? SoundName(index) : "");
  if (name.empty()) return "";
  if (id & OnDiscId) return SourceDrive() + "\\" + (speech ? "DATA\\SPEECH\\" : "DATA\\SOUND\\") + name;
  return ProgramFolder() + (speech ? "SPEECH\\" : "SOUND\\") + name;
}

// ---- Set-up and channels ------------------------------------------------------------

namespace {

// Built at the first call and shared by the channel functions of this unit, which work on one set
// of channels.
TSoundChannelSet& Channels() {
  static TSoundChannelSet set(SoundOn, SoundChannels, ChannelVolumes, ChannelInUse);
  return set;
}

}  // namespace

int32_t SetupSound() { return Channels().Setup(SoundComponent); }
void ShutdownSound() { Channels().Shutdown(); }
// The 0 says that a load was attempted, not that it succeeded; the outcome of Load is not passed
// on.
int32_t LoadChannelFile(const std::string& path, int32_t channel) {
  if (!SoundOn) return 1;
  Channels().Load(path, channel);
  return 0;
}
int32_t StartChannel(int32_t channel) { return Channels().Start(channel); }
int32_t StopChannel(int32_t channel) { return Channels().StopAndRewind(channel); }
int32_t FreeSoundChannel(int32_t channel) { return Channels().Free(channel); }
int32_t SetChannelLooped(bool looped, int32_t channel) { return Channels().SetLooped(looped, channel); }
int32_t SetChannelStreamVolume(int32_t value, int32_t channel) { return Channels().SetGain(value, channel); }
bool ChannelIdle(int32_t channel) { return Channels().Idle(channel); }
void SetChannelVolume(int32_t level, int32_t channel) { Channels().SetVolume(level, channel); }

void FadeOutChannel(int32_t milliseconds, int32_t channel) {
  // Valid has to be tested first, because it guards the index into ChannelVolumes.
  if (!Channels().Valid(channel) || ChannelVolumes[channel] > 100) return;
  Channels().FadeOut(channel, [milliseconds] {
    // Integer division: below 10 milliseconds d is 0, and the callback neither pumps messages nor
    // passes time.
    const int32_t d = milliseconds / 10;
    for (int32_t i = 0; i < d; ++i) {
      Pump(9);
      platform::PassTime(static_cast<uint32_t>(d));
    }
  });
}

void ReleaseChannel(int32_t channel) { Channels().Release(channel); }

// ---- Players ------------------------------------------------------------------------

namespace {

void StartOnChannel(uint32_t id, int32_t channel) { Channels().Play(SoundFileName(id), channel, false); }

}  // namespace

void PlayChannel0Sound(uint32_t id) {
  if (SoundOn && ChannelIdle(0)) StartOnChannel(id, 0);
}

bool PlayChannel1Sound(uint32_t id) {
  if (!SoundOn || !ChannelIdle(1)) return false;
  StartOnChannel(id, 1);
  return true;
}

bool PlaySoundEffect(uint32_t id) {
  if (!SoundOn) return false;
  // The turn moves on before the speech and idle tests, so a refused request uses one up and the
  // next tries the other channel. From 3 it goes to 2, then 1 wraps back to 3.
  EffectChannel -= 1;
  if (EffectChannel < 2) EffectChannel = 3;
  if ((id & SpeechId) && !SpeechAllowed()) return false;
  if (!ChannelIdle(EffectChannel)) return false;
  StartOnChannel(id, EffectChannel);
  return true;
}

void WaitForChannel0() {
  // ChannelIdle is false while sound is off, so without this return the loop would run for its
  // full minute.
  if (!SoundOn) return;
  // A stalled device must not hang the game: the wait gives up after a minute.
  const uint32_t start = Ticks();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32.
  while (!ChannelIdle(0) && Ticks() - start < WaitForChannel0Limit) {
    Pump(9);
    if (SoundShellOutcalls.IdleWait)
      SoundShellOutcalls.IdleWait();
    else
      platform::WaitMessage(5);
  }
}

void PlayAttackSound(int32_t x, int32_t y) {
  if (!InView(x, y)) return;
  // The variant is drawn whatever the clock says: the step calls this, and the
  // stream it draws from must advance alike however fast the machine runs.
  const uint32_t variant = uint32_t(36 + SoundChance(6));
  const uint32_t now = Ticks();
  // The stored time lies 500 ms ahead and the test adds 500 more: an attack sounded at 2000 stores
  // 2500 and holds back the next until 3000.
  if (now < LastAttackSoundTime + 500) return;
  // Set before the effect is tried, so the pause also runs when the channel is busy and nothing is
  // heard.
  LastAttackSoundTime = now + 500;
  PlaySoundEffect(variant);
}

void PlayBuildingDestroyedSound(int32_t x, int32_t y) {
  if (!InView(x, y)) return;
  // One draw in five picks sound 49, the others 55. The draw comes from the frame stream because a
  // cannon ball's hit is moved by a frame.
  PlaySoundEffect(FrameSoundChance(5) == 3 ? 49 : 55);
}

namespace {

// The caller passes the stream to draw from, so step and frame deaths share one choice. Half the
// first draws give sound 48; the rest draw again for 50 to 54, so a call takes one or two numbers
// from that stream.
void PlayDeathSound(int32_t x, int32_t y, int32_t (*chance)(int32_t)) {
  if (!InView(x, y)) return;
  PlaySoundEffect(chance(2) == 1 ? 48 : uint32_t(50 + chance(5)));
}

}  // namespace

void PlayFigureDeathSound(int32_t x, int32_t y) { PlayDeathSound(x, y, SoundChance); }

void PlayShotFigureDeathSound(int32_t x, int32_t y) { PlayDeathSound(x, y, FrameSoundChance); }

int32_t SoundChance(int32_t n) {
  return SoundShellOutcalls.Random ? SoundShellOutcalls.Random(n) : PresentationRandomInt(n);
}

// A bound Random outcall serves this function and SoundChance alike; the two streams are separate
// just in the fallback.
int32_t FrameSoundChance(int32_t n) {
  return SoundShellOutcalls.Random ? SoundShellOutcalls.Random(n) : FrameRandomInt(n);
}

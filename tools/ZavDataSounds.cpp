/*
 * Computes sounds, speech, music and advisor videos from formulas and seeded noise. Effects are
 * mixed in a TTrack of doubles and scaled to 16 bits at the end; speech fills such a track sample
 * by sample, while music is written straight to 8 bits. The table index, file number or track
 * number supplies the seeds and variations, so changing one changes what is heard. The writers at
 * the end wrap the results as WAVE or AVI files and hand them to a TSampleOutput, whose state they
 * ask once after the last file.
 */
#include "tools/ZavDataSounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/DSSTREAM.h"
#include "tools/AviWriter.h"
#include "tools/SampleCanvas.h"
#include "tools/SampleOutput.h"
#include "tools/WaveWriter.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int32_t EffectRate = 22050;
constexpr int32_t SpeechRate = 11025;
constexpr int32_t MusicRate = 8000;

// A small generator of its own, so the data set is the same on every run.
class TNoise {
 public:
  // The unsigned product wraps and sets neighbouring seeds far apart; seed 0 starts at state 1.
  explicit TNoise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Next() {  // -1..1
    state_ = state_ * 1664525u + 1013904223u;
    // Reading the state as signed and dividing by 2^31 gives -1 up to just below 1, so -1 itself
    // can occur.
    return double(int32_t(state_)) / 2147483648.0;
  }

 private:
  uint32_t state_;
};

// A sound under construction: float samples, mixed in and scaled at the end.
class TTrack {
 public:
  // The length is cut to whole samples: half a second at 22050 Hz gives 11025 zeros.
  TTrack(int32_t rate, double seconds) : rate(rate), s(size_t(rate * seconds), 0.0) {}
  int32_t rate;
  std::vector<double> s;

  // Clamped to the track at both ends, so a note that runs past the end is cut there and one that
  // starts after it adds nothing. Callers need not check their lengths.
  size_t At(double t) const { return std::min(s.size(), size_t(std::max(0.0, t) * rate)); }
  // A sine (with optional glide to `toFreq`) under an exponential decay.
  void Tone(double start, double length, double freq, double amp, double decay = 0, double toFreq = -1,
            double vibrato = 0) {
    // The phase is summed sample by sample rather than computed from t, so a glide or vibrato
    // bends the pitch without a jump in the wave.
    double phase = 0;
    const size_t a = At(start), b = At(start + length);
    for (size_t i = a; i < b; ++i) {
      const double t = double(i - a) / rate, u = t / length;
      // The glide is linear over the note; a toFreq of 0 or less turns it off. Vibrato is a share
      // of the frequency, swinging five times a second: 0.02 moves 700 Hz by 14 Hz either way.
      const double f = (toFreq > 0 ? freq + (toFreq - freq) * u : freq) * (1 + vibrato * std::sin(2 * Pi * 5 * t));
      phase += 2 * Pi * f / rate;
      // The two min terms ramp the note in over 2.5 ms and out over its last 5 ms, as a hard edge
      // would click.
      const double env = std::exp(-decay * t) * std::min(1.0, t * 400) * std::min(1.0, (length - t) * 200);
      s[i] += amp * env * std::sin(phase);
    }
  }
  // A brass-like note: a few harmonics.
  void Horn(double start, double length, double freq, double amp) {
    // The harmonics get amplitudes of 1, 1/2, 1/3 and 1/4 of amp and share one decay, so the
    // timbre stays the same while the note fades.
    for (int h = 1; h <= 4; ++h) Tone(start, length, freq * h, amp / h, 2.0);
  }
  // A bell: inharmonic partials, long decay.
  void Bell(double start, double length, double freq, double amp) {
    const double partials[] = {1, 2.0, 2.76, 5.4, 8.9};
    // Higher partials are quieter and die sooner: the lowest decays at 3.5, the one at 8.9 at
    // 11.4, leaving a purer tone at the end.
    for (double p : partials) Tone(start, length, freq * p, amp / p, 2.5 + p);
  }
  // Noise through a one-pole low-pass (smooth 0..1: 0 sharp, near 1 dull).
  void Noise(double start, double length, double amp, double smooth, double decay, uint32_t seed, double swell = 0) {
    TNoise n(seed);
    double y = 0;
    const size_t a = At(start), b = At(start + length);
    for (size_t i = a; i < b; ++i) {
      const double t = double(i - a) / rate;
      // Each value keeps the share `smooth` of the last one: 0 passes the noise unchanged, 0.97
      // leaves mostly rumble.
      y = smooth * y + (1 - smooth) * n.Next();
      const double env = std::exp(-decay * t) * std::min(1.0, t * 300) * std::min(1.0, (length - t) * 50);
      // The swell is a rate in Hz and moves the level between 0.1 and 1, so the noise never drops
      // out entirely.
      const double mod = swell > 0 ? 0.55 + 0.45 * std::sin(2 * Pi * swell * t) : 1;
      // Dividing makes up for the level the low-pass takes away. At 0.9 the factor is 1 / 0.15,
      // about 6.7; the 0.05 keeps the divisor above zero at a smooth of 1.
      s[i] += amp * env * mod * y / (1 - smooth + 0.05);
    }
  }
  // A hammer or knock: a short ringing hit with a click.
  void Hit(double start, double freq, double amp, uint32_t seed) {
    Tone(start, 0.25, freq, amp, 25);
    Tone(start, 0.25, freq * 2.3, amp * 0.5, 35);
    Noise(start, 0.03, amp * 0.6, 0.2, 80, seed);
  }
  std::vector<int16_t> Samples(double peak = 0.8) const {
    // Starts above zero so that a silent track is not divided by zero.
    double max = 1e-9;
    for (double v : s) max = std::max(max, std::abs(v));
    std::vector<int16_t> out(s.size());
    // The loudest sample lands on peak * 32767, about 26214 at 0.8. Amplitudes therefore count
    // only relative to others in the same track, and a peak above 1 would leave the 16-bit range.
    for (size_t i = 0; i < s.size(); ++i) out[i] = int16_t(std::lround(s[i] / max * peak * 32767));
    return out;
  }
};

bool Named(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }

// The first digit found anywhere in the name, the extension included, or 1 if there is none: "x12"
// gives 1. The recipes below use it to tell files of one kind apart.
int32_t Digit(const char* name) {
  for (const char* p = name; *p; ++p)
    if (*p >= '0' && *p <= '9') return *p - '0';
  return 1;
}

}  // namespace

std::vector<int16_t> SampleEffect(int32_t index) {
  // A null name becomes an empty string, which matches no prefix and ends at the jingles. Lower
  // case is needed because the prefixes are compared exactly.
  const char* raw = SoundName(index);
  std::string lower = raw ? raw : "";
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower(c)); });
  const char* n = lower.c_str();
  const int32_t d = Digit(n);
  // Taken from the index, so two files with the same recipe and digit still get different noise.
  const uint32_t seed = uint32_t(index + 1);
  // The first matching prefix wins, so a longer one must be tested before a shorter one it begins
  // with: "hausbau" stands before "haus" for this reason.
  if (Named(n, "cannonsh")) {
    TTrack t(EffectRate, 0.9);
    t.Noise(0, 0.9, 1, 0.9, 6, seed);
    t.Tone(0, 0.5, 70, 0.8, 8, 40);
    return t.Samples();
  }
  if (Named(n, "cannonex")) {
    TTrack t(EffectRate, 1.6);
    t.Noise(0, 1.6, 1, 0.95, 2.5, seed);
    t.Noise(0, 0.3, 0.5, 0.3, 12, seed + 7);
    return t.Samples();
  }
  if (Named(n, "workh") || Named(n, "hausbau")) {  // hammer blows, a rhythm per file
    TTrack t(EffectRate, 1.4);
    const int32_t blows = Named(n, "hausbau") ? 5 : 2 + d % 3;
    // With d = 2 there are four blows, 0.28 s apart at 1200 Hz; the last ends at 1.09 s, inside
    // the track.
    for (int32_t b = 0; b < blows; ++b) t.Hit(b * (0.22 + 0.03 * (d % 4)), 900 + 150 * d, 1, seed + b);
    return t.Samples();
  }
  if (Named(n, "feuer")) {  // crackling
    TTrack t(EffectRate, 2.0);
    t.Noise(0, 2.0, 0.3, 0.85, 0, seed);
    TNoise r(seed);
    // Forty short bursts at random times up to 1.9 s, so that even the latest ends before the
    // track does.
    for (int32_t k = 0; k < 40; ++k) t.Noise(std::abs(r.Next()) * 1.9, 0.02, 1, 0.1, 150, seed + k);
    return t.Samples();
  }
  if (Named(n, "alarm")) {  // a bell or horn struck again and again
    TTrack t(EffectRate, 1.6);
    for (int32_t k = 0; k < 4; ++k) {
      // Odd digits ring a bell; even ones sound a horn that alternates between 660 and 520 Hz.
      if (d % 2)
        t.Bell(k * 0.4, 0.4, 700 + 60 * d, 1);
      else
        t.Horn(k * 0.4, 0.35, k % 2 ? 520 : 660, 1);
    }
    return t.Samples();
  }
  if (Named(n, "regen")) {
    TTrack t(EffectRate, 2.5);
    t.Noise(0, 2.5, 1, 0.3, 0, seed);
    return t.Samples(0.5);
  }
  if (Named(n, "donner")) {  // thunder: a crack, then rumble
    TTrack t(EffectRate, 3.0);
    t.Noise(0, 0.15, 0.8, 0.4, 10, seed);
    // A higher digit makes the rumble die away sooner.
    t.Noise(0.05, 2.95, 1, 0.97, 1.0 + 0.3 * d, seed + 1, 1.5);
    return t.Samples();
  }
  if (Named(n, "schnee") || Named(n, "rasen") || Named(n, "wind")) {  // airy hiss that swells
    TTrack t(EffectRate, 2.5);
    const double smooth = Named(n, "schnee") ? 0.5 : Named(n, "rasen") ? 0.75 : 0.9;
    t.Noise(0, 2.5, 1, smooth, 0, seed, 0.4 + 0.2 * d);
    if (Named(n, "wind")) t.Tone(0, 2.5, 300 + 40 * d, 0.15, 0, 380 + 40 * d, 0.02);
    return t.Samples(0.45);
  }
  if (Named(n, "meer") || Named(n, "kueste") || Named(n, "see")) {  // waves rolling in
    TTrack t(EffectRate, 3.0);
    t.Noise(0, 3.0, 1, 0.8 + 0.04 * d, 0, seed, 0.3 + 0.08 * d);
    return t.Samples(0.5);
  }
  if (Named(n, "wald")) {  // birdsong over leaves
    TTrack t(EffectRate, 2.0);
    t.Noise(0, 2.0, 0.2, 0.85, 0, seed, 0.5);
    // The number of calls grows with the digit, and those past two seconds drop out in TTrack::At:
    // the call with k = 6 would start at 2.25 s.
    for (int32_t k = 0; k < 3 + d; ++k) t.Tone(0.15 + k * 0.35, 0.12, 2500 + 300 * (k % 3), 0.8, 10, 3800 + 200 * d);
    return t.Samples(0.5);
  }
  if (Named(n, "klick") || Named(n, "startbtn") || Named(n, "startext")) {
    TTrack t(EffectRate, 0.12);
    t.Noise(0, 0.01, 0.6, 0.2, 200, seed);
    t.Tone(0, 0.1, Named(n, "klickauf") ? 1800 : 1200 + 200 * d, 0.7, 50);
    return t.Samples();
  }
  if (Named(n, "geld")) {  // coins
    TTrack t(EffectRate, 0.9);
    // Multiplying by 7 modulo 5 shuffles the pitches: 3000, 3700, 4400, 3350, 4050 Hz, then again
    // from the start.
    for (int32_t k = 0; k < 4 + d; ++k) t.Tone(k * 0.09, 0.3, 3000 + 350 * ((k * 7) % 5), 0.6, 18);
    return t.Samples();
  }
  if (Named(n, "wolf")) {
    TTrack t(EffectRate, 2.2);
    t.Tone(0, 1.0, 350, 1, 0, 700, 0.02);
    // Takes over at the 700 Hz where the rise ended, so the two tones join into one howl.
    t.Tone(1.0, 1.2, 700, 1, 1.2, 420, 0.03);
    return t.Samples();
  }
  if (Named(n, "angriff")) {  // clashing blades and a shout
    TTrack t(EffectRate, 1.2);
    for (int32_t k = 0; k < 2 + d % 3; ++k) {
      t.Tone(k * 0.25, 0.3, 2200 + 170 * d, 0.7, 14);
      t.Tone(k * 0.25, 0.3, 3300 + 130 * d, 0.5, 18);
      t.Noise(k * 0.25, 0.05, 0.7, 0.2, 60, seed + k);
    }
    t.Horn(0.1, 0.5, 180 + 15 * d, 0.5);
    return t.Samples();
  }
  if (Named(n, "haus")) {  // knocking on wood
    TTrack t(EffectRate, 0.8);
    for (int32_t k = 0; k < d + 1; ++k) t.Hit(k * 0.18, 250 + 40 * d, 1, seed + k);
    return t.Samples();
  }
  if (Named(n, "kraehe")) {  // caw, caw
    TTrack t(EffectRate, 1.0);
    for (int32_t k = 0; k < 2; ++k)
      for (int h = 1; h <= 6; ++h) t.Tone(k * 0.4, 0.25, 550 * h, 0.8 / h, 4, 480 * h);
    return t.Samples();
  }
  if (Named(n, "dead")) {  // a falling groan
    TTrack t(EffectRate, 1.2);
    // Start and end pitch are both multiplied by h, so the harmonics keep their ratios as the
    // groan falls.
    for (int h = 1; h <= 3; ++h) t.Tone(0, 1.1, (260 + 20 * d) * h, 0.9 / h, 1.5, (120 + 10 * d) * h, 0.04);
    return t.Samples();
  }
  if (Named(n, "tata") || Named(n, "gewonnen")) {  // fanfares
    const bool win = Named(n, "gewonnen");
    TTrack t(EffectRate, win ? 2.6 : 1.4);
    // Raises 262 Hz by d % 5 semitones: d = 1 gives about 278 Hz.
    const double base = 262 * std::pow(2.0, (d % 5) / 12.0);
    const double steps[] = {1, 1.26, 1.5, 2, 1.5, 2};
    const int notes = win ? 6 : 3 + d % 2;
    // The last note is held for 0.8 s. With four notes it starts at 0.6 s and just fills the 1.4 s
    // track.
    for (int k = 0; k < notes; ++k) t.Horn(k * 0.2, k == notes - 1 ? 0.8 : 0.2, base * steps[k], 1);
    return t.Samples();
  }
  if (Named(n, "axt")) {  // a chop
    TTrack t(EffectRate, 0.5);
    t.Hit(0, 180, 1, seed);
    t.Noise(0, 0.15, 0.8, 0.5, 30, seed + 1);
    return t.Samples();
  }
  if (Named(n, "kirchg")) {
    TTrack t(EffectRate, 3.0);
    t.Bell(0, 3.0, 220, 1);
    t.Bell(1.0, 2.0, 165, 0.8);
    return t.Samples();
  }
  // The remaining jingles (product ready, a person born, a special offer, a course
  // done, water fetched, a trade agreed, something bad): each its own short tune.
  TTrack t(EffectRate, 1.0);
  const double tunes[][3] = {{1, 1.25, 1.5}, {1.5, 1.25, 1}, {1, 1.5, 2}, {1, 1.12, 1.26}, {2, 1.5, 1.33}};
  const double* tune = tunes[index % 5];
  // Tune and base repeat together only after 35 indices, since 5 and 7 share no factor. Index 72
  // also lets each note sag by a tenth.
  const double base = index == 72 ? 150 : 400 + 25 * (index % 7);  // "boese" is low
  for (int k = 0; k < 3; ++k) t.Tone(k * 0.22, 0.3, base * tune[k], 1, 6, index == 72 ? base * tune[k] * 0.9 : -1);
  return t.Samples();
}

std::vector<int16_t> SampleSpeech(int32_t index) {
  // A voice: a pulse train at a speaking pitch through two vowel resonances,
  // syllable by syllable. The group sets the voice's pitch, the number the
  // syllables, so no two files sound alike.
  static const double vowels[][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}};
  int32_t group = 0, number = index;
  // File counts of the five groups, 185 in sum. The loop takes off whole groups: index 40 leaves
  // number 11 in group 1, and 185 leaves 25 in group 4.
  const int32_t counts[] = {29, 37, 67, 27, 25};
  while (group < 4 && number > counts[group]) number -= counts[group++];
  // For index 40 this gives 2 + 1 + 1 = 4 syllables, and the next line a pitch of 95 + 10 + 10 =
  // 115 Hz.
  const int32_t syllables = 2 + number % 5 + group % 3;
  const double pitch = 95 + 10 * group + 2 * (number % 6);
  TNoise choice{uint32_t(index)};
  std::vector<int32_t> vowelOf;
  // The modulo folds the one case where the generator returns exactly -1 back to vowel 0.
  for (int32_t k = 0; k < syllables; ++k) vowelOf.push_back(int32_t(std::abs(choice.Next()) * 5) % 5);
  TTrack t(SpeechRate, 0.25 * syllables + 0.3);
  double phase = 0, f1State[2] = {0, 0}, f2State[2] = {0, 0};
  const size_t perSyllable = size_t(0.25 * SpeechRate);
  for (size_t i = 0; i < t.s.size(); ++i) {
    const size_t syl = i / perSyllable;
    // The extra 0.3 s of the track stays silent behind the last syllable.
    if (syl >= size_t(syllables)) break;
    const double u = double(i % perSyllable) / double(perSyllable);
    const double* v = vowels[vowelOf[syl]];
    // The pitch sinks from 1.1 towards 0.9 times its base over the message, as in a spoken
    // statement, with a small wave in each syllable.
    const double f0 = pitch * (1.1 - 0.2 * double(syl) / syllables + 0.05 * std::sin(2 * Pi * u));
    phase += f0 / SpeechRate;
    // One for the first tenth of every pitch period, zero for the rest.
    const double pulse = phase - std::floor(phase) < 0.1 ? 1.0 : 0.0;
    double out = 0;
    for (int k = 0; k < 2; ++k) {  // two resonators
      double* st = k == 0 ? f1State : f2State;
      const double f = v[k], r = 0.97;
      // A two-pole resonator that rings at the vowel's frequency f. It must keep r below 1 or the
      // ringing would grow without end; its state carries over from one syllable to the next.
      const double y = pulse + 2 * r * std::cos(2 * Pi * f / SpeechRate) * st[0] - r * r * st[1];
      st[1] = st[0];
      st[0] = y;
      out += y * (k == 0 ? 1.0 : 0.5);
    }
    // Reaches zero at about 87 percent of the syllable, which leaves a short gap before the next;
    // squaring it below softens both edges.
    const double env = std::sin(Pi * std::min(1.0, u * 1.15));
    t.s[i] = out * env * env;
  }
  return t.Samples(0.7);
}

namespace {

// A track of the given length: a slow chord progression with an arpeggio and a
// melody, its key, tempo and mode taken from the track number.
std::vector<uint8_t> MusicTrack(int32_t track, int32_t seconds) {
  const size_t total = size_t(MusicRate) * size_t(seconds);
  std::vector<uint8_t> out(total);
  // Steps of five semitones within an octave give twelve consecutive tracks twelve different
  // roots: track 2 lies ten semitones above 110 Hz, at about 196 Hz.
  const double root = 110 * std::pow(2.0, (track * 5 % 12) / 12.0);
  const double beat = 60.0 / (70 + 6 * (track % 7));
  const bool minor = track % 3 == 0;
  // Semitones above the root for the four chords, each held for four beats. The third of the
  // track's mode is used on all of them.
  const int progression[4] = {0, minor ? 8 : 5, minor ? 3 : 7, minor ? 10 : 9};
  const int third = minor ? 3 : 4;
  TNoise melody{uint32_t(track)};
  int melodyStep = 0;
  double melodyFreq = root * 2, p1 = 0, p2 = 0, p3 = 0;
  for (size_t i = 0; i < total; ++i) {
    const double t = double(i) / MusicRate;
    const int32_t b = int32_t(t / beat);
    const double inBeat = t / beat - b;
    const int chord = progression[(b / 4) % 4];
    const int arp[3] = {0, third, 7};
    const double f = root * std::pow(2.0, (chord + arp[b % 3]) / 12.0);
    // A new melody note falls on every second beat. The window is two samples wide because a beat
    // rarely starts exactly on a sample, so a note may be drawn twice and the later draw stands.
    if (b % 2 == 0 && inBeat < 1.0 / MusicRate * 2 / beat) {
      melodyStep = int(std::abs(melody.Next()) * 5);
      const int scale[5] = {0, 2, third, 7, 9};
      melodyFreq = root * 2 * std::pow(2.0, (chord + scale[melodyStep]) / 12.0);
    }
    // Phases are counted in cycles and carried on across note changes, which avoids clicks.
    p1 += f / MusicRate;
    p2 += melodyFreq / MusicRate;
    p3 += root / 2 * std::pow(2.0, chord / 12.0) / MusicRate;
    const double arpeggio = std::sin(2 * Pi * p1) * std::exp(-3 * inBeat);
    const double tune = std::sin(2 * Pi * p2) * 0.6 * (0.6 + 0.4 * std::sin(Pi * std::fmod(t / beat / 2, 1.0)));
    const double bass = std::sin(2 * Pi * p3) * 0.5;
    // Fades in over the first two seconds and out over the last two.
    const double fade = std::min(1.0, std::min(t, double(seconds) - t) / 2);
    // Unsigned 8-bit sound rests at 128. The three voices add up to at most 1.05, so values stay
    // within 42 of it and need no scaling afterwards.
    out[i] = uint8_t(128 + std::lround(40 * fade * (arpeggio * 0.5 + tune * 0.5 + bass * 0.5)));
  }
  return out;
}

// The advisor of video `n`: a face on a coloured ground, the mouth opening and
// closing with the frame, blinking now and then.
tools::AviVideo AdvisorVideo(int32_t n) {
  tools::AviVideo v;
  v.width = v.height = 180;
  v.bitCount = 16;
  // Ten frames a second, so the 30 frames below last three seconds.
  v.microsecondsPerFrame = 100000;
  const uint32_t grounds[] = {tools::Rgb(60, 70, 120), tools::Rgb(90, 60, 40), tools::Rgb(40, 90, 60),
                              tools::Rgb(100, 40, 60), tools::Rgb(70, 70, 70)};
  const uint32_t hats[] = {tools::Rgb(160, 20, 20), tools::Rgb(20, 60, 160), tools::Rgb(30, 120, 40),
                           tools::Rgb(200, 170, 30), tools::Rgb(60, 30, 90)};
  for (int32_t f = 0; f < 30; ++f) {
    tools::TCanvas24 c(180, 180);
    c.Gradient(0, 0, 180, 180, grounds[n % 5], tools::Rgb(20, 20, 30));
    c.Ellipse(90, 175, 70, 40, hats[n % 5]);               // shoulders
    c.Ellipse(90, 95, 45, 55, tools::Rgb(235, 195, 160));  // face
    // Drawn after the face so that the hat covers the forehead.
    c.FillRect(45, 30, 90, 20, hats[n % 5]);               // hat
    c.FillRect(60, 10, 60, 25, hats[n % 5]);
    const bool blink = f % 12 == 11;
    for (int side = -1; side <= 1; side += 2) {
      c.Ellipse(90 + side * 17, 85, 7, blink ? 1 : 5, tools::Rgb(255, 255, 255));
      if (!blink) c.Ellipse(90 + side * 17, 86, 3, 3, tools::Rgb(40, 30, 20));
    }
    // Half the mouth's height runs between 2 and 10; adding n shifts the movement from video to
    // video.
    const int32_t open = int32_t(std::lround(2 + 8 * std::abs(std::sin(f * 0.9 + n))));
    c.Ellipse(90, 125, 14, open, tools::Rgb(110, 30, 30));
    c.Text(4, 2, "Berater", 12, tools::Rgb(255, 255, 255));
    std::vector<uint32_t> pixels(180 * 180);
    for (int32_t y = 0; y < 180; ++y)
      for (int32_t x = 0; x < 180; ++x) pixels[size_t(y) * 180 + size_t(x)] = c.Pixel(x, y);
    v.frames.push_back(std::move(pixels));
  }
  return v;
}

void WriteAdvisorVideos(tools::TSampleOutput& out) {
  // These five numbers modulo 5 are all different, so each advisor has a ground and hat colour of
  // its own.
  for (int32_t n = 2; n <= 6; ++n)
    out.SaveBytes("VIDEO\\Video" + std::to_string(n) + ".avi", tools::WriteAvi(AdvisorVideo(n)));
}

}  // namespace

bool WriteSampleVideos(const std::string& folder, std::string* error) {
  tools::TSampleOutput out(folder);
  WriteAdvisorVideos(out);
  if (!out.Ok() && error) *error = out.Error();
  return out.Ok();
}

bool WriteSampleSounds(const std::string& folder, std::string* error) {
  tools::TSampleOutput out(folder);
  for (int32_t i = 0; i < SoundNameCount; ++i)
    out.SaveBytes(std::string("SOUND\\") + SoundName(i),
                  tools::WriteWave(tools::WaveFrom16(EffectRate, 1, SampleEffect(i))));
  // Speech files count from 1, the effects above from 0.
  for (int32_t i = 1; i <= SpeechNameCount; ++i)
    out.SaveBytes("SPEECH\\" + SpeechName(i), tools::WriteWave(tools::WaveFrom16(SpeechRate, 1, SampleSpeech(i))));
  for (int32_t track = FirstMusicTrack; track <= LastMusicTrack; ++track) {
    tools::WaveSound music;
    music.rate = MusicRate;
    music.channels = 1;
    music.bits = 8;
    // The length table begins with track 2.
    music.samples = MusicTrack(track, TrackLengths[track - 2]);
    char name[32];
    std::snprintf(name, sizeof name, "MUSIC\\TRACK%02d.wav", int(track));
    out.SaveBytes(name, tools::WriteWave(music));
  }
  WriteAdvisorVideos(out);
  // The starter's music: the menu tune (played from the data disc) and the game's
  // theme, each in the program folder and on the disc.
  const struct {
    const char* Name;
    // Key goes in as the track number; 16 and 17 lie beyond the numbered tracks, so these tunes
    // get their own root and melody.
    int32_t Key, Seconds;
  } starterMusic[] = {{"startmen.dat", 16, 24}, {"ZAV.DAT", 17, 24}};
  for (const auto& m : starterMusic) {
    tools::WaveSound music;
    music.rate = MusicRate;
    music.channels = 1;
    music.bits = 8;
    music.samples = MusicTrack(m.Key, m.Seconds);
    // Encoded once, so both copies are identical.
    const auto bytes = tools::WriteWave(music);
    out.SaveBytes(std::string("MUSIC\\") + m.Name, bytes);
    out.SaveBytes(std::string("DATA\\MUSIC\\") + m.Name, bytes);
  }
  if (!out.Ok() && error) *error = out.Error();
  return out.Ok();
}

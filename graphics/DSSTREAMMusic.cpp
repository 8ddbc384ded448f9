// The music of the sound layer: the media player's tracks, chosen by the mood
// requests of the game and by chance when a track has ended.
#include <algorithm>
#include <cstdio>

#include "components/MPlayer.h"
#include "graphics/DSSTREAM.h"

bool MusicPaused = false;
int32_t CurrentTrack = 6;
int32_t WantedTrack = 0;
int32_t LastTrack = -1;
int32_t MusicChangeRequest = 0;
bool TrackEnded = false;
int32_t TrackSeconds = 0;
int32_t TrackLengths[16] = {248, 79, 122, 110, 112, 198, 55, 159, 190, 208, 232, 86, 126, 174, 0, 0};

namespace {

// A device error costs the music, never the game.
template <class F>
void OnPlayer(F&& action) {
  if (!MusicPlayer) return;
  try {
    action(*MusicPlayer);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Zavrana: Musik: %s\n", e.what());
  }
}

void Halt(bool pause) {
  OnPlayer([pause](TMediaPlayer& mp) {
    mp.Wait = false;
    mp.Notify = false;
    TrackEnded = false;
    if (pause)
      mp.Pause();
    else
      mp.Stop();
  });
  TrackEnded = false;
  MusicPaused = true;
}

// A random track 3..14 other than the wanted one and with a length. A track ends
// with the sound's clock, so the choice is the frame stream's.
int32_t OtherTrack() {
  int32_t r;
  do {
    r = FrameSoundChance(12) + 3;
  } while (r == WantedTrack || TrackLengths[r - 2] <= 0);
  return r;
}

}  // namespace

void ResetMusicState() {
  MusicPaused = false;
  CurrentTrack = 6;
  WantedTrack = 0;
  LastTrack = -1;
  MusicChangeRequest = 0;
  TrackEnded = false;
  TrackSeconds = 0;
}

void PauseMusic() { Halt(true); }

void StopMusic() { Halt(false); }

void ResumeMusic() {
  if (!SoundOn) return;
  OnPlayer([](TMediaPlayer& mp) {
    mp.Wait = false;
    mp.Notify = false;
    TrackEnded = false;
    mp.Resume();
  });
  TrackEnded = false;
  MusicPaused = false;
}

void PlayMusicTrack(int32_t track) {
  if (!SoundOn) return;
  // Below 2 there is no music track (and no length to count against).
  CurrentTrack = track < FirstMusicTrack ? FirstMusicTrack : track < 16 ? track : 14;
  OnPlayer([](TMediaPlayer& mp) {
    mp.Wait = false;
    mp.Stop();
    TrackSeconds = 0;
    mp.Position = mp.TrackPosition(CurrentTrack);
    TrackEnded = false;
    mp.Wait = false;
    mp.Notify = true;
    mp.Play();
  });
  TrackSeconds = 0;
  TrackEnded = false;
  MusicPaused = false;
  MusicChangeRequest = 0;
}

void UpdateMusic() {
  if (!SoundOn || MusicPaused) return;
  if (MusicChangeRequest == 0) {
    if (!TrackEnded) return;
    if (LastTrack == WantedTrack) WantedTrack = OtherTrack();
    LastTrack = WantedTrack;
    PlayMusicTrack(WantedTrack);
  } else if (MusicChangeRequest == 1) {
    if (LastTrack == WantedTrack && !TrackEnded) {
      const int32_t r = OtherTrack();
      WantedTrack = r;
      LastTrack = r;
      MusicChangeRequest = 0;
      PlayMusicTrack(r);
    } else {
      LastTrack = WantedTrack;
      PlayMusicTrack(WantedTrack);
      MusicChangeRequest = 0;
    }
  }
}

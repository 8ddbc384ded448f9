/*
 * Sorts the local player into poor, rich or neither and asks for a matching track.
 */
#include "simulation/MusicMood.h"

#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

void PickMusicMood() {
  if (PresentationRandomInt(1024) != 2) return;
  const int32_t local = GameState.LocalPlayer;
  if (!IsPlayerIndex(local)) return;
  const auto& p = Players[local];
  const int32_t korn = p.Stocks[gKorn];
  int32_t track = 0;
  // One low value is enough to be poor, while being rich needs all three high.
  if (p.Inhabitants < 180 || p.Money < -10 || korn < 10) {
    track = PoorTrack;
  } else if (p.Inhabitants >= 401 && p.Money >= 5001 && korn >= 1501) {
    // Successive draws give track 8 a chance of 16/64, 13 12/64, 16 9/64 and 6 27/64.
    if (PresentationRandomInt(4) == 1)
      track = 8;
    else if (PresentationRandomInt(4) == 1)
      track = 13;
    else
      track = PresentationRandomInt(4) != 1 ? 6 : 16;
  }
  if (track != 0) SoundOutcalls.RequestMusicTrack(track, 1);
}

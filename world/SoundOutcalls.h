#pragma once
// Sounds and music the rules ask for. They are heard on this machine only and draw
// from the presentation stream, never from the world's. Unbound, nothing sounds.
#include <cstdint>

struct TSoundOutcalls {
  void (*PlaySoundEffect)(int32_t id);
  // The page clicks' sound on channel 1.
  void (*PlayChannel1Sound)(int32_t id);
  void (*PlayAttackSound)(int32_t x, int32_t y);
  void (*PlayFigureDeathSound)(int32_t x, int32_t y);
  // Sets the music state: WantedTrack := track, MusicChangeRequest := request.
  void (*RequestMusicTrack)(int32_t track, int32_t request);
  void (*PickMusicMood)();
  // An advisor remark: its speech (an id of the speech table) on channel 0 and the
  // advisor's video (2..6) beside it.
  void (*PlayAdvisorSpeech)(int32_t speechId, int32_t video);
};

extern TSoundOutcalls SoundOutcalls;

// The entries as they stand before any binding.
TSoundOutcalls UnboundSoundOutcalls();

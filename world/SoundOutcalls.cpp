/*
 * Supplies the starting sound table, whose entries are functions that do nothing, so callers can
 * use an entry before real sound is bound.
 */
#include "world/SoundOutcalls.h"

TSoundOutcalls UnboundSoundOutcalls() {
  return TSoundOutcalls{
      .PlaySoundEffect = [](int32_t) {},
      .PlayChannel1Sound = [](int32_t) {},
      .PlayAttackSound = [](int32_t, int32_t) {},
      .PlayFigureDeathSound = [](int32_t, int32_t) {},
      .RequestMusicTrack = [](int32_t, int32_t) {},
      .PickMusicMood = [] {},
      .PlayAdvisorSpeech = [](int32_t, int32_t) {},
  };
}

TSoundOutcalls SoundOutcalls = UnboundSoundOutcalls();

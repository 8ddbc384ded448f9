/*
 * Fills the sound and view outcall tables with this layer's functions, so code in the world layer
 * can call them without including graphics headers. The multiplayer bindings run first.
 */
#include "graphics/GraphicsBindings.h"

#include "graphics/DSSTREAM.h"
#include "graphics/FigurePlace.h"
#include "graphics/FrameState.h"
#include "graphics/MiniMapPicture.h"
#include "multiplayer/MultiplayerBindings.h"
#include "world/SoundOutcalls.h"
#include "world/ViewOutcalls.h"

void BindGraphicsOutcalls() {
  BindMultiplayerOutcalls();
  SoundOutcalls.PlaySoundEffect = [](int32_t id) { PlaySoundEffect(uint32_t(id)); };
  SoundOutcalls.PlayChannel1Sound = [](int32_t id) { PlayChannel1Sound(uint32_t(id)); };
  SoundOutcalls.PlayAttackSound = PlayAttackSound;
  SoundOutcalls.PlayFigureDeathSound = PlayFigureDeathSound;
  // Nothing plays here: the track and the request are only left in shared variables.
  SoundOutcalls.RequestMusicTrack = [](int32_t track, int32_t request) {
    WantedTrack = track;
    MusicChangeRequest = request;
  };
  ViewOutcalls.UpdateMiniMapArea = UpdateMiniMapArea;
  ViewOutcalls.TileHiddenFromView = TileBehindBuilding;
  // The second argument is dropped.
  SoundOutcalls.PlayAdvisorSpeech = [](int32_t speechId, int32_t) {
    AdvisorVideoOn = 1;
    PlayChannel0Sound(uint32_t(speechId));
  };
}

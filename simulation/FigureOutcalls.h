#pragma once
// What route search, movement and combat call outside themselves: the
// network-aware orders and removals, the visibility and mini-map updates, sounds,
// advisor remarks and the music request. The program binds the real operations at
// start; until a binding is made an entry does nothing (the authority query says
// "single game"), and tests bind recorders.
//
// Shared effects (orders, removals) are issued only by the machine with authority
// over the world (the host, or the player of a single game); every machine runs
// the same movement and combat, so the others would issue each effect again.
#include <cstdint>

struct TFigureOutcalls {
  bool (*HasWorldAuthority)();
  void (*NetSetFigureDestination)(int32_t figure, int32_t x, int32_t y);
  void (*NetSetFigureTargetBuilding)(int32_t figure, int32_t x, int32_t y);
  void (*NetSetFigureTargetFigure)(int32_t figure, int32_t x, int32_t y);
  void (*NetReleaseFigure)(int32_t figure);
  void (*NetDemolishBuilding)(int32_t slot);
  int32_t (*RevealAround)(int32_t x, int32_t y, int32_t countdown);
  void (*UpdateMiniMapArea)(int32_t x, int32_t y, int32_t w, int32_t h);
  void (*PlayAttackSound)(int32_t x, int32_t y);
  void (*PlayFigureDeathSound)(int32_t x, int32_t y);
  void (*SetViewMarkIfEmpty)(int32_t x, int32_t y, int32_t value);
  void (*SayAdvisorS)(int32_t remark, int32_t odds);
  // Sets the music state: WantedTrack := track, MusicChangeRequest := request.
  void (*RequestMusicTrack)(int32_t track, int32_t request);
  void (*ReassignComputerFigures)(int32_t figure);
};

extern TFigureOutcalls FigureOutcalls;

// The entries as they stand before any binding.
TFigureOutcalls UnboundFigureOutcalls();

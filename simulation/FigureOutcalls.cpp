#include "simulation/FigureOutcalls.h"

namespace {

// Stand-ins until the layers that own these operations are bound.
bool SingleGame() { return true; }
void NoOrder(int32_t, int32_t, int32_t) {}
void NoRemoval(int32_t) {}
// Returns the countdown one lower and stops at 0: 3 gives 2, 1 gives 0, and 0 or a negative value
// gives 0.
int32_t NoReveal(int32_t, int32_t, int32_t countdown) { return countdown > 0 ? countdown - 1 : 0; }
void NoArea(int32_t, int32_t, int32_t, int32_t) {}
void NoTileEffect(int32_t, int32_t) {}
void NoMark(int32_t, int32_t, int32_t) {}
void NoPair(int32_t, int32_t) {}

}  // namespace

TFigureOutcalls UnboundFigureOutcalls() {
  return TFigureOutcalls{
      .HasWorldAuthority = SingleGame,
      .NetSetFigureDestination = NoOrder,
      .NetSetFigureTargetBuilding = NoOrder,
      .NetSetFigureTargetFigure = NoOrder,
      .NetReleaseFigure = NoRemoval,
      .NetDemolishBuilding = NoRemoval,
      .RevealAround = NoReveal,
      .UpdateMiniMapArea = NoArea,
      .PlayAttackSound = NoTileEffect,
      .PlayFigureDeathSound = NoTileEffect,
      .SetViewMarkIfEmpty = NoMark,
      .SayAdvisorS = NoPair,
      .RequestMusicTrack = NoPair,
      .ReassignComputerFigures = NoRemoval,
  };
}

TFigureOutcalls FigureOutcalls = UnboundFigureOutcalls();

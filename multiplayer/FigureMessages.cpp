/*
 * Checks and applies the figure messages against the Figures table. For a creation request, the
 * machine that handles it picks the slot, and the announcement then puts the figure into that same
 * slot elsewhere. The three order functions give the world's order rules the signature that
 * TFigureOrder takes as its template argument.
 */
#include "multiplayer/FigureMessages.h"

#include "multiplayer/NetRole.h"
#include "world/FigureOrders.h"
#include "world/Figures.h"
#include "world/MapHelpers.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

bool TCreateFigure::Check() const {
  // The named slot must still be free here: if it already has an owner, the record fails the
  // check.
  return InsideMap(X, Y) && IsFigureSlot(Slot) && Figures[Slot].Owner == NoOwner && IsPlayerIndex(Owner) &&
         IsFigureType(Type);
}
void TCreateFigure::Apply() const { CreateFigureInSlot(Slot, X, Y, Owner, Type); }

bool TCreateFigureRequest::Check() const { return InsideMap(X, Y) && IsPlayerIndex(Owner) && IsFigureType(Type); }
bool TCreateFigureRequest::ApplyInSingleGame() const { return CreateFigure(X, Y, Owner, Type) != 0; }
bool TCreateFigureRequest::ApplyOnHost() const { return HostCreateFigure(X, Y, Owner, Type) != 0; }

int32_t HostCreateFigure(int32_t x, int32_t y, int32_t owner, int32_t type) {
  const int32_t figure = CreateFigure(x, y, owner, type);
  // Slot 0 means that no figure was created, so nothing is sent and the caller gets the 0 back.
  if (figure != 0) SendToAll(TCreateFigure{figure, x, y, owner, type});
  return figure;
}

// The slot test comes first, so an out-of-range number gives false before it can index Figures.
bool FigureOwnedBy(int32_t figure, int32_t seat) { return IsFigureSlot(figure) && Figures[figure].Owner == seat; }

template <int32_t MessageCode>
bool TFigureSlotMessage<MessageCode>::Check() const {
  return IsFigureSlot(Figure) && Figures[Figure].Owner != NoOwner;
}
// Check is defined in this source file, so each message code used elsewhere needs its
// instantiation here to link.
template struct TFigureSlotMessage<NetReleaseFigureMsg>;
template struct TFigureSlotMessage<NetReleaseFigureToHost>;

void TReleaseFigure::Apply() const { ReleaseFigure(Figure); }

void ApplyFigureDestination(int32_t figure, int32_t x, int32_t y) { SetFigureDestination(figure, x, y); }
void ApplyFigureTargetBuilding(int32_t figure, int32_t x, int32_t y) { SetFigureTargetBuilding(figure, x, y); }
void ApplyFigureTargetFigure(int32_t figure, int32_t x, int32_t y) { SetFigureTargetFigure(figure, x, y); }

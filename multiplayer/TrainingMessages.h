#pragma once
// A client's training (1056 to the host, ours, 20 bytes: +4 player, +8 building
// slot, +12 figure type, +16 unused). A client's training job runs on its own
// machine, but the host takes its cost and keeps the training in its books, and
// creates a client's figure (103) only for a training it took, near the building
// that trained it: a member cannot raise figures from nothing.
#include <cstdint>

#include "multiplayer/FigureMessages.h"
#include "multiplayer/NetMessage.h"

struct TTrainingRequest {
  static constexpr int32_t Code = NetTrainingToHost;
  static constexpr size_t Size = 20;
  int32_t Player = 0, BuildingSlot = 0, Type = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Player);
    f.I32(m.BuildingSlot);
    f.I32(m.Type);
  }
  // A player 0..3, a finished building of that player, a type that is trained (the
  // free Reiter at a Markt).
  bool Check() const;
};

// A client's training, asked of the host for its own player only (every machine
// starts the free Reiter of every owner's Markt at the start; the owner's asks).
// The machines with authority charge the cost themselves.
void NetBeginTraining(int32_t player, int32_t buildingSlot, int32_t figureType);

// The host's part of a client's training: the sender's own player and building.
// The cost is charged when the host's books hold it; the training is kept then.
void ReceiveTrainingOnHost(int32_t senderId, const TTrainingRequest& request);

// The host's part of a client's figure: taken for a training of the sender's that
// the host keeps, of the figure's type, that has run its time, whose building still
// is the sender's and stands within the reach of a finished training's search (the
// training is used up). False when the sender may not ask for it.
bool ReceiveTrainedFigureOnHost(int32_t seat, const TCreateFigureRequest& request);

// Forgets the trainings kept (a new game).
void ResetTrainings();

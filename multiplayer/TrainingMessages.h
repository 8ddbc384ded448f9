#pragma once
// A client's training (1056 to the host, ours, 20 bytes: +4 player, +8 building
// slot, +12 figure type, +16 unused) and its cancel (1057, ours, the same layout).
// A client's training job runs on its own machine, but the host takes its cost and
// keeps the training in its books, gives half of it back for a cancel of a
// training it keeps, and creates a client's figure (103) only for a training it
// took, near the building that trained it: a member cannot raise figures or money
// from nothing.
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
  // A player 0..3, a finished building of that player, a type that building trains
  // (the free Reiter at a Markt).
  bool Check() const;
};

struct TTrainingCancelRequest {
  static constexpr int32_t Code = NetTrainingCancelToHost;
  static constexpr size_t Size = TTrainingRequest::Size;
  int32_t Player = 0, BuildingSlot = 0, Type = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    TTrainingRequest::Layout(f, m);
  }
};

// A client's training, asked of the host for its own player only (every machine
// starts the free Reiter of every owner's Markt at the start; the owner's asks).
// The machines with authority charge the cost themselves.
void NetBeginTraining(int32_t player, int32_t buildingSlot, int32_t figureType);

// A client's cancel of its own training at the building, asked of the host: the
// job is gone on the client at once, the half of the cost comes from the host.
void NetCancelTraining(int32_t player, int32_t buildingSlot, int32_t figureType);

// The host's part of a client's training: the sender's own player and building.
// The cost is charged when the host's books hold it; the training is kept then.
void ReceiveTrainingOnHost(int32_t senderId, const TTrainingRequest& request);

// The host's part of a client's cancel: the training of that type at that building
// of the sender's that the host keeps is dropped, and half its cost credited to
// all. A training the host never took, or one used up, gives nothing back.
void ReceiveTrainingCancelOnHost(int32_t senderId, const TTrainingCancelRequest& request);

// The host's part of a client's figure: taken for a training of the sender's that
// the host keeps, of the figure's type, that has run its time, whose building still
// is the sender's and stands within the reach of a finished training's search (the
// training is used up). False when the sender may not ask for it.
bool ReceiveTrainedFigureOnHost(int32_t seat, const TCreateFigureRequest& request);

// Forgets the trainings kept (a new game).
void ResetTrainings();

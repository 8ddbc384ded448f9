#pragma once
// The single / host / client rule, in one place. Every piece of shared state
// changes on one machine first, the authority: in a single game the change is
// applied at once; the host applies it and broadcasts it to every machine; a
// client only sends the request to the host, which checks it, applies it and
// broadcasts it, and the client applies the change when the broadcast comes back.
//
// A request message names the change it asks for (ToChange) and a check of its
// own; a request whose handling is not the plain apply-and-broadcast names it:
// ApplyInSingleGame, ApplyOnHost, and ReceivedOnHost for a client's request.
#include <functional>

#include "multiplayer/NetMessage.h"

enum class TNetRole { Single, Host, Client };
TNetRole CurrentNetRole();
// True in a single game and on the host: where shared rules run.
bool HoldsWorldAuthority();

// While the host runs a lockstep step, what it decides waits for the step's end:
// a client takes the host's broadcasts only after it has run the same step, so
// the host applies them at that point too. Outside a step (input, a client's
// request) the host decides at once.
void BeginHostStep();
// Applies and broadcasts what waited, in the order it was decided.
void EndHostStep();
bool InHostStep();
void DeferToStepEnd(std::function<void()> decision);

// A change checked and applied here; false when the check refused it.
template <typename Change>
bool ApplyChange(const Change& change) {
  if (!change.Check()) return false;
  change.Apply();
  return true;
}

// The host's part: checked and applied here, then sent to every machine.
template <typename Change>
bool ApplyAndBroadcast(const Change& change) {
  if (!ApplyChange(change)) return false;
  if (WorthSending(change)) SendToAll(change);
  return true;
}

template <typename Request>
bool ApplyRequestOnHost(const Request& request) {
  if (!request.Check()) return false;
  if constexpr (requires { request.ApplyOnHost(); })
    return request.ApplyOnHost();
  else
    return ApplyAndBroadcast(request.ToChange());
}

template <typename Request>
bool ApplyRequestInSingleGame(const Request& request) {
  // The change's own check guards a single game; the request's guards the host.
  if constexpr (requires { request.ApplyInSingleGame(); })
    return request.ApplyInSingleGame();
  else
    return ApplyChange(request.ToChange());
}

// Issues a request by this machine's role. True when the change was applied here,
// or (a client) when the request went to the host, or (the host in a step) when it
// waits for the step's end.
template <typename Request>
bool Issue(const Request& request) {
  switch (CurrentNetRole()) {
    case TNetRole::Single:
      return ApplyRequestInSingleGame(request);
    case TNetRole::Host:
      if (InHostStep()) {
        DeferToStepEnd([request] { ApplyRequestOnHost(request); });
        return true;
      }
      return ApplyRequestOnHost(request);
    case TNetRole::Client:
      if (WorthSending(request)) SendToHost(request);
      return true;
  }
  return false;
}

// The host's handling of a client's request.
template <typename Request>
void ReceiveRequestOnHost(const Request& request) {
  if constexpr (requires { request.ReceivedOnHost(); }) {
    if (request.Check()) request.ReceivedOnHost();
  } else {
    ApplyRequestOnHost(request);
  }
}

// The same for a request from the member holding `seat` (-1: none): it is taken
// only when it acts for that seat's player on what the player owns
// (`SentBy(seat)` of each request). False when the sender may not ask for it;
// a request it may ask for that the rules refuse is not the sender's fault.
template <typename Request>
bool ReceiveRequestOnHost(int32_t seat, const Request& request) {
  if (seat < 0 || !request.SentBy(seat)) return false;
  ReceiveRequestOnHost(request);
  return true;
}

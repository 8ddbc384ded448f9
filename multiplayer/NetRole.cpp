#include "multiplayer/NetRole.h"

#include <vector>

#include "world/GameFlags.h"

TNetRole CurrentNetRole() {
  if (NetworkGame != 1) return TNetRole::Single;
  return IsHost ? TNetRole::Host : TNetRole::Client;
}

bool HoldsWorldAuthority() { return CurrentNetRole() != TNetRole::Client; }

namespace {
bool HostStepRunning = false;
std::vector<std::function<void()>> Deferred;
}  // namespace

void BeginHostStep() { HostStepRunning = CurrentNetRole() == TNetRole::Host; }

void EndHostStep() {
  HostStepRunning = false;
  // A decision may decide more (a placement charges its cost): those run at once now.
  std::vector<std::function<void()>> due;
  due.swap(Deferred);
  for (auto& decision : due) decision();
}

bool InHostStep() { return HostStepRunning; }

void DeferToStepEnd(std::function<void()> decision) { Deferred.push_back(std::move(decision)); }

#include "multiplayer/NetRole.h"

#include "world/GameFlags.h"

TNetRole CurrentNetRole() {
  if (NetworkGame != 1) return TNetRole::Single;
  return IsHost ? TNetRole::Host : TNetRole::Client;
}

bool HoldsWorldAuthority() { return CurrentNetRole() != TNetRole::Client; }

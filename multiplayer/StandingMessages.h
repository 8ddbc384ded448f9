#pragma once
// A player's standing and church settings (1025 to all, 1024 to the host, 28
// bytes): they change only on the machine that runs the player (advice, aid, the
// church page, the standing's own drift), which sends them after such a change;
// every other machine takes them, the owner keeps its own (newer) standing. A
// client's church settings take effect on its own machine too only when the host
// sends them back, so that the churches of every machine spread the same
// influence at the same fees from the same step on.
#include <array>
#include <cstdint>

#include "multiplayer/NetMessage.h"

struct TPlayerStanding {
  static constexpr int32_t Code = NetPlayerStanding;
  static constexpr size_t Size = 28;
  int32_t Player = 0;
  int32_t Standing = 0;
  std::array<int32_t, 4> Church{};  // teaching, help, mission, care: 0..3
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Player);
    f.I32(m.Standing);
    for (auto& c : m.Church) f.I32(c);
  }
  // The player's values as this machine holds them.
  static TPlayerStanding Current(int32_t player);
  // A player 0..3, a standing 0..46 and every setting 0..3.
  bool Check() const;
  void Apply() const;
};

struct TPlayerStandingRequest {
  static constexpr int32_t Code = NetPlayerStandingToHost;
  static constexpr size_t Size = TPlayerStanding::Size;
  int32_t Player = 0;
  int32_t Standing = 0;
  std::array<int32_t, 4> Church{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    TPlayerStanding::Layout(f, m);
  }
  bool Check() const { return ToChange().Check(); }
  TPlayerStanding ToChange() const { return {Player, Standing, Church}; }
  // A client speaks for its own player only.
  bool SentBy(int32_t seat) const { return Player == seat; }
};

// In a network game: the local player's standing and church settings to every
// other machine (a client through the host). In a single game, or for a player
// this machine does not run, nothing.
void SendPlayerStanding(int32_t player);

#pragma once
// The messages of the game as a whole: the lockstep tick (110 to all) and its
// answer (111 to the host), a player's defeat (112 to that player's machine), the
// game speed (1005) and the weather (1009) to all. The lockstep and the speed are
// taken by the game tick of the shell; defeat and weather apply here.
#include <cstdint>

#include "multiplayer/NetMessage.h"

template <int32_t MessageCode>
struct TLockstepMessage {
  static constexpr int32_t Code = MessageCode;
  static constexpr size_t Size = 12;
  template <typename Fields, typename Self>
  static void Layout(Fields&, Self&) {}
};
using TLockstepTick = TLockstepMessage<NetLockstepTick>;
using TLockstepAck = TLockstepMessage<NetLockstepAck>;

// Reasons: 1 debt, 2 too few inhabitants, 3 no Prinz and no Haupthaus, 4 standing,
// 5 + p when player p reached its goal first.
struct TPlayerLost {
  static constexpr int32_t Code = NetPlayerLost;
  static constexpr size_t Size = 12;
  int32_t Reason = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Reason);
  }
  bool Check() const { return Reason >= 1 && Reason <= 8; }
  void Apply() const;
};

// Sent guaranteed but not asynchronously: it must not overtake the tick. The speed
// and the pause act on every machine at the same step, so they are decided on the
// host: a client sends its change to the host, which applies it and sends it on to
// all (the same codes both ways).
struct TGameSpeed {
  static constexpr int32_t Code = NetGameSpeed;
  static constexpr size_t Size = 12;
  static constexpr uint32_t Flags = SendGuaranteed;
  int32_t Speed = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Speed);
  }
  bool Check() const { return Speed >= 0 && Speed <= 5; }
  void Apply() const;
};

// 1030 (ours): the pause, 12 bytes: +4 paused (0 or 1), +8 the player who paused
// or went on. A client's own claim there counts for nothing: the host puts in the
// seat the record came from before it sends it on.
struct TGamePause {
  static constexpr int32_t Code = NetPause;
  static constexpr size_t Size = 12;
  static constexpr uint32_t Flags = SendGuaranteed;
  int32_t Paused = 0;
  int32_t Player = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Paused);
    f.I32(m.Player);
  }
  bool Check() const { return (Paused == 0 || Paused == 1) && Player >= 0 && Player <= 3; }
  void Apply() const;
};

// The player whose pause stands (or whose going on ended the last one); -1 before any.
extern int32_t PausingPlayer;

// Single game: at once. Host: at once and to all. Client: to the host, and applied
// when the host sends it back.
void NetSetGameSpeed(int32_t speed);
void NetSetPause(bool paused);

struct TWeather {
  static constexpr int32_t Code = NetWeather;
  static constexpr size_t Size = 12;
  int32_t Weather = 0, RainCountdown = 0;
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Weather);
    f.I32(m.RainCountdown);
  }
  bool Check() const { return Weather >= 0 && Weather <= 2; }
  void Apply() const;
};

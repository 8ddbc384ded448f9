#pragma once
// The market's prices (1020 to all): the host computes them and sends every
// price; the others take them whole. A table with a negative price is refused.
// A player's stocks (1022 to all, 1021 to the host): the machine that runs the
// player's economy sends them after production; every other machine takes them,
// the owner keeps its own (newer) ones.
#include <array>
#include <cstdint>

#include "multiplayer/NetMessage.h"
#include "world/WorldTypes.h"

struct TMarketPrices {
  static constexpr int32_t Code = NetMarketPrices;
  static constexpr size_t Size = 4 + GoodsCount * 4;
  std::array<int32_t, GoodsCount> Prices{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    for (auto& p : m.Prices) f.I32(p);
  }
  // The prices as this machine holds them.
  static TMarketPrices Current();
  bool Check() const;
  void Apply() const;
};

// On the host: the prices to every other machine. Elsewhere nothing.
void SendMarketPrices();

struct TPlayerStocks {
  static constexpr int32_t Code = NetPlayerStocks;
  static constexpr size_t Size = 8 + GoodsCount * 4;
  int32_t Player = 0;
  std::array<int32_t, GoodsCount> Stocks{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Player);
    for (auto& s : m.Stocks) f.I32(s);
  }
  // The player's stocks as this machine holds them.
  static TPlayerStocks Current(int32_t player);
  bool Check() const;
  void Apply() const;
};

struct TPlayerStocksRequest {
  static constexpr int32_t Code = NetPlayerStocksToHost;
  static constexpr size_t Size = TPlayerStocks::Size;
  int32_t Player = 0;
  std::array<int32_t, GoodsCount> Stocks{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    TPlayerStocks::Layout(f, m);
  }
  bool Check() const { return ToChange().Check(); }
  TPlayerStocks ToChange() const { return {Player, Stocks}; }
};

// In a network game: the player's stocks from the machine that runs the player
// to every other. In a single game nothing.
void SendPlayerStocks(int32_t player);
// The host's part of a client's stocks: taken only for the sender's own player
// (the host checks a client's offers and sales against them), then sent on.
void ReceivePlayerStocksOnHost(int32_t senderId, const TPlayerStocksRequest& request);

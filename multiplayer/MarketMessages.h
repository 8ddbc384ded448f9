#pragma once
// The market's prices (1020 to all): the host computes them and sends every
// price; the others take them whole. A table with a negative price is refused.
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

#pragma once
// A player's row of trade contracts (1041 to all, 1040 to the host; 11 records of
// partner, good, price level, quantity level, months): the machine that runs the
// player sends the row after every change, so that every machine counts the same
// contracts. A row is taken only when every record is one the rules know; the
// owner keeps its own row, which may have moved on since.
#include <array>
#include <cstdint>

#include "multiplayer/NetMessage.h"

constexpr int32_t ContractRowWords = 11 * 5;

struct TTradeContracts {
  static constexpr int32_t Code = NetTradeContracts;
  static constexpr size_t Size = 8 + ContractRowWords * 4;
  int32_t Player = 0;
  std::array<int32_t, ContractRowWords> Row{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    f.I32(m.Player);
    for (auto& w : m.Row) f.I32(w);
  }
  // The player's row as this machine holds it.
  static TTradeContracts Current(int32_t player);
  bool Check() const;
  void Apply() const;
};

struct TTradeContractsRequest {
  static constexpr int32_t Code = NetTradeContractsToHost;
  static constexpr size_t Size = TTradeContracts::Size;
  int32_t Player = 0;
  std::array<int32_t, ContractRowWords> Row{};
  template <typename Fields, typename Self>
  static void Layout(Fields& f, Self& m) {
    TTradeContracts::Layout(f, m);
  }
  bool Check() const { return ToChange().Check(); }
  // The sender's own row.
  bool SentBy(int32_t seat) const { return Player == seat; }
  TTradeContracts ToChange() const { return {Player, Row}; }
  // A single game has nobody to tell.
  bool ApplyInSingleGame() const { return true; }
};

// In a network game: the local player's row to the other machines. Elsewhere nothing.
void SendTradeContracts(int32_t player);

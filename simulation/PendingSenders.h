#pragma once
// The senders and network-aware wrappers of the multiplayer layer that the
// commands use. Until the multiplayer layer provides them, each records what it
// would send, so the single / host / client rule of the commands can be checked.
#include <cstdint>
#include <vector>

struct TSentMessage {
  int32_t Code;
  bool ToHost;               // false = to all machines
  std::vector<int32_t> Words;  // the payload after the code, field by field
};
std::vector<TSentMessage>& SentMessages();

void SendMoneyChange(int32_t code, int32_t player, int32_t amount);
void SendMoneyChangeToHost(int32_t code, int32_t player, int32_t amount);
void SendPlaceBuilding(int32_t x, int32_t y, int32_t player, int32_t type);
void SendPlaceBuildingToHost(int32_t x, int32_t y, int32_t player, int32_t money, int32_t builder, int32_t type);
void SendTradeTable(int32_t code);
void SendTradeTableToHost(int32_t code);
void SendCreateFigure(int32_t slot, int32_t x, int32_t y, int32_t owner, int32_t type);
void SendCreateFigureToHost(int32_t x, int32_t y, int32_t owner, int32_t type);
void SendReleaseFigure(int32_t figure);
void SendReleaseFigureToHost(int32_t figure);
void SendDemolishBuilding(int32_t slot);
void SendDemolishBuildingToHost(int32_t slot);

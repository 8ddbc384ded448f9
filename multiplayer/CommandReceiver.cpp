#include "multiplayer/CommandReceiver.h"

#include "multiplayer/NetCommands.h"
#include "multiplayer/NetTransport.h"
#include "multiplayer/PelkNet.h"
#include "platform/ByteStream.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/WorldData.h"

namespace {

constexpr size_t PlacementSize = 24;
constexpr size_t FigureSize = 20;
constexpr size_t SlotSize = 8;
constexpr size_t MoneySize = 12;
constexpr size_t LostSize = 12;

TOfferEntry* Board(int32_t index) {
  switch (index) {
    case 0:
      return GameState.OfferBoard;
    case 1:
      return GameState.HarbourSellOffers;
    case 2:
      return GameState.HarbourBuyRequests;
    default:
      return nullptr;
  }
}

bool ValidEntry(const TOfferEntry& e) {
  const bool seller = e.Seller == NoOwner || IsPlayerIndex(e.Seller);
  const bool good = e.Good == NoOwner || (e.Good >= 0 && e.Good < GoodsCount);
  return seller && good;
}

// A whole board, taken only when every entry names a known seller and good.
bool ReadBoard(platform::TByteReader& in, int32_t index) {
  TOfferEntry incoming[OfferSlots];
  for (auto& e : incoming) {
    e.Seller = in.I32();
    e.Good = in.I32();
    e.Quantity = in.I32();
    e.UnitPrice = in.I32();
    e.DayTicks = in.I32();
    e.Spare = in.I32();
  }
  if (!in.Ok()) return false;
  for (const auto& e : incoming)
    if (!ValidEntry(e)) return false;
  TOfferEntry* board = Board(index);
  for (int32_t i = 0; i < OfferSlots; ++i) board[i] = incoming[i];
  return true;
}

void ReceiveOnHost(int32_t code, platform::TByteReader& in) {
  switch (code) {
    case NetPlaceBuildingToHost: {
      const int32_t x = in.I32(), y = in.I32();
      const int32_t player = in.U16(), type = in.U16();
      const int32_t builder = in.I32();
      in.I32();  // the requester's money: the host's own record decides
      // A person founding a building becomes it: released only when it stands.
      if (in.Ok() && HostPlaceBuilding(x, y, player, builder, type) && IsFigureSlot(builder) &&
          Figures[builder].Owner == player)
        NetReleaseFigure(builder);
      break;
    }
    case NetCreateFigureToHost: {
      in.I32();
      const int32_t x = in.I32(), y = in.I32();
      const int32_t owner = in.U16(), type = in.U16();
      if (in.Ok()) HostCreateFigure(x, y, owner, type);
      break;
    }
    case NetReleaseFigureToHost: {
      const int32_t figure = in.U16();
      if (in.Ok() && IsFigureSlot(figure) && Figures[figure].Owner != NoOwner) NetReleaseFigure(figure);
      break;
    }
    case NetDemolishBuildingToHost: {
      const int32_t slot = in.I32();
      if (in.Ok() && IsBuildingSlot(slot) && Buildings[slot].Owner != NoOwner) NetDemolishBuilding(slot);
      break;
    }
    case NetCreditToHost:
    case NetChargeToHost: {
      const int32_t player = in.I32(), amount = in.I32();
      if (!in.Ok() || !IsPlayerIndex(player)) break;
      if (code == NetCreditToHost)
        NetCreditMoney(player, amount);
      else
        NetChargeMoney(player, amount);
      break;
    }
    case NetOfferBoardToHost:
    case NetHarbourSellOffersToHost:
    case NetHarbourBuyRequestsToHost: {
      const int32_t index = code - NetOfferBoardToHost;
      if (ReadBoard(in, index)) SendTradeTable(NetOfferBoard + index);
      break;
    }
    default:
      break;  // broadcasts come from the host itself
  }
}

void ReceiveOnMachine(int32_t code, platform::TByteReader& in) {
  switch (code) {
    case NetPlaceBuildingMsg: {
      const int32_t x = in.I32(), y = in.I32();
      const int32_t player = in.U16(), type = in.U16();
      if (in.Ok()) InsertBuilding(x, y, player, type);
      break;
    }
    case NetCreateFigureMsg: {
      const int32_t slot = in.I32(), x = in.I32(), y = in.I32();
      const int32_t owner = in.U16(), type = in.U16();
      if (in.Ok()) CreateFigureInSlot(slot, x, y, owner, type);
      break;
    }
    case NetReleaseFigureMsg: {
      const int32_t figure = in.U16();
      if (in.Ok()) ReleaseFigure(figure);
      break;
    }
    case NetDemolishBuildingMsg: {
      const int32_t slot = in.I32();
      if (in.Ok()) DemolishBuilding(slot);
      break;
    }
    case NetCharge:
    case NetCredit: {
      const int32_t player = in.I32(), amount = in.I32();
      if (!in.Ok()) break;
      if (code == NetCharge)
        ChargeMoney(player, amount);
      else
        CreditMoney(player, amount);
      break;
    }
    case NetOfferBoard:
    case NetHarbourSellOffers:
    case NetHarbourBuyRequests:
      ReadBoard(in, code - NetOfferBoard);
      break;
    default:
      break;  // requests go to the host only
  }
}

size_t RecordSize(int32_t code) {
  switch (code) {
    case NetPlaceBuildingToHost:
    case NetPlaceBuildingMsg:
      return PlacementSize;
    case NetCreateFigureMsg:
    case NetCreateFigureToHost:
      return FigureSize;
    case NetReleaseFigureToHost:
    case NetReleaseFigureMsg:
    case NetDemolishBuildingToHost:
    case NetDemolishBuildingMsg:
      return SlotSize;
    case NetPlayerLost:
      return LostSize;
    case NetCreditToHost:
    case NetChargeToHost:
    case NetCharge:
    case NetCredit:
      return MoneySize;
    case NetOfferBoard:
    case NetHarbourSellOffers:
    case NetHarbourBuyRequests:
    case NetOfferBoardToHost:
    case NetHarbourSellOffersToHost:
    case NetHarbourBuyRequestsToHost:
      return TradeTableRecordSize;
    default:
      return 0;
  }
}

}  // namespace

bool ReceiveCommandRecord(std::span<const uint8_t> record) {
  platform::TByteReader in(record);
  const int32_t code = in.I32();
  const size_t size = RecordSize(code);
  if (!in.Ok() || size == 0) return false;
  if (record.size() != size || NetworkGame != 1) return true;
  if (code == NetPlayerLost) {
    const int32_t reason = in.I32();
    SetGameLost(reason);
  } else if (IsHost) {
    ReceiveOnHost(code, in);
  } else {
    ReceiveOnMachine(code, in);
  }
  return true;
}

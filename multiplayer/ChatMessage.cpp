#include "multiplayer/ChatMessage.h"

#include <algorithm>

#include "multiplayer/DXPlayAS.h"
#include "multiplayer/NetCodes.h"
#include "multiplayer/NetState.h"
#include "multiplayer/NetTransport.h"
#include "multiplayer/SessionOutcalls.h"
#include "platform/ByteStream.h"
#include "platform/Text1252.h"

std::vector<uint8_t> EncodeChat(const std::string& text) {
  const std::string cut = platform::ToCp1252(text).substr(0, ChatTextLimit);
  platform::TByteWriter out;
  out.I32(NetChat);
  out.Bytes(cut.data(), cut.size());
  for (int i = 0; i < 4; ++i) out.U8(0);
  return out.Take();
}

std::optional<std::string> DecodeChat(std::span<const uint8_t> record) {
  if (record.size() < 8 || record.size() > ChatTextLimit + 8) return std::nullopt;
  platform::TByteReader in(record);
  if (in.I32() != NetChat) return std::nullopt;
  const auto text = record.subspan(4);
  const auto end = std::find(text.begin(), text.end(), uint8_t{0});
  // The zero must end a text the sender could have written: at most the limit.
  if (end == text.end() || static_cast<size_t>(end - text.begin()) > ChatTextLimit) return std::nullopt;
  return std::string(text.begin(), end);
}

void SendChatText(const std::string& text) { SendRecord(RouteAll, SendGuaranteedAsync, EncodeChat(text)); }

std::string ChatLine(const std::string& senderName, const std::string& text) { return "<" + senderName + ">: " + text; }

void ReceiveChat(int32_t senderId, std::span<const uint8_t> record) {
  const auto text = DecodeChat(record);
  if (!text) return;
  // A seat's name is the one the host's table gives it (made unique there); a
  // member without a seat goes by the name it gave the session.
  std::string name = "?";
  const int32_t seat = PlayerNumberOfId(senderId);
  if (seat >= 0 && !NetPlayers[static_cast<size_t>(seat)].Name.empty())
    name = NetPlayers[static_cast<size_t>(seat)].Name;
  else if (DPlayer != nullptr)
    if (const auto directPlay = DPlayer->DirectPlay()) {
      platform::TDPName dpName;
      if (platform::DPSucceeded(directPlay->GetPlayerName(static_cast<platform::DPID>(senderId), dpName)))
        name = platform::PrintableText(dpName.ShortName, 16);
    }
  // One line of the sender's own: a line break or a control in it would let the
  // sender write a line in another player's name.
  SessionOutcalls.AddChatLine(ChatLine(name, platform::PrintableText(*text)));
}

/*
 * Makes random GUIDs, reads the host setting and turns the session layer's system messages into
 * bytes and back. Create and destroy messages start with the same five-field head, so the type and
 * the player id sit at fixed offsets and can be read without decoding the rest. The create decoder
 * mirrors its encoder field by field, so a change to one needs the same change in the other.
 */
#include "platform/DPlayTypes.h"

#include <charconv>
#include <random>

#include "platform/ByteStream.h"

namespace platform {

TGuid NewGuid() {
  static thread_local std::random_device device;
  TGuid guid{};
  // Four 32-bit draws fill the 16 bytes, the low byte of each draw first; no version or variant
  // bits are set.
  for (size_t i = 0; i < guid.size(); i += 4) {
    const uint32_t v = device();
    for (size_t k = 0; k < 4; ++k) guid[i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  return guid;
}

std::optional<TDPAddress> ParseHostAddress(const std::string& text) {
  TDPAddress address;
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) {
    address.Host = text;
    return address;
  }
  address.Host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // from_chars stops at the first non-digit, so the end check refuses "80x". "host:" fails as
  // empty, and 70000 fails the range check that keeps the 16-bit cast exact.
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || value > 65535) return std::nullopt;
  address.Port = static_cast<uint16_t>(value);
  return address;
}

namespace {

void WriteHead(TByteWriter& w, uint32_t type, DPID id, uint32_t currentPlayers, uint32_t dataSize) {
  w.U32(type);
  w.U32(DPPLAYERTYPE_PLAYER);
  w.U32(id);
  w.U32(currentPlayers);
  w.U32(dataSize);
}

}  // namespace

std::vector<uint8_t> EncodeSysCreatePlayer(const TDPSysCreatePlayer& msg) {
  TByteWriter w;
  WriteHead(w, DPSYS_CREATEPLAYERORGROUP, msg.Id, msg.CurrentPlayers, static_cast<uint32_t>(msg.Data.size()));
  // Cut to 255 bytes, since the decoder refuses a longer name.
  const std::string name = msg.ShortName.substr(0, DPMaxNameLength);
  w.U32(16);
  w.U32(0);
  w.U32(static_cast<uint32_t>(name.size()));
  w.Bytes(name.data(), name.size());
  w.Bytes(msg.Data.data(), msg.Data.size());
  return w.Take();
}

std::vector<uint8_t> EncodeSysDestroyPlayer(DPID id, uint32_t currentPlayers) {
  TByteWriter w;
  WriteHead(w, DPSYS_DESTROYPLAYERORGROUP, id, currentPlayers, 0);
  return w.Take();
}

std::vector<uint8_t> EncodeSysSessionLost() {
  TByteWriter w;
  w.U32(DPSYS_SESSIONLOST);
  return w.Take();
}

uint32_t SysMessageType(std::span<const uint8_t> msg) {
  TByteReader r(msg);
  const uint32_t type = r.U32();
  return r.Ok() ? type : 0;
}

DPID SysMessagePlayerId(std::span<const uint8_t> msg) {
  TByteReader r(msg);
  // Skips the type and the player type, 4 bytes each.
  r.Seek(8);
  const DPID id = r.U32();
  return r.Ok() ? id : 0;
}

std::optional<TDPSysCreatePlayer> DecodeSysCreatePlayer(std::span<const uint8_t> msg) {
  TByteReader r(msg);
  if (r.U32() != DPSYS_CREATEPLAYERORGROUP) return std::nullopt;
  TDPSysCreatePlayer out;
  r.U32();
  out.Id = r.U32();
  out.CurrentPlayers = r.U32();
  const uint32_t dataSize = r.U32();
  r.U32();
  r.U32();
  const uint32_t nameLength = r.U32();
  // The reads above are judged here in one go. The name length is held against the bytes left
  // before the resize, so a false length cannot cause a large allocation.
  if (!r.Ok() || nameLength > DPMaxNameLength || nameLength > r.Remaining()) return std::nullopt;
  out.ShortName.resize(nameLength);
  r.Bytes(out.ShortName.data(), nameLength);
  // The data must fill the rest exactly: for a dataSize of 5, both 4 and 6 remaining bytes are
  // refused.
  if (dataSize != r.Remaining()) return std::nullopt;
  out.Data.resize(dataSize);
  r.Bytes(out.Data.data(), dataSize);
  if (!r.Ok()) return std::nullopt;
  return out;
}

}  // namespace platform

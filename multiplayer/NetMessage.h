#pragma once
// One network message is one small unit: its code, its record size and one layout
// function that lists its fields in order after the code. The writer and the
// checking reader walk the same layout, so sending and receiving cannot drift
// apart. A message that changes the world also has a check that changes nothing
// and an apply that runs only after the check passed:
//
//   struct TExample {
//     static constexpr int32_t Code = NetWeather;
//     static constexpr size_t Size = 12;  // the code included; zeros pad up to it
//     int32_t A = 0, B = 0;
//     template <typename Fields, typename Self>
//     static void Layout(Fields& f, Self& m) { f.I32(m.A); f.U16(m.B); }
//     bool Check() const;  // may it be applied? changes nothing
//     void Apply() const;  // the change itself
//   };
//
// All fields are little-endian. A message sends guaranteed and asynchronous
// unless it names its own `Flags`.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "multiplayer/NetCodes.h"
#include "multiplayer/NetTransport.h"
#include "platform/ByteStream.h"

// Walks a layout to write a record.
class TFieldWriter {
 public:
  void I32(int32_t value) { out_.I32(value); }
  void U16(int32_t value) { out_.U16(static_cast<uint16_t>(value)); }  // the low 16 bits
  template <size_t N>
  void Bytes(const std::array<uint8_t, N>& value) {
    out_.Bytes(value.data(), N);
  }
  void Zeros(size_t count) {
    for (size_t i = 0; i < count; ++i) out_.U8(0);
  }
  void PadTo(size_t size) {
    if (out_.Position() < size) Zeros(size - out_.Position());
  }
  std::vector<uint8_t> Take() { return out_.Take(); }

 private:
  platform::TByteWriter out_;
};

// Walks the same layout to read a record; a field past the end leaves Ok() false.
class TFieldReader {
 public:
  explicit TFieldReader(std::span<const uint8_t> record) : in_(record) {}
  void I32(int32_t& value) { value = in_.I32(); }
  void U16(int32_t& value) { value = in_.U16(); }
  template <size_t N>
  void Bytes(std::array<uint8_t, N>& value) {
    in_.Bytes(value.data(), N);
  }
  void Zeros(size_t count) { in_.Seek(in_.Position() + count); }  // padding: not read
  bool Ok() const { return in_.Ok(); }

 private:
  platform::TByteReader in_;
};

template <typename Message>
std::vector<uint8_t> EncodeMessage(const Message& message) {
  TFieldWriter writer;
  writer.I32(Message::Code);
  Message::Layout(writer, message);
  writer.PadTo(Message::Size);
  return writer.Take();
}

// The message of a record of exactly its size and code; nothing otherwise.
template <typename Message>
std::optional<Message> DecodeMessage(std::span<const uint8_t> record) {
  if (record.size() != Message::Size) return std::nullopt;
  TFieldReader reader(record);
  int32_t code = 0;
  reader.I32(code);
  if (code != Message::Code) return std::nullopt;
  Message message{};
  Message::Layout(reader, message);
  if (!reader.Ok()) return std::nullopt;
  return message;
}

template <typename Message>
constexpr uint32_t MessageFlags() {
  if constexpr (requires { Message::Flags; })
    return Message::Flags;
  else
    return SendGuaranteedAsync;
}

// A change of nothing (money of 0) is not worth a record.
template <typename Message>
bool WorthSending(const Message& message) {
  if constexpr (requires { message.WorthSending(); })
    return message.WorthSending();
  else
    return true;
}

template <typename Message>
void SendTo(int32_t to, const Message& message) {
  SendRecord(to, MessageFlags<Message>(), EncodeMessage(message));
}
template <typename Message>
void SendToAll(const Message& message) {
  SendTo(RouteAll, message);
}
template <typename Message>
void SendToHost(const Message& message) {
  SendTo(PlayerIds[0], message);
}

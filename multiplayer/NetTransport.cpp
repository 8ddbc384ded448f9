/*
 * Keeps the one installed transport and the session ids of the seats, and passes each outgoing
 * record on to that transport. With none installed, SendRecord drops the record silently.
 */
#include "multiplayer/NetTransport.h"

#include "platform/ByteStream.h"

std::array<int32_t, 4> PlayerIds = {0, 0, 0, 0};

namespace {
TNetTransport* CurrentTransport = nullptr;
}

void SetNetTransport(TNetTransport* transport) { CurrentTransport = transport; }
TNetTransport* NetTransport() { return CurrentTransport; }

void SendRecord(int32_t to, uint32_t flags, std::vector<uint8_t> record) {
  if (CurrentTransport != nullptr) CurrentTransport->Send(to, flags, std::move(record));
}

int32_t TRecordingTransport::TSent::Int32At(size_t offset) const {
  platform::TByteReader reader(Bytes);
  reader.Seek(offset);
  const int32_t value = reader.I32();
  // A 6-byte record has no full field at offset 4, so the result is 0, the same as for a stored
  // zero.
  return reader.Ok() ? value : 0;
}

uint16_t TRecordingTransport::TSent::UInt16At(size_t offset) const {
  platform::TByteReader reader(Bytes);
  reader.Seek(offset);
  const uint16_t value = reader.U16();
  return reader.Ok() ? value : 0;
}

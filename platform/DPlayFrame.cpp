/*
 * Turns the session messages into length-prefixed byte frames and back. An encoder lets
 * TFrameWriter put down the length slot, magic and kind, appends its fields in a fixed order and
 * has Finish fill in the length. On the receiving side TFrameDecoder gathers stream bytes through
 * Feed, and Next cuts out one body at a time, without its length. FrameKindOf tells which decoder
 * fits that body, and the decoder reads the same fields in the same order through TBodyReader. A
 * field added to an encoder needs its counterpart in the decoder, because leftover bytes make a
 * body invalid.
 */
#include "platform/DPlayFrame.h"

#include <cstring>

#include "platform/ByteStream.h"

namespace platform {
namespace {

// Builds one frame. The constructor writes the header, so the fields must follow in the order the
// matching decoder reads them, and Finish comes last.
class TFrameWriter {
 public:
  explicit TFrameWriter(TFrameKind kind) {
    w_.U32(0);  // length, filled in by Finish
    w_.U32(DPFrameMagic);
    w_.U8(static_cast<uint8_t>(kind));
  }
  TByteWriter& W() { return w_; }
  void Guid(const TGuid& g) { w_.Bytes(g.data(), g.size()); }
  // Cuts the string to DPMaxNameLength bytes without reporting it. The length goes out as a single
  // byte, so that limit has to stay at or below 255. An empty string is just a zero byte.
  void Text(const std::string& s) {
    const size_t n = std::min<size_t>(s.size(), DPMaxNameLength);
    w_.U8(static_cast<uint8_t>(n));
    w_.Bytes(s.data(), n);
  }
  // Sets no limit of its own, while the decoders here refuse a blob above DPMaxMessageSize, so the
  // caller has to keep within it.
  void Blob(const std::vector<uint8_t>& b) {
    w_.U32(static_cast<uint32_t>(b.size()));
    w_.Bytes(b.data(), b.size());
  }
  void Session(const TDPSessionDesc& s) {
    Guid(s.guidInstance);
    Guid(s.guidApplication);
    w_.U32(s.dwFlags);
    w_.U32(s.dwMaxPlayers);
    w_.U32(s.dwCurrentPlayers);
    Text(s.SessionName);
  }
  std::vector<uint8_t> Finish() {
    std::vector<uint8_t> out = w_.Take();
    // The length does not count its own four bytes. A heartbeat is 9 bytes in all and carries the
    // length 5, for magic and kind.
    const auto n = static_cast<uint32_t>(out.size() - 4);
    // Low byte first: a length of 300 becomes 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(n >> (8 * i));
    return out;
  }

 private:
  TByteWriter w_;
};

// Reads a body strictly: the magic and kind must match, and Done() demands that
// every byte was used.
class TBodyReader {
 public:
  TBodyReader(std::span<const uint8_t> body, TFrameKind kind) : r_(body) {
    // A mismatch only sets the flag. The decoder still reads its fields, and Result throws them
    // away at the end.
    if (r_.U32() != DPFrameMagic || r_.U8() != static_cast<uint8_t>(kind)) bad_ = true;
  }
  TByteReader& R() { return r_; }
  TGuid Guid() {
    TGuid g{};
    r_.Bytes(g.data(), g.size());
    return g;
  }
  std::string Text() {
    const uint8_t n = r_.U8();
    // Checked before the string is made, so a length that runs past the body gives an empty string
    // and marks the body bad.
    if (n > r_.Remaining()) {
      bad_ = true;
      return {};
    }
    std::string s(n, '\0');
    r_.Bytes(s.data(), n);
    return s;
  }
  std::vector<uint8_t> Blob(uint32_t max) {
    const uint32_t n = r_.U32();
    // The length comes from the sender and can be anything up to 32 bits, so both limits are
    // tested before memory is reserved for it.
    if (n > max || n > r_.Remaining()) {
      bad_ = true;
      return {};
    }
    std::vector<uint8_t> b(n);
    r_.Bytes(b.data(), n);
    return b;
  }
  TDPSessionDesc Session() {
    TDPSessionDesc s;
    s.guidInstance = Guid();
    s.guidApplication = Guid();
    s.dwFlags = r_.U32();
    s.dwMaxPlayers = r_.U32();
    s.dwCurrentPlayers = r_.U32();
    s.SessionName = Text();
    return s;
  }
  void Fail() { bad_ = true; }
  bool Done() const { return !bad_ && r_.Ok() && r_.Remaining() == 0; }

 private:
  TByteReader r_;
  // Holds the failures found by the checks in this class and by Fail(). The reader keeps its own
  // state in Ok(), and Done() needs both to be good.
  bool bad_ = false;
};

// Last step of the decoders: the value counts only if the whole body was read without failure,
// otherwise the caller gets nullopt and no partly filled message.
template <class T>
std::optional<T> Result(const TBodyReader& r, T value) {
  if (!r.Done()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<uint8_t> EncodeFrame(const THello& f) {
  TFrameWriter w(TFrameKind::Hello);
  w.W().U16(DPFrameVersion);
  w.Guid(f.Application);
  w.Guid(f.Instance);
  w.Text(f.Password);
  return w.Finish();
}

std::optional<THello> DecodeHello(std::span<const uint8_t> body) {
  TBodyReader r(body, TFrameKind::Hello);
  // Another version fails the whole message, even if the remaining fields could be read. Only this
  // message and the enumeration query carry the version.
  if (r.R().U16() != DPFrameVersion) r.Fail();
  THello f;
  f.Application = r.Guid();
  f.Instance = r.Guid();
  f.Password = r.Text();
  return Result(r, std::move(f));
}

std::vector<uint8_t> EncodeFrame(const TWelcome& f) {
  TFrameWriter w(TFrameKind::Welcome);
  w.W().I32(f.Result);
  w.Session(f.Session);
  // The number of listed players is written separately from dwCurrentPlayers in the session, and
  // nothing here compares the two.
  w.W().U32(static_cast<uint32_t>(f.Players.size()));
  for (const auto& p : f.Players) {
    w.W().U32(p.Id);
    w.Text(p.Name);
  }
  return w.Finish();
}

std::optional<TWelcome> DecodeWelcome(std::span<const uint8_t> body) {
  TBodyReader r(body, TFrameKind::Welcome);
  TWelcome f;
  f.Result = r.R().I32();
  f.Session = r.Session();
  const uint32_t count = r.R().U32();
  // Bounds the loop and the list before any player is read. The Ok() test in the loop then stops
  // early when the body ends before the announced count.
  if (count > DPMaxSessionPlayers) return std::nullopt;
  for (uint32_t i = 0; i < count && r.R().Ok(); ++i) {
    TWirePlayer p;
    p.Id = r.R().U32();
    p.Name = r.Text();
    f.Players.push_back(std::move(p));
  }
  return Result(r, std::move(f));
}

std::vector<uint8_t> EncodeFrame(const TCreatePlayerRequest& f) {
  TFrameWriter w(TFrameKind::CreatePlayer);
  w.Text(f.Name);
  w.Blob(f.Data);
  return w.Finish();
}

std::optional<TCreatePlayerRequest> DecodeCreatePlayer(std::span<const uint8_t> body) {
  TBodyReader r(body, TFrameKind::CreatePlayer);
  TCreatePlayerRequest f;
  f.Name = r.Text();
  f.Data = r.Blob(DPMaxMessageSize);
  return Result(r, std::move(f));
}

std::vector<uint8_t> EncodeFrame(const TPlayerCreated& f) {
  TFrameWriter w(TFrameKind::PlayerCreated);
  w.W().I32(f.Result);
  w.W().U32(f.Id);
  return w.Finish();
}

std::optional<TPlayerCreated> DecodePlayerCreated(std::span<const uint8_t> body) {
  TBodyReader r(body, TFrameKind::PlayerCreated);
  TPlayerCreated f;
  f.Result = r.R().I32();
  f.Id = r.R().U32();
  return Result(r, f);
}

std::vector<uint8_t> EncodeFrame(const TUserMessage& f) {
  TFrameWriter w(TFrameKind::UserMessage);
  w.W().U32(f.From);
  w.W().U32(f.To);
  w.Blob(f.Bytes);
  return w.Finish();
}

std::optional<TUserMessage> DecodeUserMessage(std::span<const uint8_t> body) {
  TBodyReader r(body, TFrameKind::UserMessage);
  TUserMessage f;
  f.From = r.R().U32();
  f.To = r.R().U32();
  f.Bytes = r.Blob(DPMaxMessageSize);
  return Result(r, std::move(f));
}

std::vector<uint8_t> EncodeFrame(const TPlayerJoined& f) {
  TFrameWriter w(TFrameKind::PlayerJoined);
  w.W().U32(f.Player.Id);
  w.Text(f.Player.Name);
  w.W().U32(f.CurrentPlayers);
  w.Blob(f.Data);
  return w.Finish();
}

std::optional<TPlayerJoined> DecodePlayerJoined(std::span<const uint8_t> body) {
  TBodyReader r(body, TFrameKind::PlayerJoined);
  TPlayerJoined f;
  f.Player.Id = r.R().U32();
  f.Player.Name = r.Text();
  f.CurrentPlayers = r.R().U32();
  f.Data = r.Blob(DPMaxMessageSize);
  return Result(r, std::move(f));
}

std::vector<uint8_t> EncodeFrame(const TPlayerLeft& f) {
  TFrameWriter w(TFrameKind::PlayerLeft);
  w.W().U32(f.Id);
  w.W().U32(f.CurrentPlayers);
  return w.Finish();
}

std::optional<TPlayerLeft> DecodePlayerLeft(std::span<const uint8_t> body) {
  TBodyReader r(body, TFrameKind::PlayerLeft);
  TPlayerLeft f;
  f.Id = r.R().U32();
  f.CurrentPlayers = r.R().U32();
  return Result(r, f);
}

std::vector<uint8_t> EncodeFrame(const TEnumQuery& f) {
  TFrameWriter w(TFrameKind::EnumQuery);
  w.W().U16(DPFrameVersion);
  w.Guid(f.Application);
  return w.Finish();
}

std::optional<TEnumQuery> DecodeEnumQuery(std::span<const uint8_t> body) {
  TBodyReader r(body, TFrameKind::EnumQuery);
  if (r.R().U16() != DPFrameVersion) r.Fail();
  TEnumQuery f;
  f.Application = r.Guid();
  return Result(r, f);
}

std::vector<uint8_t> EncodeFrame(const TEnumReply& f) {
  TFrameWriter w(TFrameKind::EnumReply);
  w.Session(f.Session);
  w.W().U16(f.Port);
  return w.Finish();
}

std::optional<TEnumReply> DecodeEnumReply(std::span<const uint8_t> body) {
  TBodyReader r(body, TFrameKind::EnumReply);
  TEnumReply f;
  f.Session = r.Session();
  f.Port = r.R().U16();
  return Result(r, std::move(f));
}

std::vector<uint8_t> EncodeHeartbeat() {
  TFrameWriter w(TFrameKind::Heartbeat);
  return w.Finish();
}

// Returns 0 for a wrong magic or a body shorter than five bytes, so 0 cannot serve as a real kind.
// An unknown nonzero kind is returned as it is.
uint8_t FrameKindOf(std::span<const uint8_t> body) {
  TByteReader r(body);
  if (r.U32() != DPFrameMagic) return 0;
  const uint8_t kind = r.U8();
  return r.Ok() ? kind : 0;
}

void TFrameDecoder::Feed(std::span<const uint8_t> bytes) {
  // An error is final for this decoder: later bytes are dropped and Next keeps answering Bad,
  // since the start of the next frame can no longer be found.
  if (!error_.empty()) return;
  // When every byte has been consumed, the buffer can be emptied without moving anything.
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

TFrameDecoder::TStatus TFrameDecoder::Next(std::vector<uint8_t>& body) {
  if (!error_.empty()) return TStatus::Bad;
  const size_t available = buffer_.size() - start_;
  if (available < 4) return TStatus::NeedMore;
  TByteReader r(std::span<const uint8_t>(buffer_).subspan(start_, 4));
  const uint32_t length = r.U32();
  // Both length limits are tested as soon as the four length bytes are there, so a bad length
  // fails at once and does not wait for a body that may never come.
  if (length > DPMaxFrameBody) {
    error_ = "Rahmenlänge " + std::to_string(length) + " über dem Höchstwert";
    return TStatus::Bad;
  }
  if (length < 5) {
    error_ = "Rahmenlänge " + std::to_string(length) + " zu kurz für einen Kopf";
    return TStatus::Bad;
  }
  // The subtraction cannot wrap, because at least four bytes are available here. start_ stays put,
  // so the next call reads the same length again.
  if (available - 4 < length) return TStatus::NeedMore;
  const auto frame = std::span<const uint8_t>(buffer_).subspan(start_ + 4, length);
  if (FrameKindOf(frame) == 0) {
    error_ = "Rahmen ohne die Sitzungskennung";
    return TStatus::Bad;
  }
  // The body is copied out because frame points into buffer_, which the erase below or a later
  // Feed may move.
  body.assign(frame.begin(), frame.end());
  start_ += 4 + length;
  // Keep the buffer from growing without bound on a long stream of frames.
  if (start_ > 64 * 1024 && start_ * 2 > buffer_.size()) {
    // Runs only when the consumed part is over 64 KiB and more than half the buffer, so fewer
    // bytes are moved than dropped. With start_ at 70000 and 100000 bytes held, 30000 move to the
    // front; with 200000 held, nothing moves yet.
    buffer_.erase(buffer_.begin(), buffer_.begin() + start_);
    start_ = 0;
  }
  return TStatus::Frame;
}

// A datagram must hold exactly one frame: a partial frame or extra bytes behind it give nullopt.
// The decoder is local, so a bad datagram has no effect on the next one.
std::optional<std::vector<uint8_t>> DecodeDatagram(std::span<const uint8_t> bytes) {
  TFrameDecoder decoder;
  decoder.Feed(bytes);
  std::vector<uint8_t> body;
  if (decoder.Next(body) != TFrameDecoder::TStatus::Frame || decoder.Buffered() != 0) return std::nullopt;
  return body;
}

}  // namespace platform

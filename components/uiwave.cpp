/*
 * Holds one wave sound as bytes in memory and moves it to and from files, plain streams and
 * compressed streams. Every load ends in LoadFromStreamSize, which copies the bytes, has
 * GetWaveData check their header and only then calls SetData, so a rejected load leaves the
 * previous sound in place. SetData stops the old sound, swaps the data and reports the change.
 */
#include "components/uiwave.h"

#include <algorithm>
#include <vector>

#include "components/CompressedStream.h"
#include "platform/ByteStream.h"
#include "platform/Paths.h"

namespace {

std::string CannotOpen(const std::string& name) { return "Datei " + name + " kann nicht geöffnet werden"; }

}  // namespace

TUiWave::TUiWave(const std::string& fileName) { LoadFromFile(fileName); }

TUiWave::~TUiWave() {
  if (!Empty()) Stop();
}

void TUiWave::SetData(std::unique_ptr<TMemoryStream> data) {
  // Stop has to run while the old bytes still exist, since the next assignment releases them.
  if (!Empty()) Stop();
  data_ = std::move(data);
  if (data_) data_->SetPosition(0);
  DoChange();
}

void TUiWave::Assign(const TUiWave* source) {
  if (source == this) return;
  if (!source || source->Empty()) {
    Clear();
    return;
  }
  SetData(std::make_unique<TMemoryStream>(source->data_->Bytes()));
}

void TUiWave::LoadFromStreamSize(int64_t count, TStream& stream, const std::string& name) {
  if (stream.Size() == 0 || count <= 0) {
    SetData(nullptr);
    return;
  }
  // Never more than the stream holds.
  count = std::min(count, stream.Remaining());
  // At the end of a non-empty stream count drops to 0. The read is then skipped, GetWaveData
  // refuses the empty data and EInvalidWave is thrown, whereas a count of 0 passed in clears the
  // wave.
  std::vector<uint8_t> bytes(size_t(std::max<int64_t>(0, count)));
  if (!bytes.empty() && !stream.ReadBuffer(bytes.data(), int64_t(bytes.size())))
    throw EErrorCheckingWave("GetWaveData: " + CannotOpen(name));
  auto data = std::make_unique<TMemoryStream>(std::move(bytes));
  TUiWaveFacts facts;
  if (!GetWaveData(data.get(), facts)) throw EInvalidWave("TUiWave: " + CannotOpen(name));
  SetData(std::move(data));
}

void TUiWave::ReadData(TStream& stream) {
  uint8_t length[4];
  if (!stream.ReadBuffer(length, 4)) throw EErrorCheckingWave("GetWaveData: " + CannotOpen("Data"));
  platform::TByteReader r(length);
  LoadFromStreamSize(r.U32(), stream, "Data");
}

void TUiWave::WriteData(TStream& stream) const {
  platform::TByteWriter w;
  // The length comes first because ReadData needs it to find the end of the wave inside a larger
  // stream.
  w.U32(uint32_t(Size()));
  stream.WriteBuffer(w.Data().data(), 4);
  if (!Empty()) stream.WriteBuffer(data_->Bytes().data(), Size());
}

void TUiWave::LoadFromStream(TStream& stream) { LoadFromStreamSize(stream.Remaining(), stream, "Datenstrom"); }

void TUiWave::LoadFromFile(const std::string& fileName) {
  TFileStream file(platform::ResolvePath(fileName), TFileStream::fmOpenRead);
  LoadFromStreamSize(file.Size(), file, fileName);
}

void TUiWave::SaveToStream(TStream& stream) const {
  if (!Empty()) stream.WriteBuffer(data_->Bytes().data(), Size());
}

void TUiWave::LoadFromCompressedStream(TStream& stream) {
  TMemoryStream bytes;
  DecompressFromStream(stream, bytes);
  // LoadFromStream takes what remains from the current position, so the whole buffer must lie
  // ahead of it.
  bytes.SetPosition(0);
  LoadFromStream(bytes);
}

void TUiWave::SaveToCompressedStream(TStream& stream) const {
  TMemoryStream bytes;
  SaveToStream(bytes);
  bytes.SetPosition(0);
  CompressToStream(bytes, stream, bytes.Size());
}

void TUiWave::SaveToFile(const std::string& fileName) const {
  TFileStream file(platform::ResolvePath(fileName), TFileStream::fmCreate);
  SaveToStream(file);
}

bool TUiWave::GetWaveData(TStream* stream, TUiWaveFacts& facts) {
  if (!stream || stream->Size() == 0) return false;
  std::vector<uint8_t> bytes(size_t(stream->Size()));
  stream->SetPosition(0);
  const bool read = stream->ReadBuffer(bytes.data(), int64_t(bytes.size()));
  stream->SetPosition(0);
  if (!read) return false;
  platform::TByteReader r(bytes);
  auto tag = [&r] {
    char t[5] = {};
    r.Bytes(t, 4);
    return std::string(t);
  };
  if (tag() != "RIFF") return false;
  const uint32_t riffSize = r.U32();
  if (tag() != "WAVE") return false;
  for (;;) {
    const std::string id = tag();
    const uint32_t size = r.U32();
    // Ok() ends the loop when the bytes run out. A data chunk ahead of the format chunk is refused
    // as well.
    if (!r.Ok() || id == "data") return false;
    if (id == "fmt ") {
      // The fields read below take 14 bytes; a PCM format chunk has 2 more for the bits per
      // sample.
      if (size < 16) return false;
      const uint16_t formatTag = r.U16();
      const uint16_t channels = r.U16();
      const uint32_t rate = r.U32();
      r.U32();  // bytes per second
      const uint16_t align = r.U16();
      if (!r.Ok()) return false;
      // The facts are filled only after all reads succeeded, so a failure leaves the caller's
      // values untouched.
      facts.RiffSize = riffSize;
      facts.SampleRate = rate;
      facts.ChannelKind = channels == 1 ? 1 : channels == 2 ? 2 : 0;
      facts.Pcm = formatTag == 1 ? 1 : 0;
      facts.BlockAlign = align;
      return true;
    }
    if (size > r.Remaining()) return false;
    // RIFF chunks are padded to an even length: a chunk of 5 bytes is skipped by 6.
    r.Seek(r.Position() + size + (size & 1));
  }
}

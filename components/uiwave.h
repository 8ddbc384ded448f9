#pragma once
// A whole RIFF WAVE sound kept in memory, as a form stores it in its resources
// (property "Data": a 32-bit length, then the file's bytes). Only wave lists of
// containers hold these; nothing in the game plays through them.
#include <cstdint>
#include <memory>
#include <string>

#include "components/uiclass.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

class EInvalidWave : public Exception {
  using Exception::Exception;
};
class EErrorCheckingWave : public Exception {
  using Exception::Exception;
};

// What the header check finds.
struct TUiWaveFacts {
  uint32_t RiffSize = 0;
  uint32_t SampleRate = 0;
  uint8_t ChannelKind = 0;  // 1 mono, 2 stereo, 0 other
  uint8_t Pcm = 0;          // 1 when the format tag is PCM
  uint16_t BlockAlign = 0;
};

class TUiWave : public TUiObject {
 public:
  TUiWave() = default;
  // Raises EInvalidWave when the file is not a RIFF WAVE.
  explicit TUiWave(const std::string& fileName);
  ~TUiWave() override;

  bool Empty() const { return !data_ || data_->Size() == 0; }
  int64_t Size() const { return Empty() ? 0 : data_->Size(); }
  const TMemoryStream* Data() const { return data_.get(); }
  void Clear() { SetData(nullptr); }
  // Another wave's bytes; nullptr clears.
  void Assign(const TUiWave* source);
  // Stops the system's simple sound player; it plays nothing of ours here.
  void Stop() {}

  // The form property: a 32-bit length and the bytes.
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;
  // A file that is not RIFF WAVE raises EInvalidWave and keeps the old sound; an
  // empty file clears.
  void LoadFromFile(const std::string& fileName);
  void LoadFromStream(TStream& stream);  // from the position to the end
  void SaveToFile(const std::string& fileName) const;
  void SaveToStream(TStream& stream) const;  // the raw bytes
  // The bytes as a compressed block sequence (see CompressedStream.h).
  void LoadFromCompressedStream(TStream& stream);
  void SaveToCompressedStream(TStream& stream) const;

  // The header check: "RIFF", "WAVE", then the "fmt " chunk wherever it stands
  // before "data". False for anything else, also a truncated header; the stream's
  // position goes back to 0.
  static bool GetWaveData(TStream* stream, TUiWaveFacts& facts);

 private:
  void SetData(std::unique_ptr<TMemoryStream> data);
  void LoadFromStreamSize(int64_t count, TStream& stream, const std::string& name);
  std::unique_ptr<TMemoryStream> data_;
};

#pragma once
// RIFF WAVE data: a whole sound in memory (TWave) and a stream of samples over any
// byte stream (TWaveStream), reading or writing the RIFF layout. Every sound and
// speech file of the game is read through TWaveFileStream.
//
// Reading is bounded by the source: a chunk size beyond the end of the source
// (a negative one read as signed included) never sends the reader backwards or
// past the end, a "data" chunk longer than the file counts only the bytes there,
// and an odd-sized chunk followed by its pad byte is read either way.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dx/DXClass.h"
#include "platform/DSound.h"
#include "platform/Stream.h"

// A PCM format record: block alignment and bytes per second follow from the rest.
void MakePcmFormat(platform::WAVEFORMATEX& format, uint32_t samplesPerSecond, uint16_t bitsPerSample,
                   uint16_t channels);

// The WAVEFORMATEX fields of a raw format record of any size (missing bytes read 0).
platform::WAVEFORMATEX FormatFields(const uint8_t* record, int32_t bytes);

// ---- The sound in memory ------------------------------------------------------------
class TWave {
 public:
  // The sample block grows and shrinks in units of this many bytes.
  static constexpr int32_t SampleUnit = 8096;

  TWave() = default;
  TWave(const TWave&) = delete;
  TWave& operator=(const TWave&) = delete;

  // Copies both blocks of another wave; nullptr clears.
  void Assign(const TWave* source);
  void Clear();
  // Reads a RIFF WAVE from the stream's position; a file whose "data" chunk claims
  // more than it holds raises EWaveStreamError "Wave is invalid".
  void LoadFromStream(TStream& stream);
  // Writes the RIFF WAVE, only when there is a format and at least one sample.
  void SaveToStream(TStream& stream) const;
  void SetSampleBytes(int32_t n);
  void ResizeFormat(int32_t n);

  // The raw property "WAVE" of a form stream: read and written as a whole file.
  void ReadData(TStream& stream) { LoadFromStream(stream); }
  void WriteData(TStream& stream) const { SaveToStream(stream); }

  uint8_t* SampleData() { return samples_.data(); }
  const uint8_t* SampleData() const { return samples_.data(); }
  int32_t SampleBytes() const { return sampleBytes_; }
  // The size of the sample block (whole units of SampleUnit).
  int32_t SampleBlockBytes() const { return int32_t(samples_.size()); }
  uint8_t* FormatRecord() { return format_.data(); }
  const uint8_t* FormatRecord() const { return format_.data(); }
  int32_t FormatBytes() const { return int32_t(format_.size()); }
  platform::WAVEFORMATEX Format() const { return FormatFields(format_.data(), FormatBytes()); }

 private:
  std::vector<uint8_t> samples_;
  std::vector<uint8_t> format_;
  int32_t sampleBytes_ = 0;
};

// ---- Streams of samples -------------------------------------------------------------
// Read, Write and the position work on the sample data only.
class TCustomWaveStream : public TStream {
 public:
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  // Origin 0: from the start, 1: from the position, 2: from the end; the result is
  // clamped to 0 .. DataSize.
  int64_t Seek(int64_t offset, int32_t origin);
  int64_t Size() const override { return DataSize(); }
  int64_t Position() const override { return position_; }
  void SetPosition(int64_t position) override { position_ = position; }

  // -1: no limit.
  virtual int64_t AvailableBytes() const { return -1; }
  virtual const uint8_t* FormatRecord() const = 0;
  virtual int32_t FormatBytes() const { return 0; }
  // -1: no fixed length.
  virtual int64_t DataSize() const { return -1; }
  virtual void ResizeFormat(int32_t size) = 0;
  platform::WAVEFORMATEX Format() const { return FormatFields(FormatRecord(), FormatBytes()); }

 protected:
  virtual int64_t ReadSamples(void*, int64_t) { return 0; }
  virtual int64_t WriteSamples(const void*, int64_t) { return 0; }
  int64_t position_ = 0;
};

// A wave stream that owns its format record.
class TCustomWaveStream2 : public TCustomWaveStream {
 public:
  const uint8_t* FormatRecord() const override { return format_.data(); }
  uint8_t* MutableFormatRecord() { return format_.data(); }
  int32_t FormatBytes() const override { return int32_t(format_.size()); }
  void ResizeFormat(int32_t size) override { format_.assign(size_t(std::max(0, size)), 0); }

 private:
  std::vector<uint8_t> format_;
};

// The RIFF WAVE layout over a byte stream that the wave stream does not own.
class TWaveStream : public TCustomWaveStream2 {
 public:
  explicit TWaveStream(TStream* source);
  // Completes the header of a stream opened for writing.
  ~TWaveStream() override;

  // Reading: EWaveStreamError "Stream has already been opened" or "Wave is
  // invalid"; a failed read leaves the stream counted as open. Writing: the
  // format must be set first, else "Format is invalid".
  void Open(bool writeMode);
  int64_t DataSize() const override;
  bool IsOpen() const { return isOpen_; }
  bool ReadMode() const { return readMode_; }

 protected:
  int64_t ReadSamples(void* buffer, int64_t count) override;
  int64_t WriteSamples(const void* buffer, int64_t count) override;
  // Completes the header (writing) and ends the stream; later calls do nothing.
  void Close();
  TStream* Source() const { return source_; }

 private:
  void OpenRead();
  void OpenWrite();
  TStream* source_;
  int64_t startPosition_;
  int64_t dataStart_ = 0;
  int64_t dataHeaderPosition_ = 0;
  int64_t dataBytes_ = 0;
  bool isOpen_ = false;
  bool readMode_ = false;
};

// A wave stream over its own file.
class TWaveFileStream : public TWaveStream {
 public:
  // Opens (fmOpenRead) or creates (fmCreate) the file; a Windows-style path is
  // resolved first. Raises Exception when the file cannot be opened.
  TWaveFileStream(const std::string& fileName, TFileStream::Mode mode);
  ~TWaveFileStream() override;

 private:
  std::unique_ptr<TFileStream> file_;
};

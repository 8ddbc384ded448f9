/*
 * Converts between a RIFF WAVE byte layout and a format record plus raw sample bytes. TWave loads
 * and saves by running a temporary TWaveStream over the caller's stream. Read and Write bound and
 * advance a position counted from the first sample; ReadSamples and WriteSamples turn it into a
 * source position by adding dataStart_, which opening sets. For writing, the format must be set
 * before Open, and the sizes in the header become valid only when Close goes back to fill them in.
 */
#include "graphics/dx/Wave.h"

#include <cstring>

#include "graphics/dx/DXConsts.h"
#include "platform/Paths.h"

using platform::WAVEFORMATEX;

void MakePcmFormat(WAVEFORMATEX& format, uint32_t samplesPerSecond, uint16_t bitsPerSample, uint16_t channels) {
  format = WAVEFORMATEX{};
  format.wFormatTag = platform::WAVE_FORMAT_PCM;
  format.nChannels = channels;
  format.nSamplesPerSec = samplesPerSecond;
  format.wBitsPerSample = bitsPerSample;
  // Bytes for one sample across all channels: 16 bits and 2 channels give 4, so 44100 samples per
  // second make 176400 bytes per second below.
  format.nBlockAlign = uint16_t(bitsPerSample / 8 * channels);
  format.nAvgBytesPerSec = format.nBlockAlign * samplesPerSecond;
  format.cbSize = 0;
}

WAVEFORMATEX FormatFields(const uint8_t* record, int32_t bytes) {
  WAVEFORMATEX f{};
  // A record longer than the structure is cut to it, so extra format bytes are not visible in the
  // result.
  if (record && bytes > 0) std::memcpy(&f, record, size_t(std::min<int32_t>(bytes, sizeof f)));
  return f;
}

// ---- TWave --------------------------------------------------------------------------

void TWave::Assign(const TWave* source) {
  if (source == this) return;
  if (!source) {
    Clear();
    return;
  }
  samples_ = source->samples_;
  format_ = source->format_;
  sampleBytes_ = source->sampleBytes_;
}

void TWave::Clear() {
  samples_ = {};
  format_ = {};
  sampleBytes_ = 0;
}

void TWave::SetSampleBytes(int32_t n) {
  n = std::max(0, n);
  // Rounds up to whole units, in 64 bits so that a size near the int32_t limit cannot overflow: 1
  // byte takes 1 unit, 8097 bytes take 2 (16192 bytes).
  auto units = [](int64_t bytes) { return (bytes + SampleUnit - 1) / SampleUnit; };
  if (n == 0)
    samples_ = {};
  else if (units(n) != units(int64_t(samples_.size())))
    samples_.resize(size_t(units(n) * SampleUnit));
  sampleBytes_ = n;
}

void TWave::ResizeFormat(int32_t n) { format_.resize(size_t(std::max(0, n))); }

void TWave::LoadFromStream(TStream& stream) {
  // Emptied first, so an exception from Open leaves an empty wave and not the previous sound.
  Clear();
  TWaveStream wave(&stream);
  wave.Open(false);
  ResizeFormat(wave.FormatBytes());
  if (FormatBytes() > 0) std::memcpy(format_.data(), wave.FormatRecord(), format_.size());
  SetSampleBytes(int32_t(wave.DataSize()));
  // Opening has already cut the data size to what the source holds, so a short count here means
  // the source itself failed to deliver.
  if (sampleBytes_ > 0 && wave.Read(samples_.data(), sampleBytes_) != sampleBytes_) {
    Clear();
    throw EWaveStreamError(MsgBadWave);
  }
}

void TWave::SaveToStream(TStream& stream) const {
  if (FormatBytes() < 1 || sampleBytes_ < 1) return;
  TWaveStream wave(&stream);
  wave.ResizeFormat(FormatBytes());
  std::memcpy(wave.MutableFormatRecord(), format_.data(), format_.size());
  // Open writes the format record out, so it has to be copied in before this. The header sizes are
  // filled in when `wave` is destroyed at the end of the function.
  wave.Open(true);
  wave.Write(samples_.data(), sampleBytes_);
}

// ---- TCustomWaveStream --------------------------------------------------------------

int64_t TCustomWaveStream::Read(void* buffer, int64_t count) {
  const int64_t size = DataSize();
  if (size >= 0) {
    // SetPosition stores any value unchecked, so a position past the end is pulled back here. With
    // 100 bytes of data, position 90 and count 20, 10 bytes are read.
    position_ = std::min(position_, size);
    count = std::min(count, size - position_);
  }
  if (count <= 0) return 0;
  const int64_t got = ReadSamples(buffer, count);
  position_ += std::max<int64_t>(0, got);
  return got;
}

int64_t TCustomWaveStream::Write(const void* buffer, int64_t count) {
  const int64_t size = DataSize();
  // Prevents a gap after the last sample. The count is not limited here, because a stream open for
  // writing grows.
  if (size >= 0) position_ = std::min(position_, size);
  if (count <= 0) return 0;
  const int64_t put = WriteSamples(buffer, count);
  position_ += std::max<int64_t>(0, put);
  return put;
}

int64_t TCustomWaveStream::Seek(int64_t offset, int32_t origin) {
  if (origin == 0)
    position_ = offset;
  else if (origin == 1)
    position_ += offset;
  else if (origin == 2)
    position_ = DataSize() + offset;
  position_ = std::clamp<int64_t>(position_, 0, std::max<int64_t>(0, DataSize()));
  return position_;
}

// ---- TWaveStream --------------------------------------------------------------------

namespace {

// Packs the first letter into the lowest byte, so PutU32 writes the letters in reading order. The
// array size admits only four-letter literals.
constexpr uint32_t Tag(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

uint32_t U32At(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

bool WriteTagged(TStream& s, uint32_t tag, uint32_t value) {
  uint8_t b[8];
  PutU32(b, tag);
  PutU32(b + 4, value);
  return s.WriteBuffer(b, 8);
}

bool PlausibleIdentifier(const uint8_t* p) {
  for (int i = 0; i < 4; ++i)
    if (p[i] < 0x20 || p[i] > 0x7E) return false;
  return true;
}

}  // namespace

TWaveStream::TWaveStream(TStream* source) : source_(source), startPosition_(source->Position()) {}

// The source must still exist here, since a stream open for writing is patched now.
TWaveStream::~TWaveStream() { Close(); }

void TWaveStream::Close() {
  if (!isOpen_) return;
  isOpen_ = false;
  if (readMode_) return;
  // Measured before the trailing zero byte is added: the data size leaves that byte out, the RIFF
  // size counts it (+ 1). From start 0 with a 16-byte format and 100 sample bytes, size is 144,
  // the RIFF size 137 and the data size 100.
  const int64_t size = source_->Size();
  source_->SetPosition(startPosition_);
  // The RIFF size of the standard (everything after its own field), so other
  // programs read the file too; this reader does not look at it.
  WriteTagged(*source_, Tag("RIFF"), uint32_t(size + 1 - startPosition_ - 8));
  uint8_t form[4];
  PutU32(form, Tag("WAVE"));
  source_->WriteBuffer(form, 4);
  source_->SetPosition(dataHeaderPosition_);
  WriteTagged(*source_, Tag("data"), uint32_t(size - dataStart_));
  source_->SetPosition(size);
  const uint8_t zero = 0;
  source_->WriteBuffer(&zero, 1);
}

void TWaveStream::Open(bool writeMode) {
  if (writeMode)
    OpenWrite();
  else
    OpenRead();
}

void TWaveStream::OpenRead() {
  if (isOpen_) throw EWaveStreamError(MsgStreamAlreadyOpen);
  isOpen_ = true;
  readMode_ = true;
  dataBytes_ = 0;
  source_->SetPosition(startPosition_);
  if (source_->Remaining() <= 0) return;
  uint8_t header[12];
  if (!source_->ReadBuffer(header, 12) || U32At(header) != Tag("RIFF") || U32At(header + 8) != Tag("WAVE"))
    throw EWaveStreamError(MsgBadWave);
  for (;;) {
    // Zeroed so that a read at the end of the source yields identifier 0 and ends the loop.
    uint8_t chunk[8] = {};
    source_->Read(chunk, 8);
    const uint32_t id = U32At(chunk);
    if (id == 0) break;
    // Sizes count only up to the end of the source: a larger one (or one that
    // was negative as a signed number) is cut there.
    const int64_t remaining = std::max<int64_t>(0, source_->Remaining());
    const int64_t size = std::min<int64_t>(U32At(chunk + 4), remaining);
    if (id == Tag("fmt ")) {
      // Unlike other chunks, a format record that runs past the end is rejected, not cut.
      if (int64_t(U32At(chunk + 4)) > remaining) throw EWaveStreamError(MsgBadWave);
      ResizeFormat(int32_t(size));
      if (!source_->ReadBuffer(MutableFormatRecord(), size)) throw EWaveStreamError(MsgBadWave);
    } else {
      if (id == Tag("data")) {
        dataBytes_ = size;
        // Noted before the skip below moves the source on. If there are several data chunks, the
        // last one counts.
        dataStart_ = source_->Position();
      }
      source_->SetPosition(source_->Position() + size);
    }
    if (size == 0 && remaining == 0) break;
    // Other programs pad an odd chunk to an even size; the pad is taken when the
    // bytes after it, not those at it, look like the next chunk's identifier.
    if ((size & 1) && source_->Remaining() >= 5) {
      uint8_t next[5];
      const int64_t at = source_->Position();
      source_->Read(next, 5);
      // Sets the position in both cases, because the look-ahead moved it. After an odd chunk, the
      // bytes 00 "data" advance by one; "data" directly stays put.
      source_->SetPosition(next[0] == 0 && !PlausibleIdentifier(next) && PlausibleIdentifier(next + 1) ? at + 1 : at);
    }
  }
}

void TWaveStream::OpenWrite() {
  if (isOpen_) throw EWaveStreamError(MsgStreamAlreadyOpen);
  if (FormatBytes() == 0) throw EWaveStreamError(MsgBadWaveFormat);
  isOpen_ = true;
  readMode_ = false;
  source_->SetPosition(startPosition_);
  const uint8_t placeholder[12] = {};
  source_->WriteBuffer(placeholder, 12);
  WriteTagged(*source_, Tag("fmt "), uint32_t(FormatBytes()));
  source_->WriteBuffer(FormatRecord(), FormatBytes());
  // Close returns to this spot to write the real data size. From start 0 with a 16-byte format it
  // is 36, and the samples begin at 44.
  dataHeaderPosition_ = source_->Position();
  WriteTagged(*source_, Tag("data"), 0);
  dataStart_ = source_->Position();
}

int64_t TWaveStream::DataSize() const {
  if (!isOpen_) return 0;
  // While writing, the size follows the source as it grows; while reading, it stays as found by
  // OpenRead.
  return readMode_ ? dataBytes_ : source_->Size() - dataStart_;
}

int64_t TWaveStream::ReadSamples(void* buffer, int64_t count) {
  if (!isOpen_) throw EWaveStreamError(MsgStreamNotOpen);
  source_->SetPosition(position_ + dataStart_);
  return source_->Read(buffer, count);
}

int64_t TWaveStream::WriteSamples(const void* buffer, int64_t count) {
  if (!isOpen_) throw EWaveStreamError(MsgStreamNotOpen);
  // A stream opened for reading can have its samples overwritten but never extended, which would
  // run into whatever follows the data chunk.
  if (readMode_) count = std::min(count, dataBytes_ - position_);
  if (count <= 0) return 0;
  source_->SetPosition(position_ + dataStart_);
  return source_->Write(buffer, count);
}

// ---- TWaveFileStream ----------------------------------------------------------------

TWaveFileStream::TWaveFileStream(const std::string& fileName, TFileStream::Mode mode)
    : TWaveStream(new TFileStream(platform::ResolvePath(fileName), mode)) {
  // The base is constructed before file_, so the file is created in the base's argument and its
  // ownership taken over here.
  file_.reset(static_cast<TFileStream*>(Source()));
}

// Close must run here: file_ is destroyed before the base destructor, whose own Close would
// otherwise write to a deleted file. After this call that one does nothing.
TWaveFileStream::~TWaveFileStream() { Close(); }

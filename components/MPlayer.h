#pragma once
// The media player that plays the game's music tracks. Music itself comes with
// the sound layer; the device here opens, plays and stops without a sound, so
// that everything that sets it up and drives it already runs.
#include <cstdint>
#include <string>

#include "components/Controls.h"

enum TMPDeviceTypes : uint8_t { dtAutoSelect = 0, dtCDAudio = 3 };
enum TMPTimeFormats : uint8_t { tfMilliseconds = 0, tfTMSF = 10 };

class TMediaPlayer : public TControl {
 public:
  using TControl::TControl;

  std::string FileName;  // for CD audio: the drive of the disc
  TMPDeviceTypes DeviceType = dtAutoSelect;
  bool AutoEnable = true;
  TMPTimeFormats TimeFormat = tfMilliseconds;
  bool Wait = false;
  bool Shareable = false;
  bool Notify = false;
  uint32_t StartPos = 0;
  uint32_t Position = 0;
  TNotifyEvent OnNotify;

  // Opening fails by throwing std::runtime_error, as a device error would.
  virtual void Open();
  virtual void Play();
  virtual void Stop();
  virtual void Close();
  bool IsOpen() const { return open_; }
  bool Playing() const { return playing_; }

 private:
  bool open_ = false;
  bool playing_ = false;
};

// A position in tracks/minutes/seconds/frames, as the CD device counts.
constexpr uint32_t MciMakeTmsf(uint8_t track, uint8_t minutes, uint8_t seconds, uint8_t frames) {
  return uint32_t(track) | (uint32_t(minutes) << 8) | (uint32_t(seconds) << 16) | (uint32_t(frames) << 24);
}

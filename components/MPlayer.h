#pragma once
// The media player that plays the game's music tracks. As a CD-audio device it
// plays the track files of the program folder (platform/CdAudio.h) through a
// DirectSound object of its own, which plays into the program's one mixer and
// device beside the game's sounds: play, pause, resume, stop, positions by track,
// and the notification when a played track has ended. A missing track file plays
// silence.
#include <cstdint>
#include <memory>
#include <string>

#include "components/Controls.h"

enum TMPDeviceTypes : uint8_t { dtAutoSelect = 0, dtCDAudio = 3 };
enum TMPTimeFormats : uint8_t { tfMilliseconds = 0, tfTMSF = 10 };

class TDirectSound;
class TAudioFileStream;

class TMediaPlayer : public TControl {
 public:
  explicit TMediaPlayer(TComponent* owner = nullptr);
  ~TMediaPlayer() override;

  std::string FileName;  // for CD audio: the drive of the disc
  TMPDeviceTypes DeviceType = dtAutoSelect;
  bool AutoEnable = true;
  TMPTimeFormats TimeFormat = tfMilliseconds;
  bool Wait = false;
  bool Shareable = false;
  bool Notify = false;
  uint32_t StartPos = 0;
  uint32_t Position = 0;  // as TMSF: the track in the low byte
  // Runs when a track started by Play has played to its end.
  TNotifyEvent OnNotify;

  // Opening fails by throwing std::runtime_error, as a device error would. The
  // others throw "Gerät nicht geöffnet" when the device is not open.
  virtual void Open();
  virtual void Play();
  virtual void Stop();
  virtual void Close();
  void Pause();
  void Resume();
  bool IsOpen() const { return open_; }
  bool Playing() const { return playing_; }
  uint32_t TrackPosition(int32_t track) const;
  // The track whose file plays now (0: none).
  int32_t PlayingTrack() const { return playingTrack_; }
  // The stream of the track file, while one is open (tests drive it).
  TAudioFileStream* TrackStream() const { return stream_.get(); }

 private:
  void RequireOpen() const;
  void TrackEndedNow();
  bool open_ = false;
  bool playing_ = false;
  int32_t playingTrack_ = 0;
  std::unique_ptr<TDirectSound> sound_;
  std::unique_ptr<TAudioFileStream> stream_;
};

// A position in tracks/minutes/seconds/frames, as the CD device counts.
constexpr uint32_t MciMakeTmsf(uint8_t track, uint8_t minutes, uint8_t seconds, uint8_t frames) {
  return uint32_t(track) | (uint32_t(minutes) << 8) | (uint32_t(seconds) << 16) | (uint32_t(frames) << 24);
}

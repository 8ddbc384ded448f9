/*
 * Playback runs through one stream that is created on the first successful Open for CD audio and
 * kept until destruction. Play loads a file only when the track in Position differs from the
 * loaded one; otherwise it continues where the stream stands. Without a stream the calls still
 * keep the open and playing state.
 */
#include "components/MPlayer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "graphics/dx/DXSounds.h"
#include "platform/CdAudio.h"
#include "platform/Paths.h"

TMediaPlayer::TMediaPlayer(TComponent* owner) : TControl(owner) {}

TMediaPlayer::~TMediaPlayer() {
  // The stream was built on the raw pointer held by sound_, so it goes first.
  stream_.reset();
  sound_.reset();
}

void TMediaPlayer::RequireOpen() const {
  if (!open_) throw std::runtime_error("Gerät nicht geöffnet");
}

void TMediaPlayer::Open() {
  open_ = true;
  if (DeviceType != dtCDAudio || sound_) return;
  try {
    sound_ = std::make_unique<TDirectSound>(nullptr);
    stream_ = std::make_unique<TAudioFileStream>(sound_.get());
    stream_->OnEnded = [this] { TrackEndedNow(); };
  } catch (const std::exception&) {
    // Without a sound device the tracks are silent; the player still runs.
    stream_.reset();
    // Leaving sound_ empty lets a later Open try the device again.
    sound_.reset();
  }
}

uint32_t TMediaPlayer::TrackPosition(int32_t track) const {
  return MciMakeTmsf(uint8_t(std::clamp(track, 1, 99)), 0, 0, 0);
}

void TMediaPlayer::Play() {
  RequireOpen();
  playing_ = true;
  if (!stream_) return;
  // Only the low byte selects the track: 0x0203 plays track 3.
  const int32_t track = int32_t(Position & 0xFF);
  if (track != playingTrack_) {
    stream_->Stop();
    playingTrack_ = track;
    const std::string path = platform::CdTrackPath(track);
    try {
      stream_->SetFileName(platform::FileExists(platform::ResolvePath(path)) ? path : "");
      if (stream_->WaveStream()) stream_->SetPosition(0);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Zavrana: Musik %s: %s\n", path.c_str(), e.what());
    }
  }
  if (stream_->WaveStream()) stream_->Play();
}

void TMediaPlayer::Stop() {
  RequireOpen();
  playing_ = false;
  if (stream_ && stream_->WaveStream()) {
    stream_->Stop();
    stream_->SetPosition(0);
  }
}

void TMediaPlayer::Pause() {
  RequireOpen();
  playing_ = false;
  if (stream_) stream_->Stop();
}

void TMediaPlayer::Resume() {
  RequireOpen();
  playing_ = true;
  if (stream_ && stream_->WaveStream()) stream_->Play();
}

void TMediaPlayer::Close() {
  open_ = false;
  playing_ = false;
  // Makes the next Play after reopening load its track again.
  playingTrack_ = 0;
  if (stream_) stream_->SetFileName("");
}

// State and position are reset before OnNotify, so a handler that calls Play restarts the track
// from its beginning and its playing state is not overwritten.
void TMediaPlayer::TrackEndedNow() {
  playing_ = false;
  if (stream_ && stream_->WaveStream()) stream_->SetPosition(0);
  if (OnNotify) OnNotify(this);
}

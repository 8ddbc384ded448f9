#include "components/MPlayer.h"

#include <stdexcept>

void TMediaPlayer::Open() { open_ = true; }

void TMediaPlayer::Play() {
  if (!open_) throw std::runtime_error("Gerät nicht geöffnet");
  playing_ = true;
}

void TMediaPlayer::Stop() {
  if (!open_) throw std::runtime_error("Gerät nicht geöffnet");
  playing_ = false;
}

void TMediaPlayer::Close() {
  open_ = false;
  playing_ = false;
}

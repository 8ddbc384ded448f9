#include "graphics/DSSTREAM.h"

#include <algorithm>

int32_t ChannelVolumes[SoundChannels] = {0, 0, 0, 0};

void SetChannelVolume(int32_t level, int32_t channel) {
  channel = std::clamp(channel, 0, SoundChannels - 1);
  ChannelVolumes[channel] = std::clamp(level, 0, 100);
}

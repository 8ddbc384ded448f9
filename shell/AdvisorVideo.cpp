#include "shell/AdvisorVideo.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

#include "graphics/DSSTREAM.h"
#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "graphics/MiniMapPicture.h"
#include "graphics/dx/DXDraws.h"
#include "platform/AviFile.h"
#include "shell/ResourceSurfaces.h"
#include "world/DataPaths.h"
#include "world/GameFlags.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t PanelSize = 180;

struct TVideo {
  platform::TAviFile File;
  int32_t NextFrame = 0;
  bool FrameReady = false;
  std::vector<uint32_t> Rgb;
  // A remark made inside the step, started when the tick's step has ended.
  bool RemarkQueued = false;
  int32_t QueuedVideo = 0, QueuedSpeech = 0;
};
TVideo Video;

// A channel of 0x00RRGGBB (at `from`) into the bits of a 16-bit mask.
uint16_t Channel(uint32_t rgb, int from, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask), bits = std::popcount(mask);
  const uint32_t value = (rgb >> from) & 0xFF;
  return static_cast<uint16_t>(((value >> (8 - bits)) << shift) & mask);
}

// The frame (any size) into the top-left of the 16-bit video picture, cut to it.
void CopyFrame(const std::vector<uint32_t>& rgb, int32_t width, int32_t height, TDirectDrawSurface* target) {
  if (target == nullptr || target->BitCount() != 16) return;
  platform::DDSURFACEDESC desc{};
  desc.dwSize = 108;
  if (!target->Lock(nullptr, desc)) return;
  const uint32_t r = desc.ddpfPixelFormat.dwRBitMask, g = desc.ddpfPixelFormat.dwGBitMask,
                 b = desc.ddpfPixelFormat.dwBBitMask;
  const int32_t w = std::min({width, target->Width(), PanelSize}), h = std::min({height, target->Height(), PanelSize});
  auto* pixels = static_cast<uint8_t*>(desc.lpSurface);
  for (int32_t y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(pixels + static_cast<ptrdiff_t>(y) * desc.lPitch);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t c = rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      row[x] = Channel(c, 16, r) | Channel(c, 8, g) | Channel(c, 0, b);
    }
  }
  target->Unlock(desc.lpSurface);
}

}  // namespace

bool OpenVideoStream(int32_t video) {
  if (Video.File.IsOpen()) return true;
  Video.NextFrame = 0;
  Video.FrameReady = false;
  if (video < 0 || video > 0xFFF || !Video.File.Open(GetVideoFilePath(static_cast<uint16_t>(video)))) {
    std::fprintf(stderr, "Zavrana: Video %d: %s\n", video, Video.File.Error().c_str());
    return false;
  }
  return true;
}

bool NextVideoFrame() {
  if (!Video.File.IsOpen() || Video.NextFrame >= Video.File.FrameCount()) return false;
  if (!Video.File.FrameRgb(Video.NextFrame++, Video.Rgb)) return false;
  CopyFrame(Video.Rgb, Video.File.Width(), Video.File.Height(), VideoFrameSurface);
  Video.FrameReady = true;
  return true;
}

void CloseVideoStream() {
  Video.File.Close();
  Video.NextFrame = 0;
  Video.FrameReady = false;
}

void DrawVideoFrame() {
  if (!AdvisorVideoOn || GamePaused || !Video.FrameReady || VideoFrameSurface == nullptr) return;
  CopyPicture(ScreenSurface(), MiniMapLeft + 1, MiniMapTop, VideoFrameSurface, {0, 0, PanelSize, PanelSize});
}

void PlayAdvisorVideo(int32_t video, int32_t speech) {
  AdvisorVideoOn = 1;
  GameState.AdvisorSpeaking = 1;
  // Most remarks come from inside the step: opening the video and the speech's
  // file waits for the disc, so both start at the tick's end, before its frame is
  // decoded (a typed command's remark waits for it too). The first remark of a
  // tick is the one seen and heard, as its video and speech would hold the panel
  // and channel 0 against the others.
  if (Video.RemarkQueued) return;
  Video.RemarkQueued = true;
  Video.QueuedVideo = video;
  Video.QueuedSpeech = speech;
}

void StepAdvisorVideo() {
  if (Video.RemarkQueued) {
    Video.RemarkQueued = false;
    OpenVideoStream(Video.QueuedVideo);
    PlayChannel0Sound(static_cast<uint32_t>(Video.QueuedSpeech));
  }
  if (!GameState.AdvisorSpeaking) return;
  if (NextVideoFrame()) return;
  CloseVideoStream();
  AdvisorVideoOn = 0;
  GameState.AdvisorSpeaking = 0;
}

/*
 * Collects drawn texts with their place on the screen while a test has the log running. The
 * drawing code reports each line through LogDrawnText, which works out from the bitmap's address
 * where it lies and drops what is not on the screen. Target and source are kept even while the log
 * is stopped, so they can be set before or after StartTextLog.
 */
#include "platform/TextLog.h"

#include <cstring>

#include "platform/Present.h"

namespace platform {

namespace {

struct Log {
  bool running = false;
  std::vector<TDrawnText> texts;
  const uint16_t* target = nullptr;
  int width = 0, height = 0, pitch = 0;
  int32_t source = TextByProgram;
};

Log& TheLog() {
  static Log log;
  return log;
}

}  // namespace

void StartTextLog() {
  Log& log = TheLog();
  log.running = true;
  log.texts.clear();
}

std::vector<TDrawnText> StopTextLog() {
  Log& log = TheLog();
  log.running = false;
  // Hands the collected texts over without copying them; StartTextLog clears the list before the
  // next run.
  return std::move(log.texts);
}

bool TextLogRunning() { return TheLog().running; }

void SetTextLogTarget(const uint16_t* pixels, int width, int height, int pitchPixels) {
  Log& log = TheLog();
  log.target = pixels;
  log.width = width, log.height = height, log.pitch = pitchPixels;
  // Changing the target also resets the source, so SetTextLogSource has to come after this call.
  log.source = pixels ? TextByComposition : TextByProgram;
}

void SetTextLogSource(int32_t source) { TheLog().source = source; }

void LogDrawnText(const uint8_t* bits, int stride, int width, int height, const RECT& ink, const char* text,
                  int length) {
  Log& log = TheLog();
  // Ink without width, as of a blank line, leaves no entry.
  if (!log.running || bits == nullptr || ink.right <= ink.left) return;
  POINT at{0, 0};
  const auto* first = reinterpret_cast<const uint8_t*>(log.target);
  // The pitch counts 16-bit pixels, hence the factor 2 to get bytes.
  const auto* end = first + std::ptrdiff_t(log.pitch) * log.height * 2;
  if (log.target != nullptr && bits >= first && bits < end) {
    const std::ptrdiff_t offset = bits - first;
    // Splits the byte offset into row and column. With a pitch of 640 a row has 1280 bytes, so
    // offset 2570 is row 2 with 10 bytes left, which is x = 5.
    at = POINT{int(offset % (std::ptrdiff_t(log.pitch) * 2) / 2), int(offset / (std::ptrdiff_t(log.pitch) * 2))};
  } else if (width != kScreenWidth || height != kScreenHeight || stride < width) {
    return;  // drawn somewhere off the screen (a control's own buffer, a picture)
  }
  // A negative length means that the text ends at its zero byte.
  log.texts.push_back(TDrawnText{log.source,
                                 RECT{at.x + ink.left, at.y + ink.top, at.x + ink.right, at.y + ink.bottom},
                                 std::string(text, length < 0 ? std::strlen(text) : std::size_t(length))});
}

}  // namespace platform

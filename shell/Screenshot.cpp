/*
 * Captures the composed screen and stores it as a bitmap under the first unused number. The pixels
 * are fetched once, then names are tried in order, and the image is encoded only when a free name
 * turns up. The first attempt at writing decides the outcome: the path on success, otherwise an
 * empty string.
 */
#include "shell/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/Paths.h"
#include "platform/PixelFormat.h"
#include "platform/Present.h"
#include "platform/RegularFile.h"
#include "platform/SystemErrors.h"
#include "world/DataPaths.h"

namespace {

constexpr int32_t MaxScreenshots = 9999;

// A 16-bit BMP with the display's own masks (5-6-5 or 5-5-5), rows bottom up.
std::vector<uint8_t> EncodeBmp(const std::vector<uint16_t>& pixels, int width, int height) {
  const platform::PixelFormat& format = platform::DisplayFormat();
  // Rows are padded to a multiple of four bytes: 801 pixels need 1602 bytes and get 1604, while
  // 800 pixels stay at 1600.
  const uint32_t rowBytes = static_cast<uint32_t>(width * 2 + 3) & ~3u;
  const uint32_t offset = 14 + 40 + 12;
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) { out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  out.push_back('B'), out.push_back('M');
  u32(offset + rowBytes * static_cast<uint32_t>(height)), u32(0), u32(offset);
  // A positive height means in a BMP that the bottom row comes first; compression 3 says that the
  // colour masks follow this header.
  u32(40), u32(static_cast<uint32_t>(width)), u32(static_cast<uint32_t>(height)), u16(1), u16(16), u32(3);
  u32(rowBytes * static_cast<uint32_t>(height)), u32(2835), u32(2835), u32(0), u32(0);
  u32(format.redMask), u32(format.greenMask), u32(format.blueMask);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) u16(pixels[static_cast<size_t>(y * width + x)]);
    for (uint32_t pad = static_cast<uint32_t>(width) * 2; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace

std::string SaveScreenshot() {
  int width = 0, height = 0;
  // What the player sees: the window's controls over the primary's picture.
  const std::vector<uint16_t> pixels = platform::ComposeScreen(&width, &height);
  if (pixels.empty() || width <= 0 || height <= 0) return "";
  for (int32_t n = 0; n <= MaxScreenshots; ++n) {
    const std::string name = "Screen" + std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(n);
    const std::string path = platform::ResolvePath(GetGraphicsPath(name + ".bmp"));
    // A name taken by anything (a pipe too, which a look inside would wait on) is passed over.
    std::error_code missing;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, missing))) continue;
    const std::vector<uint8_t> bytes = EncodeBmp(pixels, width, height);
    std::FILE* out = platform::OpenRegularFileStream(path, "wb");
    bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The stream is closed even after a short write, and the result counts because buffered bytes
    // may fail only here.
    if (out != nullptr) written = std::fclose(out) == 0 && written;
    if (written) return path;
    // errno is read before the remove below, which could change it.
    std::fprintf(stderr, "Zavrana: Bildschirmfoto nicht geschrieben: %s: %s\n", path.c_str(),
                 platform::SystemErrorText(errno).c_str());
    // Only a file opened here is removed; when opening failed, whatever bears the name is left
    // alone.
    if (out != nullptr) std::remove(path.c_str());
    return "";
  }
  return "";
}

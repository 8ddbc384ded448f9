#include "shell/LeaveNotice.h"

#include <cstdio>
#include <filesystem>
#include <cerrno>

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SystemErrors.h"
#include "platform/Text1252.h"
#include "platform/WholeFile.h"
#include "shell/ShellState.h"

namespace {
constexpr size_t LongestNotice = 160;  // characters; the file is read up to a few times that in bytes
}

std::string LeaveNoticePath() {
  const std::string settings = SettingsFilePath();
  return settings.substr(0, settings.size() - std::string_view("QEN.INI").size()) + "NETZENDE.TXT";
}

void LeaveNoticeForStarter(const std::string& text) {
  std::fprintf(stderr, "Zavrana: %s\n", text.c_str());
  const std::string path = platform::ResolvePath(LeaveNoticePath());
  // A pipe in the notice's place would hold the program until the starter reads it.
  std::FILE* out = platform::OpenRegularFileStream(path, "wb");
  const std::string line = text + '\n';
  bool written = out != nullptr && std::fwrite(line.data(), 1, line.size(), out) == line.size();
  if (out != nullptr) written = std::fclose(out) == 0 && written;
  if (!written)
    std::fprintf(stderr, "Zavrana: Datei nicht schreibbar: %s: %s\n", path.c_str(),
                 platform::SystemErrorText(errno).c_str());
}

std::string TakeLeaveNotice() {
  const std::string path = platform::ResolvePath(LeaveNoticePath());
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return "";
  std::string reason;
  const auto bytes = platform::ReadWholeFile(path, LongestNotice * 8, &reason);
  if (!bytes) {
    // Anything but a file is not ours to remove; it is said, and the starter goes on.
    std::fprintf(stderr, "Zavrana: %s\n", reason.c_str());
    return "";
  }
  std::filesystem::remove(path, missing);
  return LeaveNoticeLine(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string LeaveNoticeLine(std::string_view bytes) {
  return platform::PrintableText(bytes.substr(0, bytes.find_first_of("\r\n")), LongestNotice);
}

#include "shell/LeaveNotice.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Paths.h"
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
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  if (!out) std::fprintf(stderr, "Zavrana: Datei nicht schreibbar: %s\n", path.c_str());
}

std::string TakeLeaveNotice() {
  const std::string path = platform::ResolvePath(LeaveNoticePath());
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return "";
  const auto bytes = platform::ReadWholeFile(path, LongestNotice * 8, nullptr);
  std::filesystem::remove(path, missing);
  if (!bytes) return "";
  return LeaveNoticeLine(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string LeaveNoticeLine(std::string_view bytes) {
  return platform::PrintableText(bytes.substr(0, bytes.find_first_of("\r\n")), LongestNotice);
}

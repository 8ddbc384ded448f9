// The figures the README states about the programs stay true: each is measured
// again here, so that a change that moves one changes the README with it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "fixtures/TempFolder.h"

namespace {

// The README's text with its line breaks as blanks, so that a quoted command may
// run over two lines.
std::string ReadmeText() {
  std::string text = ReadTextFile(std::string(ZAV_SOURCE_ROOT) + "/README.md");
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// The last line zavsim prints: its final hash.
std::string ZavsimFinalHash(const std::string& args) {
  const std::string command = "env ZAV_HOME=" ZAV_DATA " " ZAVSIM_PATH " " + args + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::array<char, 256> buffer{};
  std::string last;
  while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) last = buffer.data();
  while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) last.pop_back();
  return last;
}

// The game of the performance measurements ends with the hash the README names.
TEST(ReadmeFiguresLong, TheMeasuredGameEndsWithTheHashTheReadmeNames) {
  const std::string text = ReadmeText();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m,
                                std::regex("The game of the measurements is `zavsim ([^`]+)` +\\(final hash `([0-9a-f]{16})`")));
  EXPECT_EQ(ZavsimFinalHash(m[1]), m[2].str()) << "zavsim " << m[1];
}

}  // namespace

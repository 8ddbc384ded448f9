/*
 * Starts other programs through posix_spawn and reports back in the Windows manner, where a value
 * above 31 means success. WinExec splits the command line, finds the executable for its first word
 * and passes the other words on. ShellOpen skips that lookup and lets the system search PATH for
 * xdg-open.
 */
#include "platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Paths.h"

extern char** environ;

namespace platform {
namespace {

// Splits at spaces outside double quotes. The quotes themselves are dropped, and one may open in
// the middle of a word: a" b"c gives the single word a bc. Empty words vanish, even a quoted one.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool EndsWithExe(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".exe";
}

// The executable a program name stands for, "" when there is none.
std::string FindProgram(const std::string& name) {
  const bool bare = name.find_first_of("/\\") == std::string::npos;
  // A bare name is sought in the program folder, not in PATH; a name with a separator is taken as
  // it stands.
  const std::string base = bare ? ProgramFolder() + "/" + name : name;
  std::vector<std::string> candidates{base};
  // Tried second: Start.EXE is looked for under its full name first, then as Start.
  if (EndsWithExe(base)) candidates.push_back(base.substr(0, base.size() - 4));
  for (const std::string& candidate : candidates) {
    const std::string native = ResolvePath(candidate);
    if (FileExists(native) && ::access(native.c_str(), X_OK) == 0) return native;
  }
  return "";
}

}  // namespace

uint32_t WinExec(std::string_view commandLine, int /*show*/) {
  // An empty variable counts as unset. The program is not looked up on this path, so a missing one
  // also yields 33.
  if (const char* log = std::getenv("ZAV_SPAWN_LOG"); log != nullptr && *log != '\0') {
    FILE* file = std::fopen(log, "a");
    if (file == nullptr) return 0;
    std::fprintf(file, "%.*s\n", static_cast<int>(commandLine.size()), commandLine.data());
    std::fclose(file);
    return 33;
  }
  const std::vector<std::string> words = SplitWords(commandLine);
  if (words.empty()) return 2;
  const std::string program = FindProgram(words[0]);
  if (program.empty()) return 2;

  std::vector<std::string> args = words;
  args[0] = program;
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn has
  // returned.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The started program usually outlives this one (the hand-over ends the caller);
  // its own process group keeps signals meant for the caller away from it.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 puts the child into a new group numbered by its own process id.
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? 33 : 0;
}

uint32_t ShellOpen(const std::string& target) {
  std::string opener = "xdg-open", arg = target;
  char* argv[] = {opener.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) return 0;
  // Not waited for: the opener hands the target on and ends by itself.
  return 33;
}

}  // namespace platform

#pragma once
// Starting a sibling program, as the game and the starter hand over to each other.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;

// Starts the program named by the first word of the command line (looked up in
// the program folder; a ".EXE" ending may be left off on disk and the case does
// not matter) with the remaining words as arguments, without waiting for it.
// Returns a value above 31 on success, 2 when the program is not there, 0 when
// the system refuses. With ZAV_SPAWN_LOG set, nothing is started: the command
// line is appended to that file as one line instead, and the call succeeds.
uint32_t WinExec(std::string_view commandLine, int show);

// Opens a document, web or mail address with the desktop's opener; the target is
// its one argument, never read by a shell. Above 32 when it started, else 0.
uint32_t ShellOpen(const std::string& target);

}  // namespace platform

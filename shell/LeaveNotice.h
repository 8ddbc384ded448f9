#pragma once
// Why the game went back to the starter without a game (a network set-up or start
// that did not come about): the game leaves one line in a small file beside
// QEN.INI, and the starter shows it once on its start page and removes it.
#include <string>
#include <string_view>

// Where the line is kept (a Windows path, resolved on use).
std::string LeaveNoticePath();
// Prints the line on stderr and keeps it for the starter (the last one counts).
void LeaveNoticeForStarter(const std::string& text);
// The kept line, once: the file is removed. Empty when there is none.
std::string TakeLeaveNotice();
// The line a file's bytes hold: the first line, printable characters only, cut
// to a length the start page can show.
std::string LeaveNoticeLine(std::string_view bytes);

#pragma once
// The chat lines of a network game, newest first: the receiver of a chat message
// adds one, the frame shows them above the status line. At most nine stand.
#include <string>
#include <vector>

constexpr size_t MaxChatLines = 9;

void AddChatLine(std::string line);
const std::vector<std::string>& ChatLines();
void ClearChatLines();

/*
 * Holds the chat lines in one list shared by the whole program.
 */
#include "world/ChatLines.h"

namespace {
std::vector<std::string> Lines;
}

void AddChatLine(std::string line) {
  // Drops the oldest from the back first: nine lines become eight, and the new one makes nine.
  if (Lines.size() >= MaxChatLines) Lines.resize(MaxChatLines - 1);
  Lines.insert(Lines.begin(), std::move(line));
}

const std::vector<std::string>& ChatLines() { return Lines; }

void ClearChatLines() { Lines.clear(); }

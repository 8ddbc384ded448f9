#pragma once
// The starter's scenario texts from "MAP\sztext.dat", read whole once: the
// single-player page asks for them by block and slot (ScenarioTextSource).
#include <string>

namespace starter {

// Reads the file (a native path) and makes it the page's text source. False (with
// the reason) when the file cannot be read whole; the page then shows empty lines.
bool BindScenarioTextFile(const std::string& path, std::string* error);

}  // namespace starter

#pragma once
// Writes SZtext.dat, the scenario texts: 40 scenarios of four seats, each record
// in its fixed fields. Texts are UTF-8 here and stored as Windows-1252; a text
// longer than its field is refused (the sample set must fit as written).
#include <array>
#include <string>
#include <vector>

#include "world/ScenarioTexts.h"

namespace tools {

// [scenario - 1][seat]
using TScenarioTextSet = std::array<std::array<TScenarioText, sztext::SeatCount>, sztext::ScenarioCount>;

// The file image; false (with the text that does not fit) when a text is too long.
bool EncodeScenarioTextFile(const TScenarioTextSet& texts, std::vector<uint8_t>* bytes, std::string* error);

bool SaveScenarioTextFile(const std::string& path, const TScenarioTextSet& texts, std::string* error);

}  // namespace tools

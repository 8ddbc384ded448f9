/*
 * Reads the scenario text file once and binds a function to ScenarioTextSource that decodes one
 * block for one slot at each request.
 */
#include "starter/ScenarioTextFile.h"

#include <memory>
#include <vector>

#include "starter/SinglePlayerPage.h"
#include "world/ScenarioTexts.h"

namespace starter {

bool BindScenarioTextFile(const std::string& path, std::string* error) {
  // The function below holds a share of these bytes, so they outlive this call for as long as the
  // source stays bound.
  auto file = std::make_shared<const std::vector<uint8_t>>(ReadScenarioTextFile(path, error));
  ScenarioTextSource = [file](int32_t block, int32_t slot) {
    // Block b holds scenario (mission) b + 1.
    const TScenarioText text = DecodeScenarioText(*file, block + 1, slot);
    TScenarioTextLines lines;
    lines.Name = text.Title;
    lines.Goal = {text.GoalLine1, text.GoalLine2};
    for (size_t k = 0; k < lines.Description.size(); ++k) lines.Description[k] = text.Description[k];
    return lines;
  };
  return !file->empty();
}

}  // namespace starter

/*
 * Fills the link table with entries that do nothing, so a call works before a window is bound, and
 * keeps the status text beside a countdown. SetStatusText starts the countdown, SetHoverText stops
 * it and AgeStatusText runs it down.
 */
#include "world/PanelLinks.h"

namespace {

int32_t NoCell(std::string_view) { return 0; }
void DropCell(std::string_view, int32_t) {}
bool NotVisible(std::string_view) { return false; }
void DropVisible(std::string_view, bool) {}
std::string NoText(std::string_view) { return {}; }
void DropText(std::string_view, std::string_view) {}
void DropBounds(std::string_view, int32_t, int32_t, int32_t, int32_t) {}
void NoWindow() {}

}  // namespace

TPanelLinks UnboundPanelLinks() {
  return TPanelLinks{
      .GetImageCell = NoCell,
      .SetImageCell = DropCell,
      .IsControlVisible = NotVisible,
      .SetControlVisible = DropVisible,
      .GetLabelText = NoText,
      .SetLabelText = DropText,
      .GetNotebookPage = NoCell,
      .SetNotebookPage = DropCell,
      .GetControlWidth = NoCell,
      .SetControlWidth = DropCell,
      .SetControlBounds = DropBounds,
      .ResetWindow = NoWindow,
  };
}

TPanelLinks PanelLinks = UnboundPanelLinks();

std::string GetStatusText() { return StatusText; }
namespace {
int32_t statusStepsLeft = 0;  // 0: the text stands until replaced
}  // namespace

void SetStatusText(std::string_view text) {
  StatusText = std::string(text);
  statusStepsLeft = StatusTextSteps;
}

// Zeroing the counter keeps an earlier message's countdown from clearing the hover text.
void SetHoverText(std::string_view text) {
  StatusText = std::string(text);
  statusStepsLeft = 0;
}

void AgeStatusText() {
  // A counter at 0 is not lowered, so a hover text stays. A message set at 125 is cleared by the
  // 125th call.
  if (statusStepsLeft > 0 && --statusStepsLeft == 0) StatusText.clear();
}

void ResetPanelLinks() {
  PanelLinks.ResetWindow();
  SetHoverText("");
  GamePaused = 0;
  NetworkGame = 0;
  IsHost = 0;
  Weather = 0;
  GameResult = 0;
  GameSpeed = 3;
  RememberedPanelPage = 0;
  PlayAgain = 0;
}

#pragma once
// What the world and simulation rules read and set on the main window: image
// cells, label texts, visibility, notebook pages, gauge widths and the status
// text, each by the control's name, plus the shell's game flags. The rules only
// touch controls through these calls, so a headless world (tests, benchmarks)
// runs the same rules with nothing drawn. A name the window does not have reads
// as 0 (or empty) and takes no change.
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/Settings.h"
#include "shell/ShellState.h"

// Shell flags read by the rules (GamePaused, NetworkGame, IsHost, PlayAgain and
// GameSpeed come with the shell's state and settings).
extern uint8_t Weather;              // 0 dry, 1 snow, 2 rain
extern int32_t GameResult;           // 0 running, 1 won, 2 lost
extern int32_t RememberedPanelPage;  // the side-panel page the panel returns to

int32_t GetImageCell(std::string_view image);
void SetImageCell(std::string_view image, int32_t cell);

bool IsControlVisible(std::string_view control);
void SetControlVisible(std::string_view control, bool visible);

std::string GetLabelText(std::string_view label);
void SetLabelText(std::string_view label, std::string_view text);

int32_t GetNotebookPage(std::string_view notebook);
void SetNotebookPage(std::string_view notebook, int32_t page);

int32_t GetControlWidth(std::string_view control);
void SetControlWidth(std::string_view control, int32_t width);

std::string GetStatusText();
void SetStatusText(std::string_view text);

// Frees the window (it is made again on next use) and resets the flags (tests).
void ResetPanelLinks();

#pragma once
// A page as the player sees it, written for the screen tests: `<dir>/<name>.ppm`
// holds the frame, `<dir>/<name>.txt` what is on it, one item a line, fields apart
// by tabs:
//   frame   <width> <height>
//   control <index> <name> <class> <left> <top> <right> <bottom> <enabled 0|1>
//           <changed pixels, -1 when not counted> <shows nothing 0|1> <form 0|1>
//           <left> <top> <right> <bottom> of the pixels its paint changed
//   text    <control index, -1 for none> <left> <top> <right> <bottom> <text, UTF-8>
//   shown   <pixels of the window's last frame that differ from the composed page>
// A text's rectangle is its ink; the control is the one whose paint drew it. The
// frame is the one the window last showed (the composed page without a window).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TextLog.h"

// Composes the shown forms over `picture` (the display's picture under them,
// `width` x `height`) and writes the report. `pictureTexts` are the texts the
// program drew into that picture (its own log must be stopped). False when a file
// cannot be written.
bool WriteScreenReport(const std::string& dir, const std::string& name, std::vector<uint16_t> picture, int32_t width,
                       int32_t height, const std::vector<platform::TDrawnText>& pictureTexts);

// The script action "screen <dir> <name>" of the starter and the set-up dialog,
// whose forms stand on a black picture; false for any other action or when the
// report cannot be written (the reason on stderr).
bool RunScreenAction(const std::string& verb, const std::vector<std::string>& args);

#pragma once
// The pictures of the main window's buttons, selectors and covers that have a strip
// of their own: one file per control (or one file a numbered row of controls
// shares), loaded into the control's own cells at the start of every game.
#include <cstdint>
#include <string>
#include <vector>

struct TControlPicture {
  std::string Control;  // the control's name on the main window
  std::string File;     // below the graphics folder
  uint16_t Cells;       // stacked, each of the control's size
  int32_t Width, Height;
};

// Every such control, with its size as the window's description gives it.
const std::vector<TControlPicture>& ControlPictures();

// Loads each picture into its control's own strip. A missing or unreadable file
// raises EResourceError naming it.
void LoadControlPictures();

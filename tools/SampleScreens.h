#pragma once
// The sample data set's screen pictures: the main window's strips and panel
// pictures with their German labels, the loading screen, the side-panel and gauge
// pictures, the help pictures, the end pictures and the network dialog's pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/SampleOutput.h"

namespace tools {

// One picture strip of the main window: its file, its grid (rows x columns; 0 =
// not set by the loader) and the size of one cell.
struct TSampleStrip {
  const char* File;
  int32_t Rows, Columns;
  int32_t CellWidth, CellHeight;
};
const std::vector<TSampleStrip>& SampleInterfaceStrips();

bool WriteSampleScreens(TSampleOutput& out);
// Only the main window's strips and the side-panel and gauge pictures (GRAPH and
// GRAPH\view), for tests that show pages.
bool WriteSamplePanelPictures(TSampleOutput& out);

}  // namespace tools

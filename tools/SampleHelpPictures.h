#pragma once
// The help pictures of the sample data set (GRAPH\HELP\, 600 x 552): the pause and
// network pictures, and the context help of the side panel's pages with what the
// game's tables say of each page (tools/HelpTexts.h).
#include <string>
#include <vector>

#include "tools/HelpTexts.h"
#include "tools/SampleCanvas.h"
#include "tools/SampleOutput.h"

namespace tools {

constexpr int32_t HelpPictureWidth = 600;
constexpr int32_t HelpPictureHeight = 552;

struct THelpPicture {
  std::string Name;  // as the game asks for it: "HLPBAU07", "KEYHELP" ...
  THelpPage Page;
};
// Every help picture the game shows, in the order they are written.
std::vector<THelpPicture> HelpPictures();

// The page drawn: the title, then the sections, each paragraph wrapped to the
// picture's width, in the largest print (from 17 pixels down) that fits it all.
TCanvas24 DrawHelpPage(const THelpPage& page);

void WriteHelpPictures(TSampleOutput& out);

}  // namespace tools

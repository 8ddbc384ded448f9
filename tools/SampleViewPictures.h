#pragma once
// The sample set's view pictures: the sixteen pictures of the map overlays and
// the side panel's balls, the gauge pictures of the building info pages, the
// background of every building page with its gauges' balls, and the pages'
// demolish and level buttons.
#include "tools/SampleOutput.h"

namespace tools {

void WriteViewPictures(TSampleOutput& out);

}  // namespace tools

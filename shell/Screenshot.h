#pragma once
// Saves what the screen shows as GRAPH\Screen800x600-<n>.bmp with the first free
// n from 1; returns the path written, "" when nothing could be written.
#include <string>

std::string SaveScreenshot();

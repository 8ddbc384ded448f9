#pragma once
// Saves what the screen shows as GRAPH\Screen800x600-<n>.bmp with the first free
// n from 1; returns the path written, "" when nothing could be written.
#include <string>

// A name already taken is never written over; a failed write leaves no file behind
// and is reported on stderr.
std::string SaveScreenshot();
constexpr const char* ScreenshotFailedText = "Bildschirmfoto konnte nicht gespeichert werden";

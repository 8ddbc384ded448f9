#pragma once
// Saves what the screen shows as GRAPH\Screen800x600-<n>.bmp, counting n from 0
// on to the first free number; returns the path written, "" when nothing could be
// written.
#include <string>

// A name already taken is never written over; a failed write leaves no file behind
// and is reported on stderr.
std::string SaveScreenshot();
constexpr const char* ScreenshotFailedText = "Bildschirmfoto konnte nicht gespeichert werden";

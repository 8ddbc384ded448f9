#pragma once
// Small helpers of the component library: where files live (path prefixes and
// folders), blank-aware string helpers, rectangle helpers and min/max over arrays.
// Folders are written the Windows way, with "\" separators; the platform layer
// resolves them when a file is opened.
#include <cstdint>
#include <span>
#include <string>

#include "components/uiPathPrefix.h"
#include "platform/WinTypes.h"

// ---- Strings ------------------------------------------------------------------------
// True for an empty string or one of spaces only.
bool IsBlank(const std::string& s);
// Without leading and trailing blanks (spaces and control characters).
std::string TrimText(const std::string& s);
// With a final "\" unless it already ends with one.
std::string AddBackslash(const std::string& s);
// Without its final "\", if any.
std::string RemoveBackslash(const std::string& s);

// ---- Folders ------------------------------------------------------------------------
// The running program's folder, with its final "\".
std::string ProgramFolder();
// The system and the Windows folder (where QEN.INI lives), without a final "\".
// There is no separate system folder here: it is the Windows folder.
std::string SystemFolder();
std::string WindowsFolder();
// The folder of a prefix with or without its final "\"; "" for ppFixed.
std::string PrefixFolder(TUiPathPrefix prefix, bool withSlash);

// ---- Rectangles ---------------------------------------------------------------------
void RectSize(const platform::RECT& r, int32_t& width, int32_t& height);
// True when Inner's top-left and bottom-right corners both lie in Outer. As with any
// point test the right and bottom edges are outside, so a rectangle does not lie in
// itself.
bool RectInRect(const platform::RECT& inner, const platform::RECT& outer);
// Target's size scaled by the smaller of the width and height ratios of Source to
// Target (rounded), placed at Target's origin. An empty Target comes back unchanged.
platform::RECT FitRect(const platform::RECT& source, const platform::RECT& target);
// The bounding box of R turned by `degrees` about its centre, moved to 0, 0; R
// unchanged for 0 degrees.
platform::RECT RotatedBounds(const platform::RECT& r, int32_t degrees);

// ---- Min and max (0 for an empty array) -----------------------------------------------
int32_t MaxOf(std::span<const int32_t> values);
int32_t MinOf(std::span<const int32_t> values);
long double MinOfExtended(std::span<const long double> values);

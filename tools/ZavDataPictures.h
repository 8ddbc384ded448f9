#pragma once
// The pictures of the sample data set (with BAUSPR.DAT and the picture
// collections): every picture file the game loads, written below `folder` in the
// game's folder layout. Deterministic; a few seconds at most.
#include <string>

bool WriteSamplePictures(const std::string& folder, std::string* error = nullptr);

#pragma once
// A fresh folder with the sample pictures, made the program folder (ZAV_HOME) of
// the benchmark that asks for it.
#include <cstdlib>
#include <string>

#include "tools/ZavDataPictures.h"

inline std::string WriteSampleSetFolder() {
  char pattern[] = "/tmp/zav-bench-XXXXXX";
  std::string folder = ::mkdtemp(pattern);
  ::setenv("ZAV_HOME", folder.c_str(), 1);
  WriteSamplePictures(folder);
  return folder;
}

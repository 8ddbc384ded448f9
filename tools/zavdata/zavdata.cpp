// zavdata OUTDIR: writes the sample data set into OUTDIR in the game's folder
// layout.
#include <cstdio>
#include <string>

#include "tools/SampleMaps.h"
#include "tools/SampleScenarioTexts.h"
#include "tools/ZavDataPictures.h"
#include "tools/ZavDataSounds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zavdata OUTDIR\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::string error;
  if (!WriteSampleMaps(folder, &error) || !tools::WriteSampleScenarioTexts(folder, &error) ||
      !WriteSamplePictures(folder, &error) || !WriteSampleSounds(folder, &error)) {
    std::fprintf(stderr, "zavdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

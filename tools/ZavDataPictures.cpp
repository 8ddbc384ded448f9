#include "tools/ZavDataPictures.h"

#include "tools/SampleScreens.h"
#include "tools/SampleSprites.h"

bool WriteSamplePictures(const std::string& folder, std::string* error) {
  tools::TSampleOutput out(folder);
  tools::WriteSampleSprites(out);
  tools::WriteSampleScreens(out);
  if (!out.Ok() && error) *error = out.Error();
  return out.Ok();
}

/*
 * Runs the picture writers one after another on a shared output object, saves its word list after
 * them and asks for the collected result once.
 */
#include "tools/ZavDataPictures.h"

#include "tools/SampleCursors.h"
#include "tools/SampleScreens.h"
#include "tools/SampleSprites.h"
#include "tools/StarterScreens.h"

bool WriteSamplePictures(const std::string& folder, std::string* error) {
  tools::TSampleOutput out(folder);
  tools::WriteSampleSprites(out);
  tools::WriteSampleScreens(out);
  tools::WriteStarterScreens(out);
  tools::WriteSampleCursors(out);
  out.SaveWordList();
  if (!out.Ok() && error) *error = out.Error();
  return out.Ok();
}

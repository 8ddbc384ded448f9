#include "shell/StripPictures.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/SettingsFixture.h"

namespace {

using StripPicturesTest = SettingsFixture;

// A picture the starter cannot use is named as it stands on disk and said in
// German: a missing one, one that is no picture, a pipe in its place.
TEST_F(StripPicturesTest, APictureThatCannotBeReadIsNamedOnDiskInGerman) {
  const std::string folder = Folder().Path() + "/prog/GRAPH/SZENARIO/";
  Folder().Write("prog/GRAPH/SZENARIO/players4.bmp", "BMno picture at all");
  const struct {
    const char* Name;
    std::string Said;
  } cases[] = {
      {"SZENARIO\\Players4.bmp", folder + "players4.bmp: kein lesbares Bild"},
      {"SZENARIO\\Players5.bmp", "SZENARIO/Players5.bmp: Datei fehlt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      LoadGraphicsPicture(c.Name);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      const std::string said = e.what();
      EXPECT_NE(said.find(c.Said), std::string::npos) << said;
      EXPECT_EQ(said.find('\\'), std::string::npos) << said;
      EXPECT_EQ(said.find("DIB"), std::string::npos) << said;
    }
  }
}

}  // namespace

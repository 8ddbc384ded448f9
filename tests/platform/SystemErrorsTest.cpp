#include "platform/SystemErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// The errors a player meets at a save or a settings file are said in German, never
// in the system's English, and an unknown one by its number.
TEST(SystemErrors, TheCommonErrorsHaveGermanWords) {
  const struct {
    int Error;
    const char* Said;
  } cases[] = {
      {ENOSPC, "Datenträger voll"},       {EROFS, "schreibgeschützt"},  {EACCES, "keine Berechtigung"},
      {EPERM, "keine Berechtigung"},      {EISDIR, "ein Ordner"},       {EINTR, "vom System unterbrochen"},
      {ENOENT, "nicht vorhanden"},        {ENXIO, "keine gewöhnliche Datei"}, {EIO, "Ein-/Ausgabefehler"},
      {EDQUOT, "Datenträger voll"},       {EMFILE, "zu viele offene Dateien"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Error);
    EXPECT_EQ(platform::SystemErrorText(c.Error), c.Said);
    EXPECT_NE(platform::SystemErrorText(c.Error), std::strerror(c.Error));
  }
  EXPECT_EQ(platform::SystemErrorText(123456), "Systemfehler 123456");
}

}  // namespace

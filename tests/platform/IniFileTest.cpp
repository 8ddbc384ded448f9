/*
 * Exercises the settings file on real files in a temporary folder. A written value changes its own
 * line and leaves the others as they were; when the file cannot be read or replaced, it stays
 * untouched and the new values wait in memory for a later write. The fixture sends reads and
 * replaces through two static functions that return an injected error or pass on to the real
 * operations. Errors, counter and waiting values outlive a single object, so the fixture resets
 * them for each test. Messages are German text on stderr, which the tests capture and search.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/TempFolder.h"
#include "fixtures/TestTime.h"

using platform::IniFileOps;
using platform::TIniFile;
using platform::TIniFileOps;

namespace {

// Replaces the file operations for one test; the failures it injects count down.
struct TFailingOps {
  // Zero lets the real operation run. Any other value is an errno code that each call returns
  // until the test sets it back to 0.
  static inline int readError = 0, writeError = 0, writes = 0;
  static int Read(const std::string& path, int64_t limit, std::string& text) {
    if (readError != 0) return readError;
    return platform::RealIniFileOps().ReadAll(path, limit, text);
  }
  static int Replace(const std::string& path, const std::string& text) {
    // Counted before the injected error is returned, so this is the number of attempts, and 0
    // proves that no replace was even tried.
    ++writes;
    if (writeError != 0) return writeError;
    return platform::RealIniFileOps().ReplaceAll(path, text);
  }
};

class IniFileTest : public ::testing::Test {
 protected:
  IniFileTest() {
    TFailingOps::readError = TFailingOps::writeError = TFailingOps::writes = 0;
    IniFileOps() = TIniFileOps{TFailingOps::Read, TFailingOps::Replace};
  }
  ~IniFileTest() override {
    IniFileOps() = platform::RealIniFileOps();
    // Values still waiting to be written are held outside the TIniFile objects and could otherwise
    // reach a later test.
    platform::ForgetUnwrittenIniValues();
  }
  std::string Path() const { return folder_.Path() + "/QEN.INI"; }
  void Put(const std::string& text) const { folder_.Write("QEN.INI", text); }
  // Binary mode keeps line ends and the byte-order mark, so comparisons are exact. A missing file
  // gives an empty string.
  std::string Text(const std::string& path = "") const {
    std::stringstream text;
    text << std::ifstream(path.empty() ? Path() : path, std::ios::binary).rdbuf();
    return text.str();
  }

  // Whether a temporary file of a write is left beside the file, of any name.
  bool TemporaryFileLeft() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
      if (entry.path().extension() == ".tmp") return true;
    return false;
  }

  TTempFolder folder_;
};

// Another program writing the same file at the same time has its temporary file
// beside it: a write goes through a name of its own and leaves that one alone.
TEST_F(IniFileTest, AWriteLeavesAnotherWritersTemporaryFileAlone) {
  Put("[S]\r\nA=1\r\n");
  folder_.Write("QEN.INI.tmp", "[S]\r\nA=other\r\n");
  TIniFile ini(Path());
  ini.Write("S", "A", "2");
  EXPECT_EQ(Text(), "[S]\r\nA=2\r\n");
  EXPECT_EQ(Text(Path() + ".tmp"), "[S]\r\nA=other\r\n");
  // The other writer's file also ends in .tmp, so it has to go before the search for a leftover of
  // this write.
  std::filesystem::remove(Path() + ".tmp");
  EXPECT_FALSE(TemporaryFileLeft());
}

TEST_F(IniFileTest, AWriteChangesItsLineAndKeepsEverythingTheUserWrote) {
  struct TCase {
    const char* name;
    std::string before, section, key, value, after;
  };
  const std::string bom = "\xEF\xBB\xBF";
  // The first case asks for startup and MUSICVOLUME, which must match whatever the case while the
  // file keeps its own spelling. In the new section case the last line has no line end: that is
  // added first, then a blank line, then [T].
  const TCase cases[] = {
      {"comments and order stay", "; mine\r\n[STARTUP]\r\n; volume\r\nB=1\r\nMusicVolume=3\r\n\r\n[GAMES]\r\nX=1\r\n",
       "startup", "MUSICVOLUME", "7",
       "; mine\r\n[STARTUP]\r\n; volume\r\nB=1\r\nMusicVolume=7\r\n\r\n[GAMES]\r\nX=1\r\n"},
      {"a duplicate key keeps both lines, the first counts", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "5",
       "[S]\r\nK=5\r\nK=2\r\n"},
      {"a new key goes before the blank line", "[S]\r\nA=1\r\n; end\r\n\r\n[T]\r\n", "S", "B", "2",
       "[S]\r\nA=1\r\n; end\r\nB=2\r\n\r\n[T]\r\n"},
      {"a byte-order mark stays and hides nothing", bom + "[STARTUP]\r\nSourceDrv=D:\r\n", "STARTUP", "Language", "0",
       bom + "[STARTUP]\r\nSourceDrv=D:\r\nLanguage=0\r\n"},
      {"bare line feeds stay", "[S]\nA=1\n", "S", "A", "2", "[S]\nA=2\n"},
      {"a new section after a blank line", "[S]\r\nA=1", "T", "B", "2", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n"},
      {"no file yet", "", "S", "A", "1", "[S]\r\nA=1\r\n"},
  };
  for (const TCase& c : cases) {
    // An empty text stands for no file at all, so the one left by the previous case is removed.
    if (c.before.empty())
      std::filesystem::remove(Path());
    else
      Put(c.before);
    TIniFile ini(Path());
    ini.Write(c.section, c.key, c.value);
    EXPECT_EQ(Text(), c.after) << c.name;
    EXPECT_EQ(ini.Read(c.section, c.key), c.value) << c.name;
  }
}

TEST_F(IniFileTest, AByteOrderMarkDoesNotHideTheFirstSection) {
  Put("\xEF\xBB\xBF[STARTUP]\r\nSourceDrv=D:\r\n");
  // The mark's three bytes come before the bracket, so a parser that expects the bracket first
  // would miss the section and find nothing.
  EXPECT_EQ(TIniFile(Path()).Read("STARTUP", "SourceDrv"), "D:");
}

TEST_F(IniFileTest, AnUnchangedValueDoesNotRewriteTheFile) {
  Put("[S]\r\nA=1\r\n");
  TIniFile ini(Path());
  ini.Write("S", "A", "1");
  EXPECT_EQ(TFailingOps::writes, 0);
  ini.Write("S", "A", "2");
  EXPECT_EQ(TFailingOps::writes, 1);
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverWrittenOverAndItsSettingsStayInMemory) {
  const std::string original = "[STARTUP]\r\nSourceDrv=D:\r\nMusicVolume=3\r\n[GAMES]\r\nSAVED1=Mein Spiel\r\n";
  Put(original);
  TIniFile ini(Path());
  // This read is needed: it loads the file while that still works, and the values checked in the
  // loop come from it.
  EXPECT_EQ(ini.Read("STARTUP", "MusicVolume"), "3");
  for (const int error : {EIO, EMFILE, EACCES}) {
    TFailingOps::readError = error;
    testing::internal::CaptureStderr();
    ini.Write("STARTUP", "MusicVolume", "8");
    ini.Write("STARTUP", "SoundVolume", "2");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Text(), original) << error;
    // No attempt may be made: a replace without a fresh read could drop settings that are only on
    // the disk.
    EXPECT_EQ(TFailingOps::writes, 0) << error;
    // What was read before stays readable, with the new values over it.
    EXPECT_EQ(ini.Read("STARTUP", "SourceDrv"), "D:") << error;
    EXPECT_EQ(ini.Read("GAMES", "SAVED1"), "Mein Spiel") << error;
    EXPECT_EQ(ini.Read("STARTUP", "MusicVolume"), "8") << error;
    // The first pass brings the message. The file is still unreadable in the next two, with other
    // error codes, so they add nothing.
    if (error == EIO) {
      EXPECT_NE(said.find("kann nicht gelesen werden (Ein-/Ausgabefehler)"), std::string::npos);
    } else {
      EXPECT_EQ(said, "") << "said once";
    }
  }
  // Readable again: the next change writes the kept ones with it.
  TFailingOps::readError = 0;
  ini.Write("STARTUP", "GameSpeed", "4");
  // MusicVolume changes in its place, while the kept SoundVolume and the new GameSpeed go to the
  // end of their section, ahead of [GAMES].
  EXPECT_EQ(Text(),
            "[STARTUP]\r\nSourceDrv=D:\r\nMusicVolume=8\r\nSoundVolume=2\r\nGameSpeed=4\r\n[GAMES]\r\nSAVED1=Mein Spiel\r\n");
}

TEST_F(IniFileTest, AFailedWriteIsSaidOnceKeptInMemoryAndWrittenWithTheNextOne) {
  const std::string original = "[S]\r\nA=1\r\n";
  Put(original);
  TIniFile ini(Path());
  TFailingOps::writeError = ENOSPC;
  testing::internal::CaptureStderr();
  ini.Write("S", "A", "2");
  ini.Write("S", "B", "3");
  const std::string said = testing::internal::GetCapturedStderr();
  // Equal results from find and rfind mean that the text occurs at most once, since both also
  // agree when it is absent. The next check shows that the message is there.
  EXPECT_EQ(said.find("kann nicht geschrieben werden"), said.rfind("kann nicht geschrieben werden"));
  EXPECT_NE(said.find("Datenträger voll"), std::string::npos);
  EXPECT_EQ(Text(), original);
  EXPECT_FALSE(TemporaryFileLeft());
  EXPECT_EQ(ini.Read("S", "A"), "2");
  TFailingOps::writeError = 0;
  ini.Write("S", "C", "4");
  // The write of C takes the two kept values with it: A changes in its line, B and C follow in the
  // order they were set.
  EXPECT_EQ(Text(), "[S]\r\nA=2\r\nB=3\r\nC=4\r\n");
}

TEST_F(IniFileTest, AWriteNeverPushesTheFilePastWhatEveryProgramReads) {
  std::string text = "[S]\r\nA=1\r\n";
  // Fills the file to exactly the limit with one comment line: 10 bytes are there and 2 go to the
  // line end, which leaves 65536 - 12 = 65524 semicolons.
  text += std::string(size_t(TIniFile::MaxIniFileSize) - text.size() - 2, ';') + "\r\n";
  ASSERT_EQ(int64_t(text.size()), TIniFile::MaxIniFileSize);
  Put(text);
  TIniFile ini(Path());
  testing::internal::CaptureStderr();
  ini.Write("S", "B", "2");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("würde größer als 65536 Bytes"), std::string::npos);
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(ini.Read("S", "A"), "1");
  EXPECT_EQ(ini.Read("S", "B"), "2");
  // Changing A from 1 to 3 alone would not alter the size, but the waiting B=2 line adds 5 bytes
  // to any write.
  ini.Write("S", "A", "3");  // the kept key still does not fit: this one waits with it
  EXPECT_EQ(ini.Read("S", "A"), "3");
  EXPECT_EQ(Text(), text);
}

TEST_F(IniFileTest, ALinkedFileIsWrittenWhereTheLinkPoints) {
  const std::string target = folder_.Write("real/qen.ini", "[S]\r\nA=1\r\n");
  std::filesystem::create_symlink(target, Path());
  TIniFile(Path()).Write("S", "A", "2");
  // A rename onto the link's own path would replace the link with an ordinary file and leave the
  // target at its old value.
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_EQ(Text(target), "[S]\r\nA=2\r\n");
}

TEST_F(IniFileTest, AFolderInThePlaceOfTheFileIsNamedAsOne) {
  std::filesystem::create_directories(Path());
  TIniFile ini(Path());
  testing::internal::CaptureStderr();
  EXPECT_EQ(ini.Read("S", "A"), std::nullopt);
  ini.Write("S", "A", "1");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("(ein Ordner)"), std::string::npos) << said;
  // A folder must not be reported as a file that is too large.
  EXPECT_EQ(said.find("größer"), std::string::npos);
  EXPECT_EQ(ini.Read("S", "A"), "1");
  EXPECT_TRUE(std::filesystem::is_directory(Path()));
}

// A pipe (or a device) in the file's place would hold an open until another
// program writes to it. The read runs in a child that an alarm ends, so that a
// reader that waits fails here instead of holding the pass.
TEST_F(IniFileTest, APipeOrADeviceInThePlaceOfTheFileIsNeitherWaitedOnNorWritten) {
  const std::string pipe = folder_.Path() + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const struct {
    const char* name;
    std::string target;  // what QEN.INI is, or links to
    bool link;
  } cases[] = {{"a pipe", pipe, false}, {"a link to a pipe", pipe, true}, {"a link to a device", "/dev/zero", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the link of the previous case, not what it points to. In the first pass there is
    // nothing to remove, which is no error.
    std::filesystem::remove(Path());
    if (c.link)
      std::filesystem::create_symlink(c.target, Path());
    else
      std::filesystem::rename(c.target, Path());
    const std::string said = folder_.Path() + "/said";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on each path, so the test framework and the fixture's cleanup
    // do not run a second time in it.
    if (child == 0) {
      ::alarm(unsigned(Scaled(std::chrono::seconds(10)).count() / 1000 + 1));
      // The child's messages go to a file, where the parent can read them after it has ended.
      if (!std::freopen(said.c_str(), "w", stderr)) ::_exit(3);
      TIniFile ini(Path());
      const bool absent = !ini.Read("STARTUP", "SourceDrv").has_value();
      ini.Write("STARTUP", "MusicVolume", "7");
      ini.Write("STARTUP", "SoundVolume", "2");
      const bool kept = ini.Read("STARTUP", "MusicVolume") == std::optional<std::string>("7");
      // _exit does not flush stdio buffers, so the messages are written out first.
      std::fflush(stderr);
      ::_exit(absent && kept && !ini.Readable() && TFailingOps::writes == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by the alarm dies of a signal, so WIFEXITED is false. Status 1 means a failed
    // check, 3 that stderr could not be redirected.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child waited or read wrong: " << status;
    const std::string text = Text(said);
    EXPECT_EQ(text.find("keine gewöhnliche Datei"), text.rfind("keine gewöhnliche Datei")) << text;
    EXPECT_NE(text.find("kann nicht gelesen werden (keine gewöhnliche Datei)"), std::string::npos) << text;
    // The first case moved the pipe itself into place. It goes back here, as the next case links
    // to it.
    if (!c.link) {
      EXPECT_TRUE(std::filesystem::is_fifo(Path()));
      std::filesystem::rename(Path(), pipe);
    }
  }
}

// Read-only is the user's word: not even root's rename goes over it. The change
// stays in memory and reaches the file once it may be written again.
TEST_F(IniFileTest, AReadOnlyFileIsLeftAsItIsAndTheChangeStaysInMemory) {
  const std::string original = "[STARTUP]\r\nSourceDrv=D:\r\n";
  Put(original);
  ASSERT_EQ(::chmod(Path().c_str(), 0444), 0);
  TIniFile ini(Path());
  testing::internal::CaptureStderr();
  ini.Write("STARTUP", "MusicVolume", "8");
  ini.Write("STARTUP", "SoundVolume", "2");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Text(), original);
  EXPECT_EQ(std::filesystem::status(Path()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                std::filesystem::perms::others_read);
  EXPECT_FALSE(TemporaryFileLeft());
  EXPECT_NE(said.find("kann nicht geschrieben werden (schreibgeschützt)"), std::string::npos) << said;
  EXPECT_EQ(said.find("schreibgeschützt"), said.rfind("schreibgeschützt")) << said;
  // Being readable and being writable are separate: a refused write must not mark the file as
  // unreadable.
  EXPECT_TRUE(ini.Readable());
  EXPECT_EQ(ini.Read("STARTUP", "MusicVolume"), "8");
  ASSERT_EQ(::chmod(Path().c_str(), 0644), 0);
  ini.Write("STARTUP", "GameSpeed", "4");
  // The write of GameSpeed brings the two kept values along, in the order they were set.
  EXPECT_EQ(Text(), "[STARTUP]\r\nSourceDrv=D:\r\nMusicVolume=8\r\nSoundVolume=2\r\nGameSpeed=4\r\n");
}

}  // namespace

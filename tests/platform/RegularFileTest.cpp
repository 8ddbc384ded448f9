#include "platform/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "fixtures/TempFolder.h"

namespace {

// Nothing but a regular file is opened, and the open never waits: a pipe nobody
// writes to or reads from, a device and a folder are refused at once.
TEST(RegularFile, OnlyARegularFileIsOpenedAndNothingWaits) {
  TTempFolder folder;
  const std::string file = folder.Write("file", "inhalt"), pipe = folder.Path() + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const struct {
    const char* Name;
    std::string Path;
    int Flags;
    int Error;  // 0: opened
  } cases[] = {
      {"a file to read", file, O_RDONLY, 0},
      {"a file to write", folder.Path() + "/new", O_WRONLY | O_CREAT | O_TRUNC, 0},
      {"a pipe to read", pipe, O_RDONLY, ENXIO},
      {"a pipe to write", pipe, O_WRONLY | O_CREAT | O_TRUNC, ENXIO},
      {"a device", "/dev/null", O_RDONLY, ENXIO},
      {"a folder", folder.Path(), O_RDONLY, EISDIR},
      {"nothing", folder.Path() + "/none", O_RDONLY, ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    errno = 0;
    const int fd = platform::OpenRegularFile(c.Path, c.Flags);
    if (c.Error == 0) {
      ASSERT_GE(fd, 0);
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // it blocks as usual afterwards
      EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
      ::close(fd);
    } else {
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(errno, c.Error);
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  std::FILE* stream = platform::OpenRegularFileStream(file, "rb");
  ASSERT_NE(stream, nullptr);
  char text[7] = {};
  EXPECT_EQ(std::fread(text, 1, 6, stream), 6u);
  EXPECT_STREQ(text, "inhalt");
  std::fclose(stream);
  EXPECT_EQ(platform::OpenRegularFileStream(pipe, "ab"), nullptr);
}

}  // namespace

#pragma once
// Opening a file by a name a player or another program can replace: a pipe or a
// device in its place would hold the open (or the first read) until someone else
// writes to it or reads from it. The open never waits, and anything but a regular
// file is refused.
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace platform {

// open(2) of `path` with `flags` (O_CLOEXEC is added), for a regular file only.
// The descriptor blocks as usual afterwards. -1 with errno set when it fails: ENXIO
// for a pipe, a device or a socket, EISDIR for a folder.
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0644);

// The same as a stdio stream; `mode` is one of fopen's ("rb", "wb", "w+b", "ab").
std::FILE* OpenRegularFileStream(const std::string& path, const char* mode);

}  // namespace platform

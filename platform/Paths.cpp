/*
 * Turns the game's paths, with drive letters, backslashes and any letter case, into native ones.
 * ResolvePath does the work, and the file tests and CreateFolders pass their paths through it. The
 * base folders come from environment variables first and from defaults otherwise.
 */
#include "platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/TextCase.h"

namespace platform {
namespace {

// An unset variable and an empty one look the same to the callers.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool Exists(const std::string& native) {
  struct stat info;
  return ::stat(native.c_str(), &info) == 0;
}

// The entry of `folder` that equals `name` without regard to case; the exact
// spelling wins, then the first match in name order so that the choice is stable.
std::string MatchEntry(const std::string& folder, const std::string& name) {
  if (name == "." || name == ".." || Exists(folder + "/" + name)) return name;
  DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
  // An unreadable or absent folder leaves the name as given, so a path about to be created keeps
  // its spelling.
  if (dir == nullptr) return name;
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    // With both "Data" and "DATA" present, "data" gives "DATA", because upper-case letters sort
    // first.
    if (SameTextIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = std::string(candidate);
  }
  ::closedir(dir);
  return best.empty() ? name : best;
}

}  // namespace

std::string WindowsFolder() {
  std::string folder = Env("ZAV_WINDIR");
  if (folder.empty()) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) config = Env("HOME") + "/.config";
    folder = config + "/zavrana";
  }
  folder = WithoutTrailingSlash(folder);
  CreateFolders(folder);
  return folder;
}

std::string ProgramFolder() {
  const std::string home = Env("ZAV_HOME");
  if (!home.empty()) return WithoutTrailingSlash(home);
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return ".";
  // readlink adds no terminating zero, so the length must come from n.
  const std::string exe(buffer.data(), static_cast<size_t>(n));
  const std::string folder = FolderOf(exe);
  return folder.empty() ? "/" : folder;
}

std::string DataDiscFolder() {
  const std::string disc = Env("ZAV_CDROM");
  if (!disc.empty()) return WithoutTrailingSlash(disc);
  return ProgramFolder();
}

// A drive letter, whichever it is, stands for the data disc folder: with that at "/disc",
// "D:\Maps\a.dat" becomes "/disc/Maps/a.dat", each part spelt as found on disk.
std::string ResolvePath(std::string_view path) {
  std::string rest(path);
  for (char& c : rest)
    if (c == '\\') c = '/';
  std::string result;
  const bool hasDrive =
      rest.size() >= 2 && rest[1] == ':' && ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'));
  if (hasDrive) {
    result = DataDiscFolder();
    rest.erase(0, 2);
  } else if (!rest.empty() && rest[0] == '/') {
    result = "";
  } else {
    result = ".";
  }
  const bool relative = !hasDrive && (rest.empty() || rest[0] != '/');
  // Root becomes empty, since each part adds its own leading slash.
  if (result == "/") result.clear();
  size_t pos = 0;
  while (pos < rest.size()) {
    size_t end = rest.find('/', pos);
    if (end == std::string::npos) end = rest.size();
    const std::string part = rest.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty()) continue;
    // The path matched so far is the folder searched for the next part, so the order from left to
    // right matters.
    result += "/" + MatchEntry(result, part);
  }
  if (result.empty()) result = "/";
  if (relative) {
    if (result == ".") return result;
    // The walk began at ".", so "maps/a" stands here as "./maps/a" and loses the two characters.
    result.erase(0, 2);  // "./"
  }
  return result;
}

bool FileExists(std::string_view path) {
  struct stat info;
  return ::stat(ResolvePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(std::string_view path) {
  struct stat info;
  return ::stat(ResolvePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolders(std::string_view path) {
  const std::string native = ResolvePath(path);
  // Makes each parent before its child: "a/b" creates "a" at position 1 and "a/b" at the end.
  // Starting at 1 skips a leading slash.
  for (size_t pos = 1; pos <= native.size(); ++pos) {
    if (pos != native.size() && native[pos] != '/') continue;
    const std::string prefix = native.substr(0, pos);
    if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also reported for a plain file of that name, so the result is checked to be a
  // folder.
  return FolderExists(native);
}

// Gives "" for a bare name and "/" for an entry directly under root, so callers can tell the two
// apart.
std::string FolderOf(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos) return "";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace platform

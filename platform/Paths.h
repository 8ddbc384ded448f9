#pragma once
// Windows-style paths on Linux. The game writes paths with backslashes, in any
// letter case and sometimes with a drive ("Z:\DATA\VIDEO\x.avi"); the files on
// disk have one spelling. ResolvePath finds it.
#include <string>
#include <string_view>

namespace platform {

// The folder of QEN.INI: $ZAV_WINDIR, else $XDG_CONFIG_HOME/zavrana, else
// ~/.config/zavrana. Created when missing. No trailing separator.
std::string WindowsFolder();
// The program folder: $ZAV_HOME, else the folder of the running executable.
// No trailing separator.
std::string ProgramFolder();
// The data disc: $ZAV_CDROM, else the program folder. No trailing separator.
std::string DataDiscFolder();

// A Windows-style or native path to the native path of the file it names:
// "\" becomes "/", a drive ("D:") stands for the data disc, and every component
// that does not exist in the spelling given is matched without regard to case.
// Components that match nothing are kept as written (so the result can name a
// file still to be created).
std::string ResolvePath(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);
// Creates the folder and its parents; true when it exists afterwards.
bool CreateFolders(std::string_view path);
// The folder part of a path, without its trailing separator ("" for a bare name).
std::string FolderOf(std::string_view path);

}  // namespace platform

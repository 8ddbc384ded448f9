// Holds the folders to the layer order the README writes down: a source includes
// only headers of its own folder or of folders below it, and a folder's CMake
// target links only libraries of folders below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Folders beside the layers: their sources may include any layer.
const std::set<std::string> NotLayers = {"tests", "bench", "fuzz", "scripts", "cmake", "build", ".git", ".ci"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rank of every layer folder, lowest 0, from the first code block of the
// README's "## Layout" section. Folders on one line share a rank.
std::map<std::string, int> LayerRanks(const std::string& readme) {
  std::map<std::string, int> ranks;
  const size_t section = readme.find("\n## Layout");
  if (section == std::string::npos) return ranks;
  const size_t open = readme.find("\n```", section);
  if (open == std::string::npos) return ranks;
  std::istringstream lines(readme.substr(readme.find('\n', open + 1) + 1));
  std::string line;
  int rank = 0;
  while (std::getline(lines, line) && line.rfind("```", 0) != 0) {
    if (line.empty() || line[0] == ' ') continue;  // a description goes on
    const size_t gap = line.find("  ");
    std::istringstream names(line.substr(0, gap));
    std::string name;
    while (std::getline(names, name, ',')) {
      name.erase(0, name.find_first_not_of(' '));
      if (name.empty() || name.back() != '/') continue;
      name.pop_back();
      ranks[name] = rank;
    }
    ++rank;
  }
  return ranks;
}

// The layer a path belongs to: the longest layer folder it lies in ("" for none).
std::string LayerOf(const std::string& path, const std::map<std::string, int>& ranks) {
  std::string best;
  for (const auto& [folder, rank] : ranks)
    if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
  return best;
}

// Every include of a project header that points to a folder at or above the
// includer's own rank (other than its own folder), as "file: header".
std::vector<std::string> UpwardIncludes(const fs::path& root, const std::map<std::string, int>& ranks) {
  std::vector<std::string> found;
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  for (const auto& [folder, rank] : ranks) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      const std::string from = LayerOf(file, ranks);
      if (from.empty()) continue;
      std::istringstream lines(ReadFile(entry.path()));
      std::string line;
      std::smatch m;
      while (std::getline(lines, line)) {
        if (!std::regex_search(line, m, include)) continue;
        const std::string to = LayerOf(m[1].str(), ranks);
        if (to.empty() || to == from) continue;
        if (ranks.at(to) >= ranks.at(from)) found.push_back(file + ": " + m[1].str());
      }
    }
  }
  // A file below a nested layer (graphics/dx in graphics) is met twice.
  found.erase(std::unique((std::sort(found.begin(), found.end()), found.begin()), found.end()), found.end());
  std::sort(found.begin(), found.end());
  return found;
}

// Top-level folders with sources that are neither a layer nor beside the layers.
std::vector<std::string> UnplacedFolders(const fs::path& root, const std::map<std::string, int>& ranks) {
  std::vector<std::string> unplaced;
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || ranks.contains(name) || NotLayers.contains(name) || name.rfind("build", 0) == 0)
      continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path()))
      if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") {
        unplaced.push_back(name);
        break;
      }
  }
  return unplaced;
}

// The library name of a layer folder: zav_ and the path with "_" for "/".
std::string LibraryOf(std::string folder) {
  std::replace(folder.begin(), folder.end(), '/', '_');
  return "zav_" + folder;
}

// Every library of a layer that a folder's CMakeLists.txt links and that is not
// below it, as "folder: library".
std::vector<std::string> UpwardLinks(const fs::path& root, const std::map<std::string, int>& ranks) {
  std::map<std::string, std::string> folderOfLibrary;
  for (const auto& [folder, rank] : ranks) folderOfLibrary[LibraryOf(folder)] = folder;
  std::vector<std::string> found;
  const std::regex library(R"(\bzav_[a-z_]+\b)");
  for (const auto& [folder, rank] : ranks) {
    const fs::path cmake = root / folder / "CMakeLists.txt";
    if (!fs::exists(cmake)) continue;
    const std::string text = ReadFile(cmake);
    for (std::sregex_iterator it(text.begin(), text.end(), library), end; it != end; ++it) {
      const auto to = folderOfLibrary.find(it->str());
      if (to == folderOfLibrary.end() || to->second == folder) continue;
      if (ranks.at(to->second) >= rank) found.push_back(folder + ": " + it->str());
    }
  }
  return found;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += "\n  " + item;
  return text;
}

class LayersTest : public testing::Test {
 protected:
  const fs::path root = ZAV_SOURCE_DIR;
  const std::map<std::string, int> ranks = LayerRanks(ReadFile(root / "README.md"));
};

TEST_F(LayersTest, TheReadmeListsTheLayersLowestFirst) {
  ASSERT_TRUE(ranks.contains("platform"));
  ASSERT_TRUE(ranks.contains("graphics/dx"));
  ASSERT_TRUE(ranks.contains("world"));
  ASSERT_TRUE(ranks.contains("shell"));
  EXPECT_LT(ranks.at("platform"), ranks.at("graphics/dx"));
  EXPECT_LT(ranks.at("world"), ranks.at("simulation"));
  EXPECT_LT(ranks.at("graphics"), ranks.at("shell"));
  EXPECT_EQ(ranks.at("starter"), ranks.at("launcher"));
}

TEST_F(LayersTest, NoSourceIncludesAHeaderOfAHigherLayer) {
  const auto upward = UpwardIncludes(root, ranks);
  EXPECT_TRUE(upward.empty()) << "includes against the README's layer order:" << Joined(upward);
}

TEST_F(LayersTest, EveryFolderWithSourcesHasItsPlace) {
  const auto unplaced = UnplacedFolders(root, ranks);
  EXPECT_TRUE(unplaced.empty()) << "folders missing from the README's layer list:" << Joined(unplaced);
}

TEST_F(LayersTest, NoLibraryLinksAHigherLayer) {
  const auto upward = UpwardLinks(root, ranks);
  EXPECT_TRUE(upward.empty()) << "links against the README's layer order:" << Joined(upward);
}

// The check itself, on a tree of three sources: one include upward, one downward,
// one within the folder.
TEST(LayerCheck, FindsAnIncludeThatPointsUpward) {
  const TTempFolder tree;
  const std::map<std::string, int> ranks = LayerRanks(
      "# X\n\n## Layout\n\n```\nplatform/  base\nworld/     rules\n            more text\nshell/     top\n```\n");
  ASSERT_EQ(ranks, (std::map<std::string, int>{{"platform", 0}, {"world", 1}, {"shell", 2}}));
  tree.Write("world/Rule.cpp", "#include \"world/Rule.h\"\n#include \"shell/Form.h\"\n");
  tree.Write("shell/Form.cpp", "#include \"world/Rule.h\"\n#include <vector>\n");
  EXPECT_EQ(UpwardIncludes(tree.Path(), ranks), std::vector<std::string>{"world/Rule.cpp: shell/Form.h"});
  tree.Write("world/CMakeLists.txt", "zav_library(zav_world DEPS zav_platform zav_shell)\n");
  EXPECT_EQ(UpwardLinks(tree.Path(), ranks), std::vector<std::string>{"world: zav_shell"});
}

}  // namespace

#pragma once
// A temporary program and Windows folder (ZAV_HOME, ZAV_WINDIR) for the tests that read scenario maps,
// and a snapshot of the world records to prove that a failed load changed nothing.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/MapWriter.h"
#include "world/Random.h"
#include "world/WorldData.h"

class TTempHome {
 public:
  TTempHome() {
    for (auto& [name, value] : saved_) {
      const char* old = std::getenv(name);
      value = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    char pattern[] = "/tmp/zav-world-XXXXXX";
    path_ = mkdtemp(pattern);
    std::filesystem::create_directories(path_ + "/MAP");
    setenv("ZAV_HOME", path_.c_str(), 1);
    setenv("ZAV_WINDIR", path_.c_str(), 1);  // QEN.INI goes here too
  }
  ~TTempHome() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TTempHome(const TTempHome&) = delete;
  TTempHome& operator=(const TTempHome&) = delete;

  const std::string& Path() const { return path_; }
  // Writes MAP/<name>.map and returns its native path.
  std::string WriteMap(const std::string& name, const TScenarioMap& map) const {
    const std::string file = path_ + "/MAP/" + name + ".map";
    WriteScenarioMap(file, map);
    return file;
  }

 private:
  std::string path_;
  std::pair<const char*, std::optional<std::string>> saved_[2] = {{"ZAV_HOME", {}}, {"ZAV_WINDIR", {}}};
};

// Every world record a map load may touch, byte for byte.
class TWorldSnapshot {
 public:
  TWorldSnapshot() {
    Add(&GameState, sizeof GameState);
    Add(Players, sizeof Players);
    Add(Buildings, sizeof Buildings);
    Add(Figures, sizeof Figures);
    Add(&GroundLayer, sizeof GroundLayer);
    Add(&ObjectLayer, sizeof ObjectLayer);
    Add(&TerrainLayer, sizeof TerrainLayer);
    Add(&FigureLayer, sizeof FigureLayer);
    Add(&SectorLayer, sizeof SectorLayer);
    Add(&BaseTerrainLayer, sizeof BaseTerrainLayer);
    Add(&BuildingLayer, sizeof BuildingLayer);
    Add(&TripleByteLayer, sizeof TripleByteLayer);
    randomState_ = WorldRandom.State();
  }
  bool Unchanged() const {
    for (const auto& p : parts_)
      if (std::memcmp(p.Where, p.Copy.data(), p.Copy.size()) != 0) return false;
    return WorldRandom.State() == randomState_;
  }

 private:
  struct TPart {
    const void* Where;
    std::vector<uint8_t> Copy;
  };
  void Add(const void* where, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(where);
    parts_.push_back({where, std::vector<uint8_t>(bytes, bytes + size)});
  }
  std::vector<TPart> parts_;
  uint64_t randomState_;
};

#pragma once
// The map targets' inputs: changes to a sample map (FilePatches.h), and their
// seeds: the sample as it is, and the sample with one entry changed for every
// entry the reader leaves out or puts right, so that the seeds reach every branch
// of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "fuzz/FilePatches.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/UsedSlots.h"
#include "tools/MapWriter.h"
#include "tools/SampleMaps.h"

// The input for sample map `n` as it is: no change at all.
inline TFilePatches& MapPatches(int32_t n) {
  static TFilePatches& patches = *new TFilePatches(EncodeScenarioMap(*GenerateSampleMap(n)));
  return patches;
}

namespace map_seeds {

using TChange = std::function<void(TScenarioMap&)>;
inline const std::pair<const char*, TChange> Changes[] = {
    {"building-owner", [](TScenarioMap& m) { FirstUsed(m.StartBuildings).Owner = 7; }},
    {"building-type", [](TScenarioMap& m) { FirstUsed(m.StartBuildings).Type = 999; }},
    {"building-tile", [](TScenarioMap& m) { FirstUsed(m.StartBuildings).Y = MapSize; }},
    {"figure-owner", [](TScenarioMap& m) { FirstUsed(m.Figures).Owner = 4; }},
    {"figure-type", [](TScenarioMap& m) { FirstUsed(m.Figures).Type = 999; }},
    {"figure-tile", [](TScenarioMap& m) { FirstUsed(m.Figures).X = -1; }},
    {"figure-direction", [](TScenarioMap& m) { FirstUsed(m.Figures).Direction = 13; }},
    {"figure-cell-stray", [](TScenarioMap& m) { m.FigureLayer[MapCells / 2 + 3] = FigureSlots - 1; }},
    {"figure-cell-beyond", [](TScenarioMap& m) { m.FigureLayer[7] = 60000; }},
    // A used figure missing from its cell: put there when the cell is empty, left
    // out when another figure stands in it.
    {"figure-cell-empty",
     [](TScenarioMap& m) {
       const TMapFigure& f = FirstUsed(m.Figures);
       m.FigureLayer[f.X * MapSize + f.Y] = 0;
     }},
    {"figure-cell-taken",
     [](TScenarioMap& m) {
       TMapFigure& last = LastUsed(m.Figures);
       const TMapFigure& first = FirstUsed(m.Figures);
       m.FigureLayer[last.X * MapSize + last.Y] = 0;
       last.X = first.X, last.Y = first.Y;
     }},
    {"figure-cell-elsewhere",
     [](TScenarioMap& m) {
       const TMapFigure& f = FirstUsed(m.Figures);
       m.FigureLayer[(f.X + 1) % MapSize * MapSize + f.Y] = static_cast<uint16_t>(&f - m.Figures);
     }},
    {"object-building", [](TScenarioMap& m) { m.Objects[MapCells - 5] = BuildingSlots + 3; }},
    {"object-effects", [](TScenarioMap& m) { m.Objects[MapCells - 6] = 0x0800 | 600; }},
    {"object-lowered", [](TScenarioMap& m) { m.Objects[1000] = 40000; }},
    {"goal", [](TScenarioMap& m) { m.GoalIds[2] = 99, m.GoalIds[3] = -1; }},
    {"start-tile", [](TScenarioMap& m) { m.StartTiles[1][0] = -5, m.StartTiles[3][1] = MapSize + 9; }},
    {"home-sector", [](TScenarioMap& m) { m.HomeSectors[0] = 300; }},
    {"footprint", [](TScenarioMap& m) { m.FootprintMasks[2][3][4] ^= 0xFF; }},
    {"players-values", [](TScenarioMap& m) { m.PlayerValues[1][1] = -1, m.Stocks[0][3] = INT32_MAX; }},
};

}  // namespace map_seeds

// Seeds for the maps of sample `n`: no change, then each change of the table.
inline void WriteMapSeeds(TSeedWriter& seeds, int32_t n) {
  const TFilePatches& patches = MapPatches(n);
  seeds.Add("sample.patch", {});
  for (const auto& [name, change] : map_seeds::Changes) {
    auto map = GenerateSampleMap(n);
    change(*map);
    seeds.Add(std::string(name) + ".patch", patches.ChangesTo(EncodeScenarioMap(*map)));
  }
}

#pragma once
// The sample data set's scenario maps: one playable map for every scenario number
// the starter and the network game can ask for ("World0" .. "World40"), each
// generated from its number, so the set is the same on every run.
//
// What the generator puts down (for the picture writers that draw them):
//  - ground: 1780 water, 1795 grass (varied 1795..1799 when the game loads it),
//    1760..1764 sand along the shores, 1750..1754 forest floor, 1770..1774 stony
//    ground over deposits;
//  - terrain: 128 water, 255 free land, 164 wood (passable, not buildable),
//    156 rock (passable, not buildable);
//  - map objects: 32768 + 17..39 trees, 32768 + 1..8 rocks;
//  - sectors: the home sector of seat p is 128 + p, the 13 neutral ones 132..144;
//  - deposits (kind, fertility, amount): kinds 2 gold, 3 ore, 4 tin, 5 coal,
//    6 clay, 7 stone, one field of each near every seat and more scattered.
#include <cstdint>
#include <memory>
#include <string>

#include "world/ScenarioMapFormat.h"

constexpr int32_t SampleScenarioCount = 41;  // World0 .. World40

// Seats with start buildings and figures: the player limit of the scenario.
int32_t SampleSeatCount(int32_t scenario);

// The seats (bit p = seat p) that start hemmed in: a Haupthaus on a home sector
// with room for no other building, so that their owner cannot rebuild. They are
// the seats the first seat's goal tells it to eliminate, and every other seat on
// the gold and farm monopolies' maps.
uint32_t SampleHemmedSeats(int32_t scenario);

// Footprint of a building type in the sample set: width and height in tiles.
struct TFootprintSize {
  int32_t Width, Height;
};
TFootprintSize SampleFootprint(int32_t type);

// The mission goal of a seat of a sample map. The starter plays its scenario n on
// World n - 1 and shows text block n - 1; the game shows the block of the local
// seat's goal. So World b carries goal b + 1 (World40, which only the network game
// reaches, goal 1), and a seat whose goal differs from that has a goal g whose
// World g - 1 gives that seat goal g too, so both programs show the same lines.
int32_t SampleGoalOf(int32_t scenario, int32_t seat);

std::unique_ptr<TScenarioMap> GenerateSampleMap(int32_t scenario);

// The same map, but the seats in `seats` (bit p = seat p) start without their
// "Haupthaus": a "Prinz" stands on the start tile to found it.
std::unique_ptr<TScenarioMap> GenerateFoundingMap(int32_t scenario, uint32_t seats);

// Writes folder/MAP/World<n>.map for every scenario; false with the reason.
bool WriteSampleMaps(const std::string& folder, std::string* error = nullptr);
// The MAP folder below `folder`, made when missing; "" (with the reason) when it cannot be.
std::string MakeSampleMapFolder(const std::string& folder, std::string* error = nullptr);

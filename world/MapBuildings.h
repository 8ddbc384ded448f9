#pragma once
// A new game's start buildings: what the scenario map lists stands when play
// begins, every Markt trains its free Reiter, and each figure's hit points are its
// maximum.
void PlaceMapBuildings();

/*
 * Rewrites the sector numbers in the tile layer so that a player's home sector carries the
 * player's own index, and later turns whole sectors over to a player. RenumberSectors notes which
 * numbers occur, has BuildSectorRenumbering fill a translation table and passes the tiles through
 * it. AnnexSector then relies on HomeSector, and keeps the per-player tally in SectorsAnnexed
 * beside the local player's own count and news.
 */
#include "world/Sectors.h"

#include <algorithm>
#include <iterator>

#include "world/AdvisorOutcalls.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/ViewOutcalls.h"
#include "world/WorldData.h"

namespace {

// Sector values below 128 are nobody's to annex, so a moved sector keeps that.
int32_t FreeSectorNumber(const bool (&used)[256]) {
  // Starting at MaxPlayers keeps the low numbers reserved even for players who are not taking
  // part.
  for (int32_t n = MaxPlayers; n < 128; ++n)
    if (!used[n]) return n;
  for (int32_t n = 128; n < 256; ++n)
    if (!used[n]) return n;
  return -1;
}

// The local player's news of a new sector. Heard and seen here only, so every draw
// is the presentation stream's.
void AnnounceAnnexedSector() {
  auto& g = GameState;
  ++g.LocalSectors;
  // The guard keeps the remaining count from dropping below 0.
  if (g.SectorsLeft != 0) --g.SectorsLeft;
  if (PresentationRandomInt(8) == 1) {
    AdvisorOutcalls.SayAdvisorKA(3, 1);
  } else if (PresentationRandomInt(8) != 1) {
    AdvisorOutcalls.SayAdvisorK(PresentationRandomInt(3), 1);
  } else {
    AdvisorOutcalls.SayAdvisorKA(4, 1);
  }
  // The effect rises from 56 until a draw gives 1, and stops at 60 at the latest: draws 0, 2, 1
  // give 58.
  int32_t effect = 56;
  while (effect < 60 && PresentationRandomInt(4) != 1) ++effect;
  SoundOutcalls.PlaySoundEffect(effect);
}

}  // namespace

void BuildSectorRenumbering(const int32_t (&homeSectors)[4], int32_t lastPlayerIndex, const bool (&present)[256],
                            uint8_t (&table)[256]) {
  const int32_t last = std::clamp(lastPlayerIndex, 0, MaxPlayers - 1);
  bool isHome[256] = {};
  bool used[256];
  for (int32_t v = 0; v < 256; ++v) {
    table[v] = static_cast<uint8_t>(v);
    // Numbers on the map count as taken even if their sector is about to move, so two sectors
    // never merge through a reused number.
    used[v] = present[v];
  }
  for (int32_t p = 0; p <= last; ++p) {
    const int32_t old = homeSectors[p] == 0 ? 255 : homeSectors[p];
    if (old < 0 || old > 255 || isHome[old]) continue;  // the first player keeps a shared number
    isHome[old] = true;
    table[old] = static_cast<uint8_t>(p);
  }
  for (int32_t p = 0; p <= last; ++p) used[p] = true;
  // Example: with homes 7 and 0, last player 1 and sectors 1, 7 and 255 on the map, 7 becomes 0,
  // 255 becomes 1, and the ownerless sector 1 moves to 4.
  for (int32_t v = 0; v <= last; ++v) {
    if (!present[v] || isHome[v]) continue;
    const int32_t moved = FreeSectorNumber(used);
    if (moved < 0) continue;
    table[v] = static_cast<uint8_t>(moved);
    // Reserved at once, or the next displaced sector would get the same number.
    used[moved] = true;
  }
}

// Run this once per freshly read map: afterwards HomeSector[0] is 0, which a second run would read
// as 255, moving player 0's tiles away from number 0.
void RenumberSectors() {
  bool present[256] = {};
  for (const uint8_t v : SectorLayer.Cells) present[v] = true;
  uint8_t table[256];
  int32_t homes[4];
  std::copy(std::begin(GameState.HomeSector), std::end(GameState.HomeSector), homes);
  BuildSectorRenumbering(homes, GameState.LastPlayerIndex, present, table);
  for (uint8_t& v : SectorLayer.Cells) v = table[v];
  for (int32_t p = 0; p < MaxPlayers; ++p) GameState.HomeSector[p] = p;
}

void AllowHeadquartersAnywhere() { BuildingTypes[btHaupthaus].SectorTestByte = 255; }

int32_t SectorsAnnexed[4] = {};

void ResetSectorsAnnexed() { std::fill(std::begin(SectorsAnnexed), std::end(SectorsAnnexed), 0); }

void AnnexSector(int32_t sector, int32_t player) {
  if (player < 0 || player >= MaxPlayers) return;
  const auto newSector = static_cast<uint8_t>(GameState.HomeSector[player]);
  const auto localPlayer = static_cast<uint8_t>(GameState.LocalPlayer);
  bool annexed = false;
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < MapSize; ++y) {
      if (GetMapSector(x, y) != sector) continue;
      SetMapSector(x, y, newSector);
      SetMapVisibility(x, y, localPlayer);
      // The first matching tile does the counting, so a sector of many tiles counts once and an
      // unknown number counts nothing.
      if (!annexed) {
        annexed = true;
        ++SectorsAnnexed[player];
        if (player == GameState.LocalPlayer) AnnounceAnnexedSector();
      }
    }
  ViewOutcalls.UpdateMiniMapArea(0, 0, MapSize - 1, MapSize - 1);  // the whole map, as every full redraw asks
}

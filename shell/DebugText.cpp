/*
 * Collects counters from the game state, the view and the world tables into a fixed number of text
 * lines, then replaces DebugText in one assignment. General figures come first, then the players,
 * and the local player's stocks take what room is left.
 */
#include "shell/DebugText.h"

#include <algorithm>
#include <string>

#include "graphics/MiniMap.h"
#include "shell/GameTick.h"
#include "shell/MainLoop.h"
#include "world/GameFlags.h"
#include "world/PlayerRecord.h"
#include "world/TextTables.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

// Scans the whole table on each call. Slot 0 is left out, as it means no building in lookups by
// tile.
int32_t UsedBuildings() {
  int32_t n = 0;
  for (int32_t s = 1; s < BuildingSlots; ++s) n += Buildings[s].Owner != NoOwner ? 1 : 0;
  return n;
}

int32_t UsedFigures() {
  int32_t n = 0;
  for (int32_t f = 1; f < FigureSlots; ++f) n += Figures[f].Owner != NoOwner ? 1 : 0;
  return n;
}

}  // namespace

void FillDebugText() {
  std::array<std::string, DebugTextLines> lines;
  size_t i = 0;
  // Text beyond the last line is dropped, and lines not reached stay empty.
  auto line = [&](std::string text) {
    if (i < lines.size()) lines[i++] = std::move(text);
  };
  const auto& g = GameState;
  line("Ticks " + std::to_string(GameTicksRun) + ", Bilder " + std::to_string(GameFrameCounter));
  // Month and day count from 0, so the first day of a year shows as month 1, day 1.
  line("Jahr " + std::to_string(g.Year) + ", Monat " + std::to_string(g.Month + 1) + ", Tag " +
       std::to_string(g.Day + 1) + "." + std::to_string(g.DayTicks));
  line("Tempo " + std::to_string(GameSpeed) + (GamePaused ? ", Pause" : ""));
  line("Ansicht " + std::to_string(ViewState.OriginX) + ", " + std::to_string(ViewState.OriginY));
  line("Bodensatz " + std::to_string(ViewState.GroundSet) + ", Wetter " + std::to_string(Weather));
  line("Gebäude " + std::to_string(UsedBuildings()) + ", Figuren " + std::to_string(UsedFigures()));
  // LastPlayerIndex is inclusive; clamping it keeps the loop inside Players, and a negative value
  // still lists player 0.
  for (int32_t p = 0; p <= std::clamp(g.LastPlayerIndex, 0, MaxPlayers - 1); ++p)
    line("Spieler " + std::to_string(p) + ": " + std::to_string(Players[p].Money) + " Taler, " +
         std::to_string(Players[p].Inhabitants) + " Einwohner");
  const TPlayerRecord& local = Players[std::clamp(g.LocalPlayer, 0, MaxPlayers - 1)];
  for (int32_t good = 0; good < GoodsCount && i < lines.size(); ++good)
    line(std::string(GoodsNames[static_cast<size_t>(good)]) + " " + std::to_string(local.Stocks[good]));
  DebugText = lines;
}

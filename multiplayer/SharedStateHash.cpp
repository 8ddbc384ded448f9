#include "multiplayer/SharedStateHash.h"

#include <cstring>

#include "world/GameFlags.h"
#include "world/MapLayers.h"
#include "world/Random.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

class THash {
 public:
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001B3ULL;
  }
  template <typename T>
  void AddValue(const T& v) {
    Add(&v, sizeof v);
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325ULL;
};

}  // namespace

TSharedStateParts SharedStateParts() {
  TSharedStateParts parts{};
  {
    THash h;
    for (const TBauSpritesInfoIndex& b : Buildings) {
      TBauSpritesInfoIndex copy = b;
      std::memset(copy.Words, 0, sizeof copy.Words);  // the drawing's animation, run by each machine's clock
      // The damage picture's frame counts this machine's ticks too, and the
      // efficiency gauge is set by what this machine's building page shows: only
      // the eye reads either.
      std::memset(copy.Counters, 0, sizeof copy.Counters);
      copy.Efficiency = 0;
      h.AddValue(copy);
    }
    parts.Buildings = h.Value();
  }
  {
    THash h;
    for (const TFigureRecord& f : Figures) {
      TFigureRecord copy = f;
      copy.Selected = 0;  // what this machine's player picked
      // The animals' wandering is decided by the host alone; the others get its orders.
      copy.WanderCountdown = 0;
      h.AddValue(copy);
    }
    parts.Figures = h.Value();
  }
  {
    THash h;
    for (const auto* layer : {&GroundLayer, &ObjectLayer, &FigureLayer, &BuildingLayer}) h.Add(layer, sizeof *layer);
    for (const auto* layer : {&TerrainLayer, &SectorLayer}) h.Add(layer, sizeof *layer);
    parts.Layers = h.Value();
  }
  {
    THash h;
    for (const TPlayerRecord& p : Players) {
      TPlayerRecord copy = p;
      std::memset(copy.ViewX, 0, sizeof copy.ViewX);  // where this machine's view last stood
      std::memset(copy.ViewY, 0, sizeof copy.ViewY);
      h.AddValue(copy);
    }
    parts.Players = h.Value();
  }
  {
    // The trees a Holzfällerhütte marked age step by step and burn: the map's
    // objects follow them. The ground overlays of the drawing are left out.
    THash h;
    for (const uint8_t mark : ViewState.TileMarkLayer)
      h.AddValue(static_cast<uint8_t>((mark & GroundOverlayBit) == 0 && (mark & ObjectMarkBit) != 0 ? mark : 0));
    parts.Marks = h.Value();
  }
  const TGameState& g = GameState;
  THash unlocks, market, boards, weather;
  unlocks.AddValue(g.BuildingUnlocked);
  unlocks.AddValue(g.TrainingUnlocked);
  market.AddValue(g.MarketPrices);
  // The game's levels, which every player pays for, are set by the host alone.
  market.AddValue(g.Levels);
  market.AddValue(g.LevelFee);
  boards.AddValue(g.OfferBoard);
  boards.AddValue(g.HarbourSellOffers);
  boards.AddValue(g.HarbourBuyRequests);
  weather.AddValue(Weather);
  weather.AddValue(g.RainCountdown);
  parts.Unlocks = unlocks.Value();
  parts.Market = market.Value();
  parts.Boards = boards.Value();
  parts.Weather = weather.Value();
  parts.World = WorldRandom.State();
  return parts;
}

uint64_t SharedStateHash() {
  THash h;
  h.AddValue(SharedStateParts());
  return h.Value();
}

#include "multiplayer/SharedStateHash.h"

#include <cstring>

#include "world/GameFlags.h"
#include "world/MapLayers.h"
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

uint64_t SharedStateHash() {
  THash h;
  for (const TBauSpritesInfoIndex& b : Buildings) {
    TBauSpritesInfoIndex copy = b;
    std::memset(copy.Words, 0, sizeof copy.Words);  // the drawing's animation, run by each machine's clock
    h.AddValue(copy);
  }
  for (const TFigureRecord& f : Figures) {
    TFigureRecord copy = f;
    copy.Selected = 0;  // what this machine's player picked
    h.AddValue(copy);
  }
  for (const auto* layer : {&GroundLayer, &ObjectLayer, &FigureLayer, &BuildingLayer}) h.Add(layer, sizeof *layer);
  for (const auto* layer : {&TerrainLayer, &SectorLayer}) h.Add(layer, sizeof *layer);
  for (const TPlayerRecord& p : Players) {
    TPlayerRecord copy = p;
    std::memset(copy.ViewX, 0, sizeof copy.ViewX);  // where this machine's view last stood
    std::memset(copy.ViewY, 0, sizeof copy.ViewY);
    h.AddValue(copy);
  }
  const TGameState& g = GameState;
  h.AddValue(g.BuildingUnlocked);
  h.AddValue(g.TrainingUnlocked);
  h.AddValue(g.MarketPrices);
  h.AddValue(g.OfferBoard);
  h.AddValue(g.HarbourSellOffers);
  h.AddValue(g.HarbourBuyRequests);
  h.AddValue(Weather);
  h.AddValue(g.RainCountdown);
  return h.Value();
}

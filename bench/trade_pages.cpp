// The harbour pages and the scenario texts: a full harbour table ordered and drawn
// (headless: the controls' writes go nowhere), a sell request hovered, and
// SZtext.dat read and decoded.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/HarbourButtons.h"
#include "tools/SampleScenarioTexts.h"
#include "world/HarbourTrade.h"
#include "world/ScenarioTexts.h"
#include "world/WorldData.h"

namespace {

void FillHarbour() {
  for (int32_t i = 0; i < OfferSlots; ++i)
    GameState.HarbourSellOffers[i] = TOfferEntry{OverseasTrader, (i * 7) % 20, 10, 30, i, 0};
}

void BM_OrderFullHarbourTable(benchmark::State& state) {
  FillHarbour();
  int32_t view[OfferSlots];
  for (auto _ : state) benchmark::DoNotOptimize(OrderHarbourView(THarbourBoard::SellOffers, view));
}
BENCHMARK(BM_OrderFullHarbourTable);

void BM_ShowFullHarbourBuyPage(benchmark::State& state) {
  FillHarbour();
  GameState.HarbourPageShown = 12;
  for (auto _ : state) ShowHarbourBuyPage();
}
BENCHMARK(BM_ShowFullHarbourBuyPage);

// The mouse over a sell picture: the request's labels and the two stock gauges
// (headless: the gauges' places are computed and dropped).
void BM_HoverHarbourSellRequest(benchmark::State& state) {
  for (int32_t i = 0; i < OfferSlots; ++i)
    GameState.HarbourBuyRequests[i] = TOfferEntry{OverseasTrader, (i * 7) % 20, 10, 30, i, 0};
  Players[0].StorageCapacity[0] = 380;
  Players[0].Stocks[0] = 300;
  GameState.HarbourPageShown = 0;
  ShowHarbourSellPage();
  for (auto _ : state) HoverHarbourSellButton(0);
}
BENCHMARK(BM_HoverHarbourSellRequest);

void BM_ReadAndDecodeScenarioTexts(benchmark::State& state) {
  const std::string folder = std::filesystem::temp_directory_path() / "zav_bench_sztext";
  std::string error;
  if (!tools::WriteSampleScenarioTexts(folder, &error)) std::abort();
  const std::string path = folder + "/MAP/SZtext.dat";
  for (auto _ : state) {
    const std::vector<uint8_t> file = ReadScenarioTextFile(path, &error);
    benchmark::DoNotOptimize(DecodeScenarioText(file, 40, 3).GoalLine1);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadAndDecodeScenarioTexts);

}  // namespace

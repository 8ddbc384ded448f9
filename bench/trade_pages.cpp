// The harbour pages and the scenario texts: a full harbour table ordered and drawn
// (headless: the controls' writes go nowhere), and SZtext.dat read and decoded.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

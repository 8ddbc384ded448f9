// The market board's buy side on a full board: each order of the buy page's view,
// a page drawn (headless: the controls' writes go nowhere), and a purchase from the
// front with the board packed behind it.
#include <benchmark/benchmark.h>

#include "world/MarketBuyPage.h"
#include "world/OfferBoard.h"
#include "world/WorldData.h"

namespace {

void FillBoard() {
  for (int32_t i = 0; i < OfferSlots; ++i)
    GameState.OfferBoard[i] = TOfferEntry{1 + i % 3, (i * 7) % 20, 1 + i % 50, 5 + (i * 13) % 90, i, 0};
  for (int32_t g = 0; g < GoodsCount; ++g) Players[0].Balance[g] = g % 3 == 0 ? -5 : 10 + g;
  GameState.LocalPlayer = 0;
}

void BM_OrderFullBoard(benchmark::State& state) {
  FillBoard();
  int32_t view[OfferSlots];
  const int32_t mode = static_cast<int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(OrderBuyView(mode, view));
}
BENCHMARK(BM_OrderFullBoard)->DenseRange(0, 3);

void BM_DrawFullBuyPage(benchmark::State& state) {
  FillBoard();
  GameState.BuyPage = 11;
  for (auto _ : state) DrawMarketBuyPage(2);
}
BENCHMARK(BM_DrawFullBuyPage);

void BM_BuyFromTheFrontOfAFullBoard(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FillBoard();
    Players[0].Money = 1 << 30;
    state.ResumeTiming();
    benchmark::DoNotOptimize(BuyMarketOffer(0, 0, false));
  }
}
BENCHMARK(BM_BuyFromTheFrontOfAFullBoard);

}  // namespace

/*
 * Runs the season outcalls on two in-memory ground sheets of 560 by 1800 pixels, one filled with 1
 * and the other with 2. SetUp makes both sheets and then binds the outcalls to them; a test calls
 * an outcall, and the number of 2s now in GroundSheet tells how many pixels came across from
 * SeasonGroundSheet.
 */
#include "shell/SeasonBindings.h"

#include <gtest/gtest.h>

#include <memory>

#include "graphics/SpriteTables.h"
#include "graphics/dx/DXDraws.h"
#include "shell/ResourceSurfaces.h"
#include "simulation/SeasonOutcalls.h"

namespace {

class SeasonBindingsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetVideoMemoryBudget(64u << 20);
    dd_ = std::make_unique<TDirectDraw>(nullptr);
    GroundSheet = Make(560, 1800, 1);
    SeasonGroundSheet = Make(560, 1800, 2);
    BindSeasonSheets();
  }
  void TearDown() override {
    // The global sheet pointers and the bindings are undone before the TDirectDraw that the
    // surfaces were made with goes.
    GroundSheet = SeasonGroundSheet = nullptr;
    SeasonOutcalls = UnboundSeasonOutcalls();
    dd_.reset();
  }
  TDirectDrawSurface* Make(int32_t w, int32_t h, uint32_t fill) {
    auto* s = new TDirectDrawSurface(dd_.get());
    s->SetSize(w, h);
    s->Fill(fill);
    return s;
  }
  static int32_t Copied() {
    int32_t n = 0;
    for (int32_t y = 0; y < GroundSheet->Height(); ++y)
      for (int32_t x = 0; x < GroundSheet->Width(); ++x) n += GroundSheet->Pixels(x, y) == 2;
    return n;
  }
  std::unique_ptr<TDirectDraw> dd_;
};

TEST_F(SeasonBindingsTest, BlocksAndTheWholeSheetComeFromTheNextSeason) {
  // A block is 2 by 2 pixels, so this one ends at (11, 21) and adds 4 to the count.
  SeasonOutcalls.CopySeasonBlock(10, 20);
  EXPECT_EQ(Copied(), 4);
  EXPECT_EQ(GroundSheet->Pixels(11, 21), 2u);
  SeasonOutcalls.CopySeasonBlock(558, 1798);  // the last block that fits
  EXPECT_EQ(Copied(), 8);
  SeasonOutcalls.CopySeasonBlock(559, 1799);  // past the edge: refused
  SeasonOutcalls.CopySeasonBlock(-1, 5);
  EXPECT_EQ(Copied(), 8);
  SeasonOutcalls.CopySeasonSheet();
  EXPECT_EQ(Copied(), 560 * 1800);
}

TEST_F(SeasonBindingsTest, NoSheetsNoCopyAndNoDisplayNoArrow) {
  SeasonGroundSheet = nullptr;
  SeasonOutcalls.CopySeasonSheet();
  EXPECT_EQ(Copied(), 0);
  SeasonOutcalls.LoadWindArrow("view\\zpfeil.bmp");
  EXPECT_EQ(ArrowSurface, nullptr);
}

}  // namespace

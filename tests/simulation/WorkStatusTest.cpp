// What the status line says when a producing building's page opens: why it makes
// nothing (the "!" over it) or that the next cut takes part of its good; and the
// warning before a mine is founded where nothing can be mined.
#include "simulation/WorkStatus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixtures/EconomyRecorder.h"
#include "simulation/PeriodicJobs.h"
#include "simulation/Production.h"
#include "world/MapLayers.h"

namespace {

constexpr int32_t X = 60, Y = 60;

uint8_t& Cell(int32_t x, int32_t y, int32_t byte) { return TripleByteLayer.Bytes[CellIndex(x, y) * 3 + byte]; }

class WorkStatusTest : public testing::Test {
 protected:
  WorkStatusTest() {
    fixture::ClearEconomyWorld();
    fixture::RecordEconomyOutcalls();
    for (auto& b : TripleByteLayer.Bytes) b = 0;
  }
  ~WorkStatusTest() override {
    for (auto& b : TripleByteLayer.Bytes) b = 0;
  }
  static TBauSpritesInfoIndex& Place(int32_t type, int32_t level, int32_t rate) {
    TBauSpritesInfoIndex& b = Buildings[1];
    b.Owner = 0;
    b.Type = static_cast<uint16_t>(type);
    b.X = X;
    b.Y = Y;
    b.State = level;
    b.OutputRate = rate;
    return b;
  }
};

TEST_F(WorkStatusTest, APageSaysWhyItsBuildingMakesNothingOrWhatTheNextCutTakes) {
  struct TCase {
    const char* Name;
    int32_t Type, Level, Rate;
    std::function<void()> World;
    std::string Says;
  };
  const TCase cases[] = {
      {"level off", btSchmiede, 0, 0, [] {}, "„Förderung“ steht auf aus: das Haus erzeugt nichts."},
      {"mine with nothing in reach", btErzbergwerk, 2, 0, [] { Cell(X + 15, Y, 0) = 3; },
       "Kein Erz-Vorkommen bis 14 Felder um das Haus: es fördert nichts."},
      {"mine with ore in reach, unlucky", btErzbergwerk, 2, 0, [] { Cell(X + 14, Y - 14, 0) = 3; },
       "Zur Zeit nichts erzeugt: die Menge wird am 7. und 24. des Monats neu bestimmt."},
      {"smithy without ore", btSchmiede, 1, 0, [] { Players[0].Stocks[gErz] = 19; },
       "Zu wenig Erz auf Lager: je 20 Erz eine Einheit Schmiedewaren."},
      {"monastery of a village", btKloster, 1, 0, [] { Players[0].Inhabitants = 149; },
       "Zu wenige Einwohner: je 150 Einwohner eine Einheit Bier."},
      {"farm on worn soil", btBauernhof, 3, 0, [] { Cell(X, Y, 1) = 24; },
       "Der Boden ist ausgelaugt: „Förderung“ auf aus lässt ihn sich erholen."},
      {"farm on good soil, not yet measured", btBauernhof, 3, 0, [] { Cell(X, Y, 1) = 200; },
       "Zur Zeit nichts erzeugt: die Menge wird am 7. und 24. des Monats neu bestimmt."},
      {"pottery out of luck", btToepferei, 1, 0, [] {},
       "Diesmal nichts gemacht: die Töpferei gelingt nur jedes zweite Mal."},
      {"furs over the one hut's store", btPelzjaegerhuette, 1, 4,
       [] {
         Players[0].Stocks[gPelze] = 527;
         Players[0].StorageCapacity[gPelze] = 500;
       },
       "Pelze: 527 auf Lager, Platz für 500: der Rest wird spätestens am 7. oder 24. des Monats gekürzt."},
      {"wood within two huts' store", btHolzfaellerhuette, 1, 4,
       [] {
         Players[0].Stocks[gHolz] = 999;
         Players[0].StorageCapacity[gHolz] = 1000;
       },
       ""},
      {"goods without a store keep 500", btStall, 1, 4, [] { Players[0].Stocks[gVieh] = 500; }, ""},
  };
  for (const TCase& c : cases) {
    fixture::ClearEconomyWorld();
    for (auto& b : TripleByteLayer.Bytes) b = 0;
    Place(c.Type, c.Level, c.Rate);
    c.World();
    EXPECT_EQ(ProducerStatusText(1), c.Says) << c.Name;
  }
  Place(btSchmiede, 0, 0).Owner = 1;  // another player's house tells nothing
  EXPECT_EQ(ProducerStatusText(1), "");
  Place(btMarkt, 1, 0);
  EXPECT_EQ(ProducerStatusText(1), "");
}

// What the status line warns of is what the cuts do: the production pass cuts to
// the limit it names, and the gauge job of the 5th (which cuts only goods with a
// store) to the same limit, never below.
TEST_F(WorkStatusTest, TheCutComesWhereTheStatusLineSaysItWill) {
  const struct {
    int32_t Capacity, Stock;
  } cases[] = {{500, 527}, {0, 600}, {1000, 1300}, {2500, 2600}, {37, 600}};
  for (const auto& c : cases) {
    fixture::ClearEconomyWorld();
    Place(btPelzjaegerhuette, 1, 4);
    const int32_t limit = StockLimit(c.Capacity);
    for (const bool day5 : {true, false}) {
      Players[0].StorageCapacity[gPelze] = c.Capacity;
      Players[0].Stocks[gPelze] = c.Stock;
      EXPECT_NE(ProducerStatusText(1).find("Platz für " + std::to_string(limit)), std::string::npos) << c.Capacity;
      if (day5)
        UpdateStorageFill();
      else
        RunBuildingProduction();
      EXPECT_EQ(Players[0].Stocks[gPelze], day5 && c.Capacity == 0 ? c.Stock : limit)
          << c.Capacity << (day5 ? " day 5" : " production");
    }
  }
}

TEST_F(WorkStatusTest, AMineFoundedWhereNothingCanBeMinedIsWarnedOf) {
  EXPECT_EQ(FoundingWarningText(btErzbergwerk, X, Y),
            "Achtung: kein Erz-Vorkommen bis 14 Felder um diesen Ort, hier würde nichts gefördert.");
  Cell(X - 14, Y + 14, 0) = 4;  // tin is no ore
  EXPECT_NE(FoundingWarningText(btErzbergwerk, X, Y), "");
  Cell(X - 14, Y + 14, 0) = 3;
  EXPECT_EQ(FoundingWarningText(btErzbergwerk, X, Y), "");
  EXPECT_EQ(FoundingWarningText(btBauernhof, X, Y), "");  // no mine: nothing to warn of
  EXPECT_TRUE(DepositInReach(btTongrube, 0, 0) == false);
  Cell(0, 0, 0) = 6;
  EXPECT_TRUE(DepositInReach(btTongrube, 0, 0));  // the map's corner holds the reach inside it
}

}  // namespace

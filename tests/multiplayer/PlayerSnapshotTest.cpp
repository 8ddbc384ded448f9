// A player's snapshot brings the values its own machine runs to every other
// machine; what every machine applies alike stays as each holds it.
#include "multiplayer/PlayerSnapshotMessage.h"

#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "world/WorldData.h"

namespace {

class PlayerSnapshotTest : public fixture::WorldTest {};

TEST_F(PlayerSnapshotTest, TheOwnersValuesAreTakenAndTheCapacitiesChurchSettingsAndLevelsKept) {
  GameState.LocalPlayer = 0;
  Players[1].Stocks[gStein] = 40;
  Players[1].Inhabitants = 300;
  Players[1].StorageCapacity[gStein] = 3500;
  Players[1].ChurchSettings[2] = 1;
  Players[1].HospitalCare = 0;
  Players[1].AlcoholTaxLevel = 1;
  const TPlayerSnapshot owner = TPlayerSnapshot::Current(1);
  // The owner's machine took its snapshot before the host's removal of its
  // Steinbruch reached it: here the capacity is already down.
  Players[1].Stocks[gStein] = 0;
  Players[1].Inhabitants = 120;
  Players[1].StorageCapacity[gStein] = 3000;
  Players[1].ChurchSettings[2] = 3;  // its church settings came with its standing since
  Players[1].HospitalCare = 2;        // and its levels with the host's answers to its own
  Players[1].AlcoholTaxLevel = 3;
  owner.Apply();
  EXPECT_EQ(Players[1].Stocks[gStein], 40);
  EXPECT_EQ(Players[1].Inhabitants, 300);
  EXPECT_EQ(Players[1].StorageCapacity[gStein], 3000);
  EXPECT_EQ(Players[1].ChurchSettings[2], 3);
  EXPECT_EQ(Players[1].HospitalCare, 2);
  EXPECT_EQ(Players[1].AlcoholTaxLevel, 3);
  // This machine's own player is its own: an older snapshot of it changes nothing.
  const TPlayerSnapshot older = TPlayerSnapshot::Current(0);
  Players[0].Inhabitants = 77;
  older.Apply();
  EXPECT_EQ(Players[0].Inhabitants, 77);
}

}  // namespace

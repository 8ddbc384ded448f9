/*
 * Checks the world's records as raw memory and through their name helpers: field layout, a byte
 * copy out and back, length-prefixed player names and building name handles. The cases write
 * straight into shared globals and leave their changes behind, so each must set whatever it reads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "world/BuildingNames.h"
#include "world/ShortString.h"
#include "world/WorldData.h"

TEST(Records, MarkedSellGoodsEndBeforeMoveBuildingType) {
  GameState.MoveBuildingType = 255;
  GameState.MovingBuilding = 0;
  std::memset(GameState.MarkedSellGoods, 1, sizeof GameState.MarkedSellGoods);
  EXPECT_EQ(GameState.MoveBuildingType, 255);
  EXPECT_EQ(GameState.MovingBuilding, 0);
  EXPECT_LE(offsetof(TGameState, MarkedSellGoods) + sizeof GameState.MarkedSellGoods,
            offsetof(TGameState, MoveBuildingType));
}

TEST(Records, RawCopyOutAndInRestoresTheWorld) {
  std::mt19937 gen(7);
  auto* bytes = reinterpret_cast<uint8_t*>(&GameState);
  // The odd stride of 97 lands on every byte position within aligned 2, 4 and 8-byte fields.
  for (size_t i = 0; i < sizeof GameState; i += 97) bytes[i] = static_cast<uint8_t>(gen());
  Players[2].Money = -1234;
  Figures[400].HitPoints = 17;

  std::vector<uint8_t> saved(sizeof GameState);
  std::memcpy(saved.data(), &GameState, sizeof GameState);
  // Players[2] travels in its own copy, so the Money check does not rest on the GameState bytes.
  const TPlayerRecord playersBefore = Players[2];
  std::memset(&GameState, 0, sizeof GameState);
  Players[2] = TPlayerRecord{};
  std::memcpy(&GameState, saved.data(), sizeof GameState);
  Players[2] = playersBefore;

  EXPECT_EQ(std::memcmp(&GameState, saved.data(), sizeof GameState), 0);
  EXPECT_EQ(Players[2].Money, -1234);
}

TEST(Records, PlayerNameIsCp1252AndCutToSixteenBytes) {
  TPlayerRecord p{};
  SetPlayerName(p, "Jürgen");
  EXPECT_EQ(p.Name[0], 6);
  // Name[0] is the length, so J sits at 1 and ü at 2, one byte here but two in UTF-8.
  EXPECT_EQ(p.Name[2], 0xFC);
  EXPECT_EQ(GetPlayerName(p), "Jürgen");

  // Twenty characters; the cut counts converted bytes, so Ä uses one of the sixteen.
  SetPlayerName(p, "Äbcdefghijklmnopqrst");
  EXPECT_EQ(p.Name[0], 16);
  EXPECT_EQ(GetPlayerName(p), "Äbcdefghijklmnop");

  p.Name[0] = 200;                          // a corrupt length byte from a file reads as the capacity
  EXPECT_EQ(GetPlayerName(p).size(), 17u);  // 16 characters, the Ä taking two bytes
}

TEST(Records, BuildingNameHandleIsNeverTrustedFromAFile) {
  SetBuildingName(5, "Mühle am Bach");
  EXPECT_EQ(Buildings[5].NameHandle, 5u);
  EXPECT_EQ(GetBuildingName(5), "Mühle am Bach");

  Buildings[6].NameHandle = 0xDEADBEEF;  // as a loaded game might hold it
  EXPECT_EQ(GetBuildingName(6), "");
  EXPECT_EQ(GetBuildingName(0), "");
  EXPECT_EQ(GetBuildingName(512), "");

  // Clears slot 6's handle too, though no name was set there.
  ForgetBuildingNames();
  EXPECT_EQ(Buildings[5].NameHandle, 0u);
  EXPECT_EQ(Buildings[6].NameHandle, 0u);
  EXPECT_EQ(GetBuildingName(5), "");
}

// The build menu: which types the slots offer per group and player, their texts,
// the slot and group-bar clicks through the window.
#include "shell/BuildMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "MainWindowFixture.h"
#include "tools/SampleSprites.h"
#include "world/NewGameTables.h"
#include "world/ShortString.h"
#include "world/SoundOutcalls.h"
#include "world/TypeTables.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

// The tests drive the build menu through a real main window and read the result from the slot
// pictures, ViewState and GameState. SetUp puts every building type into NoBuildGroup, so a test
// sees just the types it adds with Offer. SetBuildMenuGroup, or a click on the group bar, then
// fills the slots from these types, so the offers have to be made first. Shown reads the filled
// slots back and checks that picture and slot table agree. The last test needs neither window nor
// world and works on an array of its own.
class BuildMenuTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (int32_t t = 0; t < BuildingTypeCount; ++t) {
      // Predictable names let a test spell out a slot's whole text, such as "Typ0  1000 Taler".
      SetTypeName(BuildingTypes[t].Name, "Typ" + std::to_string(t));
      BuildingTypes[t].SectorTestByte = NoBuildGroup;
    }
    MainForm->AABauObjPanel->SetVisible(true);
    MainForm->AABauObjPanel->SetPageIndex(0);
  }
  void TearDown() override {
    // BuildingTypes is global and outlives the window, so the groups set by a test are put back
    // here.
    for (auto& t : BuildingTypes) t.SectorTestByte = 0;
    MainWindowTest::TearDown();
  }
  // A type is offered when it has the group and the player has it unlocked. The group belongs to
  // the type and so holds for all players, while the unlock is stored per player.
  static void Offer(int32_t type, int32_t group, int32_t player = 0) {
    BuildingTypes[type].SectorTestByte = static_cast<uint8_t>(group);
    GameState.BuildingUnlocked[type][player] = 1;
  }
  // The types of the shown slots, in slot order.
  static std::vector<int32_t> Shown() {
    std::vector<int32_t> types;
    for (int32_t n = 1; n <= BuildSlotCount; ++n) {
      // The pictures are numbered from 1, the slot table from 0.
      const TUiImage* slot = MainForm->FindImage("BauObj" + std::to_string(n) + "Image");
      // A hidden slot may still hold the type of an earlier group, so its table entry says nothing
      // about the menu.
      if (!slot->Visible()) continue;
      // The picture's cell number is the type number itself.
      EXPECT_EQ(slot->Cell(), ViewState.BuildMenuSlots[n - 1]);
      types.push_back(ViewState.BuildMenuSlots[n - 1]);
    }
    return types;
  }
};

struct TRefillCase {
  const char* Name;
  std::vector<std::pair<int32_t, int32_t>> Offers;        // type, group (for the local player)
  std::vector<std::pair<int32_t, int32_t>> OthersOffers;  // of player 1
  int32_t Group;
  std::vector<int32_t> Expected;
};

TEST_F(BuildMenuTest, ASlotPerAvailableTypeOfTheGroupInTypeOrder) {
  const TRefillCase cases[] = {
      {"three in ascending order", {{13, 2}, {3, 2}, {8, 2}, {9, 1}}, {}, 2, {3, 8, 13}},
      {"another player's type", {{3, 2}}, {{4, 2}}, 2, {3}},
      {"no group", {{3, 255}, {5, 2}}, {}, 2, {5}},
      {"more than seven",
       {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}},
       {},
       0,
       {1, 2, 3, 4, 5, 6, 7}},
      {"only the low three bits", {{3, 1}, {4, 2}}, {}, 9, {3}},
      {"nothing available", {}, {}, 4, {}},
  };
  for (const TRefillCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // All cases share one world. Without clearing unlocks and groups, the types of the case before
    // would turn up in the next one.
    std::memset(GameState.BuildingUnlocked, 0, sizeof GameState.BuildingUnlocked);
    for (auto& t : BuildingTypes) t.SectorTestByte = NoBuildGroup;
    for (auto [type, group] : c.Offers) Offer(type, group);
    // Type 4 gets the same group as the local player's type 3, so only the missing unlock can keep
    // it out.
    for (auto [type, group] : c.OthersOffers) Offer(type, group, 1);
    SetBuildMenuGroup(*MainForm, c.Group);
    // Group 9 is binary 1001; its low three bits give 1, so type 3 of group 1 is shown and type 4
    // of group 2 is not.
    EXPECT_EQ(BuildMenuGroup, c.Group & 7);
    EXPECT_EQ(Shown(), c.Expected);
    // The texts behind the filled slots must be empty as well, or a text from the case before
    // would remain. With three types, texts 0 to 2 are filled and 3 to 7 are empty.
    for (size_t n = 0; n < 8; ++n)
      EXPECT_EQ(GetShortString(GameState.BuildSlotTexts[n]).empty(), n >= c.Expected.size()) << n;
  }
}

TEST_F(BuildMenuTest, TextsAreNameAndCostCutToThirtyTwoCharacters) {
  SetTypeName(BuildingTypes[27].Name, "Kathedrale");
  GameState.BuildingCosts[27][0] = 5000;
  EXPECT_EQ(BuildSlotText(27), "Kathedrale  5000 Taler");
  SetTypeName(BuildingTypes[5].Name, "Eine sehr lange Bezeichnung");
  GameState.BuildingCosts[5][0] = 12345;
  // The name has 27 characters and the gap two, which leaves three of the 32 for the cost: 12345
  // is cut to 123 and "Taler" is lost.
  EXPECT_EQ(BuildSlotText(5), "Eine sehr lange Bezeichnung  123");
  EXPECT_EQ(BuildSlotText(5).size(), 32u);
}

TEST_F(BuildMenuTest, ASmallerGroupHidesTheRestButKeepsTheirTypes) {
  for (int32_t t : {1, 2, 3, 4, 5}) Offer(t, 2);
  for (int32_t t : {10, 11}) Offer(t, 3);
  SetBuildMenuGroup(*MainForm, 2);
  // The second fill overwrites just the first two entries, with 10 and 11; the third keeps type 3
  // from group 2.
  SetBuildMenuGroup(*MainForm, 3);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(ViewState.BuildMenuSlots[2], 3);  // stale, but its slot is hidden
}

// Slot 1 at (6, 21) and slot 4 at (6, 93) of the side panel (0, 220); the group
// bar (0, 248) below them, bands of 40 pixels: 2, 4, 3, 0, 1.
TEST_F(BuildMenuTest, TheGroupBarAndTheSlotsTakeTheMouse) {
  Offer(0, 1);
  Offer(23, 1);
  Offer(3, 2);
  GameState.BuildingCosts[0][0] = 1000;
  GameState.BuildingCosts[23][0] = 20000;
  Players[0].Money = 10000;
  // 180 div 40 is band 4, which stands for group 1.
  Click(180, 500);  // the last band: "Handel"
  EXPECT_EQ(BuildMenuGroup, 1);
  EXPECT_EQ(GameState.GroupBarClickX, 180);
  // The click is stored relative to the bar, whose top is 220 + 248 = 468 in the window, so y
  // becomes 32.
  EXPECT_EQ(GameState.GroupBarClickY, 500 - 468);
  // The bar's picture follows the band, not the group: cell 4 for group 1.
  EXPECT_EQ(MainForm->BauGrImage->Cell(), 4);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 23}));
  Screen().Idle(100000);
  Input().Move(36, 269);
  EXPECT_EQ(GetStatusText(), "Typ0  1000 Taler");
  Screen().Idle(100000 + Screen().HintPause);  // resting on the slot: its text beside it
  ASSERT_TRUE(Screen().HintShowing());
  EXPECT_EQ(Screen().HintText(), "Typ0  1000 Taler");
  const TComposed frame(800, 600, platform::RGB(0, 0, 0));
  EXPECT_EQ(Screen().HintRect().left, 6 + 60 + 4);
  EXPECT_EQ(Screen().HintRect().top, 220 + 21);
  // Slot 2 holds type 23 at 20000, more than the 10000 the player has, so no placement starts and
  // the type stays 255.
  Click(36 + 64, 269);  // slot 2: too dear
  EXPECT_EQ(GameState.PlacementType, 255);
  EXPECT_EQ(GetStatusText(), "Sie haben zu wenig Geld zum Bauen");
  // Selected beforehand to show that starting a placement drops the selection of figures.
  Figures[5].Selected = 1;
  Click(36, 269);
  EXPECT_EQ(GameState.PlacementType, 0);
  EXPECT_EQ(Figures[5].Selected, 0);
  Click(20, 500);  // the first band: "Industrie"
  EXPECT_EQ(BuildMenuGroup, 2);
  EXPECT_EQ(MainForm->BauGrImage->Cell(), 0);
  EXPECT_EQ(Shown(), (std::vector<int32_t>{3}));
}

}  // namespace

namespace {

TEST(BuildMenuData, AGroupWithMoreOfferableTypesThanSlotsIsReported) {
  std::array<uint8_t, BuildingTypeCount> groups{};
  const TBuildingSpriteFile sample = tools::SampleBuildingSpriteFile();
  for (int32_t t = 0; t < BuildingTypeCount; ++t) groups[t] = sample.Types[t].Group;
  EXPECT_TRUE(OverfullBuildGroups(groups).empty());  // the sample data fits
  groups.fill(NoBuildGroup);
  int32_t priced = 0;
  // Eight types with a price are one more than the seven slots can show, so group 3 is overfull.
  for (int32_t t = 0; t < BuildingTypeCount && priced < 8; ++t)
    if (BuildingCostTable[t].Cost > 0) groups[t] = 3, ++priced;
  EXPECT_EQ(OverfullBuildGroups(groups), std::vector<int32_t>{3});
  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    if (BuildingCostTable[t].Cost == 0) groups[t] = 4;  // founded by figures: never offered
  EXPECT_EQ(OverfullBuildGroups(groups), std::vector<int32_t>{3});
}

}  // namespace

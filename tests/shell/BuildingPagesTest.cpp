// The building pages: the info pages' gauges and labels from a prepared world,
// the demolish, goods and level buttons, the Haupthaus's tax and levy selector.
#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "multiplayer/NetRole.h"
#include "multiplayer/NetTransport.h"
#include "multiplayer/SharedStateHash.h"
#include "shell/BuildingPageButtons.h"
#include "shell/InfoPages.h"
#include "shell/MainForm.h"
#include "world/BuildingDialogs.h"
#include "world/MapLayers.h"
#include "world/PageLevels.h"
#include "world/SoundOutcalls.h"

namespace {

// The tests prepare a building record, refresh its page or click its buttons, and compare the
// controls with worked-out numbers. Sounds and demolitions leave the code through outcalls, which
// SetUp replaces with lambdas that append to these two lists. The lambdas capture nothing, so the
// lists have to live outside the fixture, and SetUp empties them for each test. A recorded
// demolition removes nothing: the building stays in its slot and can be clicked again.
std::vector<int32_t> Sounds;
std::vector<int32_t> Demolished;

class BuildingPagesTest : public fixture::WorldTest {
 protected:
  void SetUp() override {
    fixture::WorldTest::SetUp();
    CreateMainForm();
    Sounds.clear();
    Demolished.clear();
    SoundOutcalls.PlaySoundEffect = [](int32_t id) { Sounds.push_back(id); };
    NetOutcalls.NetDemolishBuilding = [](int32_t slot) { Demolished.push_back(slot); };
    // Disarms any demolish button an earlier test left armed. It works on the pictures of the
    // window, so the window has to exist by now.
    ResetDemolishImages();
  }
  void TearDown() override {
    FreeMainForm();
    // Both flags are global; left set, they would make the next test's clicks follow the network
    // rule.
    NetworkGame = 0;
    IsHost = 0;
  }
  // An own building of the type in slot `slot` at (40, 40), selected.
  static void Select(int32_t slot, int32_t type, int32_t owner = 0) {
    TBauSpritesInfoIndex& b = Buildings[slot];
    // Only place, owner and type are written, and nothing is placed on the map. State, OutputRate
    // and the other fields keep their values, so a test sets them after this call.
    b.X = b.Y = 40;
    b.Owner = static_cast<uint16_t>(owner);
    b.Type = static_cast<uint16_t>(type);
    GameState.SelectedBuilding = slot;
    GameState.ClickedBuildingType = type;
  }
  static TControl& C(const char* name) { return MainForm->Control(name); }
  static int32_t Cell(const std::string& name) { return MainForm->Image(name).Cell(); }
};

// ---- Gauges

TEST_F(BuildingPagesTest, GaugesCoverWhatTheValueDoesNotFillAndStayInTheirPicture) {
  // The control is the cover over the empty part, so its height is the gauge's height less the
  // value: 38 leaves 0 of 38 but 10 of 48. Values are cut to the gauge's range at both ends.
  // INT32_MIN has to be cut before the subtraction, which would overflow otherwise.
  const struct {
    int32_t Value, Height38, Height48;
  } table[] = {{0, 38, 48}, {38, 0, 10}, {48, 0, 0}, {-5, 38, 48}, {57, 0, 0}, {INT32_MIN, 38, 48}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.Value);
    PlaceInfoGauge(16, 108, row.Value, "Kugelimageblau1");
    EXPECT_EQ(C("Kugelimageblau1").Left(), 16);
    EXPECT_EQ(C("Kugelimageblau1").Top(), 108);
    EXPECT_EQ(C("Kugelimageblau1").Height(), row.Height38);
    PlaceInfoGauge48(126, 22, row.Value, "hauptbeliebtheit");
    EXPECT_EQ(C("hauptbeliebtheit").Height(), row.Height48);
  }
}

// This ball shows the size of the value without its sign, up to 48, and its top moves so that the
// bottom stays at 91 + 48 = 139. For -46 the height is 46 and the top 93. INT32_MIN has no
// positive counterpart in 32 bits, yet must still give a full ball.
TEST_F(BuildingPagesTest, TheBalanceBallRisesFromAFixedBottomLine) {
  const struct {
    int32_t Value, Top, Height;
  } table[] = {{0, 91 + 48, 0}, {-46, 91 + 2, 46}, {20, 91 + 28, 20}, {200, 91, 48}, {INT32_MIN, 91, 48}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.Value);
    PlaceBalanceGauge(75, 91, row.Value, "Kugelimagerotgruen1");
    EXPECT_EQ(C("Kugelimagerotgruen1").Top(), row.Top);
    EXPECT_EQ(C("Kugelimagerotgruen1").Height(), row.Height);
  }
}

// Same principle as the balance ball, but 47 pixels high with the bottom line at 35 + 47 = 82: a
// value of 5 starts at 77, and -46 at 36.
TEST_F(BuildingPagesTest, TheMarketGaugesRiseFromTheirBottomLineUnderTheirWords) {
  const struct {
    int32_t Value, Top, Height;
  } table[] = {{0, 35 + 47, 0}, {5, 35 + 42, 5}, {-46, 35 + 1, 46}, {47, 35, 47}, {INT32_MIN, 35, 47}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.Value);
    for (const auto& [left, gauge] : {std::pair{28, "verk2rotekugel"}, {126, "verk2blauekugel"}}) {
      DrawMarketGauge(left, 35, row.Value, gauge);
      EXPECT_EQ(C(gauge).Left(), left);
      EXPECT_EQ(C(gauge).Top(), row.Top);
      EXPECT_EQ(C(gauge).Height(), row.Height);
    }
  }
}

// The expected values follow workers times 4 div 3, cut to 0..38: 3 give 4, 28 give 112 div 3 =
// 37, and 29 give 38, the top of the ball. A negative count shows as 0.
TEST_F(BuildingPagesTest, WorkersFillTheYellowBallUpToItsTop) {
  Select(5, 1);
  for (const auto& [workers, value] : {std::pair{0, 0}, {-3, 0}, {1, 1}, {3, 4}, {28, 37}, {29, 38}, {500, 38}}) {
    Buildings[5].OutputRate = workers;
    EXPECT_EQ(WorkerGaugeValue(5), value) << workers;
  }
  // Slot 0 and the first number past the table are no buildings; both give 0 instead of a reading.
  EXPECT_EQ(WorkerGaugeValue(0), 0);
  EXPECT_EQ(WorkerGaugeValue(BuildingSlots), 0);
}

// Sector bytes from 128 on name a player's sector, so 131 is index 3 with 900 points. The scale is
// the threshold div 50: 2250 gives 45 and 900 div 45 = 20, while 450 gives 9 and the resulting 100
// is cut to 48. A threshold below 50 gives a scale of 0, which must not become a divisor.
TEST_F(BuildingPagesTest, TheSectorGaugeReadsTheLocalPlayersPointsAndNeverPastItsTable) {
  Select(5, btBuergerhaus);
  GameState.SectorInfluence[0][3] = 900;
  // A trap for an index past the row: sector byte 145 is index 17, and reading it would show 700
  // div 45 = 15 instead of 0.
  GameState.SectorInfluence[1][0] = 700;  // the row after player 0's 17 sectors
  const struct {
    int32_t Sector, Max, Value;
  } table[] = {
      {0, 2250, 48},    // not a player's sector: the gauge's own "off" value
      {127, 2250, 48},  //
      {131, 2250, 20},  // 900 div 45
      {131, 450, 48},   // cut to the gauge
      {131, 49, 0},     // no scale (a damaged saved game): no division
      {131, 0, 0},      //
      {145, 2250, 0},   // sector 17 of a row of 17: no reading from player 1's row
      {255, 2250, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Sector * 10000 + row.Max);
    // The gauge finds the sector through the building's tile, which Select puts at (40, 40).
    SetMapSector(40, 40, static_cast<uint8_t>(row.Sector));
    GameState.AnnexThreshold = row.Max;
    EXPECT_EQ(SectorGaugeValue(5), row.Value);
  }
}

// ---- Pages

TEST_F(BuildingPagesTest, TheStandardPageShowsStockWorkersBalancePriceAndProduction) {
  Select(7, btPelzjaegerhuette);
  Buildings[7].State = 2;
  Buildings[7].OutputRate = 6;
  Buildings[7].Efficiency = 70;
  Buildings[7].Condition = 555;
  Players[0].StockGauge[8] = 30;
  Players[0].Balance[8] = -12;
  GameState.MarketPrices[8] = 61;
  UpdateBuildingInfoPanel(btPelzjaegerhuette);
  EXPECT_EQ(Cell("GebaeudeImage"), btPelzjaegerhuette);
  EXPECT_EQ(C("EffiktivitaetImage").Width(), 70);
  // The bar is a tenth of the condition wide: 555 div 10 = 55.
  EXPECT_EQ(C("Zustandimage").Width(), 55);
  // The cover over a stock of 30 in a gauge of 38.
  EXPECT_EQ(C("Kugelimageblau1").Height(), 8);
  EXPECT_EQ(C("Kugelimagegelb1").Height(), 30);  // 6 workers: value 8
  // The balance of -12 gives a ball 12 high, so its top is 48 - 12 = 36 below the gauge's own.
  EXPECT_EQ(C("Kugelimagerotgruen1").Top(), 91 + 36);
  EXPECT_EQ(C("Kugelimagerotgruen1").Height(), 12);
  EXPECT_EQ(Cell("PowerImage1"), 2);
  EXPECT_EQ(MainForm->Label("MarktPreisLabel1").Caption(), "61");
  // Production is rate times work level, 6 x 2.
  EXPECT_EQ(MainForm->Label("ProduktionLabel1").Caption(), "12");
  EXPECT_EQ(Cell("Gutimage1"), 8);
}

// One prepared world serves all rows, and each value is chosen so that its control ends at a
// height of its own or at a limit. A stock of 10 leaves 28 of 38 covered, a standing of 40 leaves
// 8 of 48, and an inventor's progress of 30 leaves 18. Values beyond their gauge leave a cover of
// 0.
TEST_F(BuildingPagesTest, EachPageUpdaterFillsItsOwnControls) {
  Players[0].StockGauge[0] = 10;
  Players[0].StockGauge[15] = 30;
  Players[0].StockGauge[10] = 40;  // the inn's stock: 30 + 20 = 50, beyond its ball
  Players[0].Balance[14] = 60;     // beyond the visitors' gauge
  Players[0].ChurchSettings[0] = 2;
  Players[0].ChurchSettings[3] = 7;  // no column: the marker stays
  Players[0].InventorProgress = 30;
  Players[0].Standing = 40;
  GameState.ProgressLevel = 50;
  GameState.RandomEventLevel = 4;
  const struct {
    int32_t Type;
    const char* Control;
    int32_t Left, Top, Height;
  } table[] = {
      {btKornlager, "Kugelimageblau3", 16, 108, 28},
      {btWindmuehle, "Kugelimageblau36", 16, 108, 28},
      {btHolzfaellerhuette, "Kugelimagegelb6", 145, 109, 1},
      {btHaupthaus, "hauptbeliebtheit", 126, 22, 8},
      {btGasthaus, "Bestand13", 39, 104, 0},
      {btGasthaus, "besucher13", 76, 23, 0},
      {btKloster, "Kugelimageblau14", 16, 90, 8},
      {btKirche, "Lehre1", 133, 99, 24},
      {btKirche, "Gemeinde15", 75, 22, 0},
      {btErfinderhuette, "Kugelimagerotgruen26", 75, 23, 18},
      {btErfinderhuette, "ti", 94, 108, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Control);
    Select(9, row.Type);
    // 28 workers make a gauge value of 37, which leaves the one pixel of cover expected on the
    // Holzfaellerhuette's page.
    Buildings[9].OutputRate = 28;
    UpdateBuildingInfoPanel(row.Type);
    EXPECT_EQ(C(row.Control).Left(), row.Left);
    EXPECT_EQ(C(row.Control).Top(), row.Top);
    EXPECT_EQ(C(row.Control).Height(), row.Height);
  }
  EXPECT_EQ(C("Mission1").Left(), 73);  // setting 7 has no column
  EXPECT_EQ(MainForm->Label("Anzahldermoencheimage").Caption(), "4");
  EXPECT_EQ(Cell("Gutimage36"), 0);
  EXPECT_EQ(MainForm->Label("MarktPreisLabel36").Caption(), std::to_string(GameState.MarketPrices[0]));
}

// The page shows a slightly random rate and draws it anew at each refresh. If it drew from
// WorldRandom, a machine with the inn's page open would get other random numbers than the rest,
// and their worlds would drift apart.
TEST_F(BuildingPagesTest, TheInnPageDrawsItsRateFromThisMachinesStreamAndWritesNothing) {
  Select(9, btGasthaus);
  Players[0].AlcoholTaxLevel = 2;
  Players[0].Word14 = 1;
  // Far outside the expected 15 to 17, so the test fails if the page shows the stored rate instead
  // of drawing one.
  Players[0].AlcoholTaxRate = 99;
  const TRandomStream world = WorldRandom;
  const auto before = fixture::Snapshot();
  // Repeated because a single draw could fall into the range by chance.
  for (int32_t i = 0; i < 20; ++i) {
    UpdateBuildingInfoPanel(btGasthaus);
    // Turns the height of the cover back into the value shown.
    const int32_t shown = 38 - C("Verbrauch13").Height();
    EXPECT_GE(shown, 15);
    EXPECT_LE(shown, 17);
  }
  EXPECT_EQ(fixture::Snapshot(), before);
  EXPECT_EQ(WorldRandom.State(), world.State());
}

// The header counts the local player's production afresh for the info pages; what
// one machine's player looks at must not change the record every machine hashes.
TEST_F(BuildingPagesTest, RefreshingAPageLeavesTheSharedStateAloneAndTheInfoPageShowsTheCount) {
  Select(9, btBibliothek);
  Buildings[9].State = 2;
  Buildings[9].OutputRate = 10;
  GameState.Subsidies[0][gBuecher] = 2;
  Players[0].Production[gBuecher] = 60;  // the last pass's figure, with the subsidy
  const auto before = fixture::Snapshot();
  const uint64_t hash = SharedStateHash();
  // Runs every type's page, even those that do not match the selected Bibliothek, because none of
  // them may write to the shared record.
  for (int32_t type = 0; type < BuildingTypeCount; ++type) UpdateBuildingInfoPanel(type);
  EXPECT_EQ(fixture::Snapshot(), before);
  EXPECT_EQ(SharedStateHash(), hash);
  GameState.StatisticsView = gBuecher / 10;  // the page with goods 10..19
  ShowInfoPage();
  // 10 x 2 = 20 is the fresh count; the stored 60 would show that the page had read the record
  // instead.
  EXPECT_EQ(MainForm->Label("iprod" + std::to_string(gBuecher)).Caption(), "20");  // rate x work level
}

// These types have a header but no page contents of their own, so a gauge of another page must
// keep its height and the world must stay as it was.
TEST_F(BuildingPagesTest, PagesWithoutAnUpdaterChangeOnlyTheHeader) {
  for (int32_t type : {0, 21, 23, 27, 28, 29, 33, 38}) {
    SCOPED_TRACE(type);
    Select(9, type);
    const auto before = fixture::Snapshot();
    const int32_t blue = C("Kugelimageblau1").Height();
    UpdateBuildingInfoPanel(type);
    EXPECT_EQ(Cell("GebaeudeImage"), type);
    EXPECT_EQ(C("Kugelimageblau1").Height(), blue);
    EXPECT_EQ(fixture::Snapshot(), before);
  }
}

TEST_F(BuildingPagesTest, TheIntensityPictureIsWrittenOnlyWhenItShowsAnotherLevel) {
  Select(9, btSchmiede);
  Buildings[9].State = 3;
  UpdateBuildingInfoPanel(btSchmiede);
  // Taken after the first refresh, so that the repaint for the change to level 3 is not counted.
  const int32_t requests = MainForm->Image("PowerImage8").RepaintRequests();
  UpdateBuildingInfoPanel(btSchmiede);
  // Same level, no new request: writing the cell regardless would repaint the picture on each
  // refresh.
  EXPECT_EQ(MainForm->Image("PowerImage8").RepaintRequests(), requests);
  Buildings[9].State = 1;
  UpdateBuildingInfoPanel(btSchmiede);
  EXPECT_EQ(Cell("PowerImage8"), 1);
  EXPECT_GT(MainForm->Image("PowerImage8").RepaintRequests(), requests);
}

TEST_F(BuildingPagesTest, TheLayoutStepPlacesTheProducingPagesAndTheTrainingButtons) {
  // Both controls are moved away first, so that the positions checked below can only come from the
  // layout step.
  MainForm->Control("MarktPreisLabel5").SetBounds(0, 0, 44, 14);
  MainForm->Control("AbrissImage36").SetBounds(1, 1, 46, 55);
  LayoutInfoPages();
  EXPECT_EQ(C("MarktPreisLabel5").Left(), 27);
  EXPECT_EQ(C("MarktPreisLabel5").Top(), 53);
  EXPECT_EQ(C("ProduktionLabel5").Left(), 145);
  EXPECT_EQ(C("PowerImage5").Top(), 192);
  EXPECT_EQ(C("AbrissImage36").Top(), 190);
  EXPECT_EQ(C("Gutimage36").Left(), 72);
  // The sizes of page 7's pictures are set by a step of their own, separate from the layout.
  FixPage7ImageSizes();
  EXPECT_EQ(C("AbrissImage7").Width(), 46);
  EXPECT_EQ(C("PowerImage7").Height(), 53);
}

// ---- Buttons

TEST_F(BuildingPagesTest, DemolishArmsFirstAndDemolishesOnTheSecondClickOfTheSameBuilding) {
  Select(9, btSchmiede);
  // The argument is the page number, which also picks the picture AbrissImage8.
  ClickDemolish(8);
  EXPECT_EQ(Cell("AbrissImage8"), 1);
  EXPECT_EQ(GameState.DemolishCountdown, DemolishArmSteps);
  EXPECT_TRUE(Demolished.empty());
  // The second click reports the slot of the selected building, not the page.
  ClickDemolish(8);
  EXPECT_EQ(Demolished, std::vector<int32_t>{9});

  // Armed for one Schmiede, then another is selected: one click only arms again.
  Demolished.clear();
  // The demolition has disarmed the button, so this click arms it again for slot 9. Were it still
  // armed, slot 9 would be reported here and the check for an empty list would fail.
  ClickDemolish(8);
  Select(10, btSchmiede);
  ClickDemolish(8);
  EXPECT_TRUE(Demolished.empty());
  // The click before armed the button for slot 10, so this one counts as the second for that
  // building.
  ClickDemolish(8);
  EXPECT_EQ(Demolished, std::vector<int32_t>{10});

  // After the countdown ran out, two clicks again.
  Demolished.clear();
  ClickDemolish(8);
  // Stands in for the end of the countdown: the picture returns to cell 0 and the next click only
  // arms.
  ResetDemolishImages();
  EXPECT_EQ(Cell("AbrissImage8"), 0);
  ClickDemolish(8);
  EXPECT_TRUE(Demolished.empty());

  // Another player's building is never demolished from this page.
  Select(11, btSchmiede, 2);
  // Two clicks are needed for the test to mean anything, since the first one would not demolish an
  // own building either.
  ClickDemolish(8);
  ClickDemolish(8);
  EXPECT_TRUE(Demolished.empty());
}

// A press is followed by its click: on the granary's page the pair pulls the
// Kornlager down, on another page it only arms the button.
TEST_F(BuildingPagesTest, TheGranaryFallsOnOneClickOfItsDemolishButton) {
  const auto pressAndClick = [](const char* name) {
    TControl& c = MainForm->Control(name);
    // A failed ASSERT leaves only this lambda, not the test around it.
    ASSERT_TRUE(c.OnMouseDown) << name;
    c.OnMouseDown(&c, mbLeft, 0, 5, 5);
    c.Click();
  };
  Select(9, btKornlager);
  pressAndClick("AbrissImage3");
  EXPECT_EQ(Demolished, std::vector<int32_t>{9});
  EXPECT_EQ(Cell("AbrissImage3"), 0);
  Select(10, btSchmiede);
  pressAndClick("AbrissImage8");
  // The list is not cleared between the two halves, so the unchanged single entry shows that the
  // Schmiede was not reported.
  EXPECT_EQ(Demolished, std::vector<int32_t>{9});
  EXPECT_EQ(Cell("AbrissImage8"), 1);
}

// Each row names a button, its level before and after the click, the sound, and the place where
// the level is stored: the selected building, the player or the game. Levels run from 0 to 3 and
// wrap to 0, except for vorstellungen39, which goes from 3 to 1 and so leaves 0 out. A sound of -1
// means that none is played.
TEST_F(BuildingPagesTest, LevelButtonsAdvanceTheirValueWhereItLivesWithTheirSound) {
  // One Erzbergwerk serves all building rows: the level goes to the selected building, whichever
  // page the button is on.
  Select(9, btErzbergwerk);
  const struct {
    const char* Control;
    int32_t Start, Next, Sound;
    // Points into the world's own data, so a row can set the start level and check the new one
    // through the same address.
    int32_t* Where;
  } table[] = {
      {"PowerImage7", 1, 2, 65, &Buildings[9].State},
      {"PowerImage7", 3, 0, 65, &Buildings[9].State},
      {"Powerimage38", 0, 1, 72, &Buildings[9].State},
      {"sondervorstellung39", 2, 3, 69, &Buildings[9].State},
      {"Theathervorstellungen", 0, 1, -1, &Buildings[9].State},
      {"alkoholsteuerimgae", 3, 0, 65, &Players[0].AlcoholTaxLevel},
      {"Krankenfplegeimage", 1, 2, 65, &Players[0].HospitalCare},
      {"Preis20", 0, 1, 65, &GameState.Levels[4]},
      {"oeffnungsdauer20", 2, 3, 70, &GameState.Levels[5]},
      {"technikstand", 0, 1, 66, &GameState.Levels[1]},
      {"buecherimage", 3, 0, 65, &GameState.LevelFee},
      {"vorstellungen39", 3, 1, 65, &GameState.Levels[0]},
      {"vorstellungen39", 0, 1, 65, &GameState.Levels[0]},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.Control) + " " + std::to_string(row.Start));
    Sounds.clear();
    *row.Where = row.Start;
    EXPECT_TRUE(ClickLevelButton(row.Control));
    EXPECT_EQ(*row.Where, row.Next);
    // The picture has to follow the stored level, or the page would show the old one until its
    // next refresh.
    EXPECT_EQ(Cell(row.Control), row.Next);
    EXPECT_EQ(Sounds, row.Sound < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{row.Sound});
  }
  // Without an own building selected a building's level stays.
  Select(9, btErzbergwerk, 1);
  Buildings[9].State = 1;
  EXPECT_FALSE(ClickLevelButton("PowerImage7"));
  EXPECT_EQ(Buildings[9].State, 1);
}

TEST_F(BuildingPagesTest, ALevelChangeTravelsByTheNetworkRule) {
  Select(9, btErzbergwerk);
  Buildings[9].State = 1;
  NetworkGame = 1;
  IsHost = 0;
  // Drops whatever was sent before, so that the counts below cover this click alone.
  fixture::ClearSent();
  ClickLevelButton("PowerImage7");
  EXPECT_EQ(Buildings[9].State, 1);  // a client waits for the host
  auto sent = fixture::SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, NetPageLevelToHost);
  EXPECT_TRUE(sent[0].ToHost);
  // The message carries the kind of level, the slot 9 and, last, the new level 2, not the old one
  // or a step.
  EXPECT_EQ(sent[0].Words, (std::vector<int32_t>{lsBuilding, 9, 0, 2}));
  fixture::ClearSent();
  // Sets a known picture, so that a client's refused click is seen to leave it alone.
  SetImageCell("Preis20", 0);
  EXPECT_FALSE(ClickLevelButton("Preis20"));  // the game's levels are the host's to set
  EXPECT_EQ(GetImageCell("Preis20"), 0);
  EXPECT_TRUE(fixture::SentMessages().empty());
  IsHost = 1;
  fixture::ClearSent();
  ClickLevelButton("Preis20");
  // The host applies the change at once and then tells the others, hence the other message code
  // and no ToHost.
  EXPECT_EQ(GameState.Levels[4], 1);
  sent = fixture::SentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Code, NetPageLevel);
  EXPECT_FALSE(sent[0].ToHost);
}

// A left click raises the level and a right click lowers it, both wrapping within 0..3. A change
// goes through with the cooldown at 0 or from 1986 up and is refused at 1 and 1985, so a player
// can still correct a choice shortly after making it. A change sets the cooldown to TaxLock, while
// a refusal leaves it running and shows TaxLockedText.
TEST_F(BuildingPagesTest, TheTaxStaysFixedForAWhileAfterAChange) {
  const struct {
    int32_t Lock;
    bool Right;
    int32_t Cell, NewCell;
    bool Changed;
  } table[] = {
      {0, false, 3, 0, true},     {0, true, 0, 3, true},     {1, false, 1, 1, false},
      {1985, false, 1, 1, false}, {1986, false, 1, 2, true}, {2000, true, 2, 1, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.Lock);
    // Cleared for each row, or the text of a refused click would still stand after one that
    // succeeds.
    SetStatusText("");
    Sounds.clear();
    GameState.TaxChangeCooldown = row.Lock;
    // The click starts from the level shown in the picture, so setting the cell sets the starting
    // level.
    MainForm->Image("gv04steuer").SetCell(static_cast<uint16_t>(row.Cell));
    EXPECT_EQ(ClickTaxLevel(row.Right), row.Changed);
    EXPECT_EQ(Cell("gv04steuer"), row.NewCell);
    EXPECT_EQ(GameState.TaxChangeCooldown, row.Changed ? TaxLock : row.Lock);
    EXPECT_EQ(GetStatusText(), row.Changed ? "" : TaxLockedText);
    EXPECT_EQ(Sounds.size(), row.Changed ? 1u : 0u);
  }
}

// Three choices, 0 to 2: a left click goes from 2 to 0, right clicks from 0 to 2 and then to 1.
// Each click plays its sound, wrapping or not.
TEST_F(BuildingPagesTest, TheLevySelectorWrapsBothWays) {
  MainForm->Image("gv04sonderabgabe").SetCell(2);
  ClickLevySelector(false);
  EXPECT_EQ(Cell("gv04sonderabgabe"), 0);
  ClickLevySelector(true);
  EXPECT_EQ(Cell("gv04sonderabgabe"), 2);
  ClickLevySelector(true);
  EXPECT_EQ(Cell("gv04sonderabgabe"), 1);
  EXPECT_EQ(Sounds, (std::vector<int32_t>{65, 65, 65}));
}

TEST_F(BuildingPagesTest, AGoodsPictureLeadsToTheMarketOnlyWithAMarket) {
  // Starts on a page that neither click leads to, so that any switch is visible.
  MainForm->AABauObjPanel->SetPageIndex(6);
  ClickGoodsPicture(19, false);
  ClickGoodsPicture(19, true);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 6);
  // The player's count of markets alone decides; no market has to stand on the map.
  Players[0].BuildingCounts[btMarkt] = 1;
  ClickGoodsPicture(19, false);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 1);
  // The right button goes on to page 7 and selects the good, where the left one stops at page 1.
  ClickGoodsPicture(19, true);
  EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 7);
  EXPECT_EQ(GameState.CurrentMarketGood, 19);
}

// Each page's goods picture leads to the good the picture shows.
TEST_F(BuildingPagesTest, AGoodsPictureLeadsToItsOwnPagesGood) {
  const THandlerTable handlers = MainFormHandlers();
  Players[0].BuildingCounts[btMarkt] = 1;
  const struct {
    int32_t Page;
    int32_t Good;
  } rows[] = {{1, gPelze}, {5, gTopfwaren}, {16, gBuecher}, {17, gWaffen}, {31, gSeide}, {36, gKorn}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "page " << row.Page);
    // Reset for each row, so that a handler which sets nothing cannot pass on the good of the row
    // before.
    GameState.CurrentMarketGood = -1;
    // The sender is null, so the handler has to know its page by itself and cannot take it from
    // the control clicked.
    std::get<TMouseEvent>(handlers.at("Gutimage" + std::to_string(row.Page) + "MouseDown"))(nullptr, mbRight, 0, 5, 5);
    EXPECT_EQ(GameState.CurrentMarketGood, row.Good);
    EXPECT_EQ(MainForm->AABauObjPanel->PageIndex(), 7);
  }
}

TEST_F(BuildingPagesTest, EveryPageButtonHasItsHandlerOnTheWindow) {
  const THandlerTable handlers = MainFormHandlers();
  const TFormDescription d = MainFormDescription();
  int32_t bound = 0;
  for (const TComponentDesc& c : d)
    for (const TPropEntry& p : c.props)
      if (p.name == "OnMouseDown") {
        // The description names handlers as plain text, and a misspelt name would compile and
        // leave the button dead. The lookup finds it here.
        EXPECT_TRUE(handlers.count(p.value.text) == 1) << c.name;
        ++bound;
      }
  for (const char* name : {"AbrissImage40", "Gutimage31", "gutimage12", "Powerimage25", "vorstellungen39",
                           "gv04sonderabgabe", "KircheImage15", "hilfeimage27", "SicherheitshausImage29"})
    EXPECT_NE(MainForm->FindImage(name), nullptr) << name;
  // Guards the loop itself: with no bindings found, the checks above would pass without having
  // tested anything.
  EXPECT_GT(bound, 100);
}

}  // namespace

namespace {

// The page buttons of the advisor's rules, through the window's own handlers.
TEST_F(BuildingPagesTest, TheAdvisorsPageButtonsReachTheirRules) {
  const THandlerTable handlers = MainFormHandlers();
  const auto press = [&](const char* handler, int32_t x, int32_t y) {
    // The handlers are called without a control; `at` and `get` throw if the name is missing or
    // bound to another kind of event.
    std::get<TMouseEvent>(handlers.at(handler))(nullptr, mbLeft, 0, x, y);
  };
  press("SicherheitshausImage29MouseDown", 20, 30);
  EXPECT_NE(GameState.AdvisorButtonCooldown, 0);
  press("KircheImage15MouseDown", 135, 140);
  EXPECT_EQ(Players[0].ChurchSettings[2], 2);
  Players[0].Standing = 20;
  press("ratschlagimage27MouseDown", 5, 5);
  // The demolish buttons can share one hover handler: it is called under the name of button 1 with
  // button 12 as its sender and must still give the hint.
  std::get<TMouseMoveEvent>(handlers.at("AbrissImage1MouseMove"))(&MainForm->Control("AbrissImage12"), 0, 3, 3);
  EXPECT_EQ(GetStatusText(), DemolishHint);
  press("hilfeimage27MouseDown", 5, 5);
  // Starting from 20, the two presses at house 27 take one point each.
  EXPECT_EQ(Players[0].Standing, 18);  // no fund: each costs standing
}

}  // namespace

#pragma once
// The world block: 1,507,616 bytes saved and loaded raw, so every offset below is
// part of the saved-game format and is checked at compile time. Fields named
// WordNNNN / ByteNNNN / ReservedNNNN carry state whose meaning belongs to the
// rules that read them; the number is their byte offset.
#include <cstddef>
#include <cstdint>

#include "world/WorldTypes.h"

struct TTrainingJob {
  int32_t Remaining;  // time left
  int32_t X, Y;       // tile
  uint16_t PersonType;
  uint16_t Owner;  // 255 = free slot
  int32_t BuildingSlot;
};
static_assert(sizeof(TTrainingJob) == 20);
static_assert(offsetof(TTrainingJob, Owner) == 14);

// A market or harbour board entry; free when the seller is 255, whatever the rest holds.
struct TOfferEntry {
  int32_t Seller;  // 255 = empty
  int32_t Good;    // 255 = none
  int32_t Quantity;
  int32_t UnitPrice;
  int32_t DayTicks;  // DayTicks when the offer was made; compaction writes the entry's new index
  int32_t Spare;     // left alone when a board is cleared
};
static_assert(sizeof(TOfferEntry) == 24);

// The target a player's smuggler was sent to, and from where.
struct TSmugglerRecord {
  int32_t TargetX, TargetY;
  int32_t StartX, StartY;
  int32_t Figure;  // 0 = none
};
static_assert(sizeof(TSmugglerRecord) == 20);

struct TStartBuilding {
  int32_t X, Y;
  uint16_t Owner;  // 255 = no building
  uint16_t Type;
};
static_assert(sizeof(TStartBuilding) == 12);

struct TFishingWater {
  uint8_t BoatFlag;
  uint8_t Reserved1[3];
  int32_t X, Y;
};
static_assert(sizeof(TFishingWater) == 12);

// A computer player's home: the anchor of its "Haupthaus"; (0, 0) until found.
struct TComputerBase {
  int32_t X, Y;
};
static_assert(sizeof(TComputerBase) == 8);

struct THarbourPosition {
  int32_t X, Y, Slot;
};
static_assert(sizeof(THarbourPosition) == 12);

constexpr int32_t RouteLength = 401;

// A figure's planned route: tiles 0..n-1, the rest 0; an entry with x or y 0 ends it.
struct TFigureRoute {
  int32_t X[RouteLength];
  int32_t Y[RouteLength];
  int32_t WalkIndex;  // next entry to walk to; 2048 = finished
};
static_assert(sizeof(TFigureRoute) == 3212);

struct TRouteResult {
  int32_t Length;  // step count, or 5000 when the search did not arrive
  TFigureRoute Route;
};
static_assert(sizeof(TRouteResult) == 3216);

// LocalMarktSlot when the local player has no Markt to trade through.
constexpr int32_t NoMarkt = 5000;

struct TGameState {
  int32_t Levels[7];  // level values of the fee and tax pages
  uint8_t Footprints[40][8]
                    [10];  // per type, column, row: the type number where the footprint covers the cell, else 255
  uint8_t BuildingUnlocked[40][4];  // [type][player]: non-zero = the type may be built
  uint8_t TrainingUnlocked[29][4];  // [figure type][player]
  int32_t MouseX;                   // last cursor position in screen pixels
  int32_t MouseY;
  int32_t StepCounter;  // counted up by the step, reset by the construction pass
  int32_t PlayerScores[4];
  uint8_t ScoutInView;  // 1 while a Kundschafter of the local player is in the view
  uint8_t Reserved3533[3];
  uint8_t DragFrameGrey;  // grey level of the drag frame
  uint8_t Reserved3537[3];
  int32_t LoseReason;
  int32_t AdvisorSCountdown;
  int32_t MarketLabelGood;  // good shown on the market labels
  uint8_t Reserved3552[4];
  int32_t EndScreenPhase;
  int32_t EndScreenLeave;
  uint8_t Reserved3564[4];
  uint8_t GameRunning;            // the step and the advisor remarks act only while it is 1
  uint8_t BuildSlotTexts[8][33];  // short strings (length byte + 32 characters) of the build-menu slots
  uint8_t Byte3833;
  uint8_t WeatherEnabled;
  uint8_t Reserved3835[1];
  int32_t LastFightSide;
  int32_t LastDragScrollY;
  uint8_t Reserved3844[8];
  int32_t MapDragFlag;  // 1 while the map view is being drag-scrolled
  int32_t TrainingTickCountdown;
  uint8_t StartText[36];  // short string, "Startwert" at a new game
  int32_t DayTicks;       // sub-day counter 0..16
  int32_t Month;          // 0 = January
  int32_t Day;            // 0..29
  int32_t Year;
  // The food and inhabitants trend arrows (cells of "topversorgung" and
  // "topeeinwohner") as a saved game holds them; games saved before they were kept
  // hold 0 here, the flat arrow.
  int32_t SavedTrendCells[2];
  uint8_t Reserved3920[4];
  int32_t Word3924;
  uint8_t Reserved3928[4];
  int32_t Word3932;
  TFishingWater FishingWater[4];  // per player, set when a fishing hut is placed
  int32_t ProgressCountdown;
  int32_t ProgressLevel;
  int32_t Countdown3992;  // a step countdown, set by rules outside the step
  int32_t DismissArmed;   // 1 after the first click of the unit page's dismiss button
  int32_t BuilderFigure;  // the figure ordered to found a building
  int32_t AdvisorButtonCooldown;
  int32_t SavedPanelCells[5];
  int32_t AidCooldown;
  int32_t AdviceCooldown;
  int32_t AdvisorFund;                   // paid for advice and aid
  TSmugglerRecord SmugglerRecords[4];    // per player
  THarbourPosition HarbourPositions[4];  // per player, set when a "Hafen" is placed
  TComputerBase ComputerBase[4];
  int32_t TaxChangeCooldown;  // a changed tax level stays fixed while it runs
  int32_t FigureMaxHitPoints[401];
  int32_t StatisticsView;  // 0..4
  int32_t MarktFigure[4];  // released when the player's "Markt" is removed
  int32_t MarktRouteIndex[4];
  uint8_t MarktFlag[4];
  int32_t SectorsLeft;   // sectors left to annex
  int32_t LocalSectors;  // sectors of the local player
  int32_t MonthCredits;
  int32_t MonthCharges;
  int32_t InhabitantsLastMonth;
  int32_t LocalTotals[5];  // the local player's five building totals
  int32_t LocalMarktSlot;  // NoMarkt = no trading
  int32_t FoodLastMonth;
  int32_t GroupBarClickX;
  int32_t GroupBarClickY;
  int32_t RandomEventLevel;
  int32_t LevelFee;  // 1..3
  int32_t AnnexThreshold;
  int32_t SeasonMoveDelay;  // 0..2
  int32_t DemolishCountdown;
  int32_t GoalPlayer;
  uint8_t RouteMarks[50176];  // per tile: 255 = walked by the search (other writers: ForgetRouteMarks)
  uint8_t TileStepDone;
  uint8_t Reserved56105[3];
  int32_t SearchX;  // route search position
  int32_t SearchY;
  int32_t SearchPrevX;
  int32_t SearchPrevY;
  int32_t SearchStepCount;
  TFigureRoute FigureRoute[401];
  TRouteResult RouteResult[2];  // A: counter-clockwise search, B: clockwise
  int32_t LastMonth;            // 13 at a new game, so that the first step sees a new month
  int32_t MonthTax;
  int32_t MarketPrices[21];
  uint16_t PlacementType;  // 255 = no building is being placed
  uint8_t DraggingFlag;
  uint8_t Reserved1350667[1];
  int32_t DragRect[4];  // start x, y, end x, y in screen pixels
  int32_t Word1350684;
  int32_t SelectedBuilding;  // building shown on the building page
  int32_t SelectedBuildingX;
  int32_t SelectedBuildingY;
  TTrainingJob TrainingJobs[501];
  TOfferEntry OfferBoard[201];  // the market
  TOfferEntry HarbourSellOffers[201];
  TOfferEntry HarbourBuyRequests[201];
  int32_t Word1375192;
  int32_t Word1375196;
  uint8_t Reserved1375200[16];
  int32_t ClickedBuildingType;  // type of the shown building
  uint8_t Reserved1375220[16];
  int32_t TradeContracts[4][11][5];  // per player; first word of a record: partner, 255 = empty
  int32_t SubsidyGood;               // the good the subsidy page shows, 0..19
  int32_t Subsidies[4][20];
  int32_t SectorInfluence[4][17];
  uint8_t Byte1376712;
  uint8_t Reserved1376713[3];
  int32_t SelectedContractSlot;  // 255 = none
  int32_t LastPlayerIndex;       // number of players minus 1
  int32_t InhabitantsAtStart[2];
  int32_t LocalPlayer;  // the player at this machine, 0..3
  int32_t HarbourPageShown;
  // The market buy page: the page shown (from 0), the last page, and the place in
  // the page order of the first offer shown (page x 9).
  int32_t BuyPage;
  int32_t BuyPageLast;
  int32_t BuyPageFirst;
  int32_t BuyMode;         // the buy page's order 0..3
  int32_t GoodLevels[20];  // per-good level
  uint8_t Reserved1376836[8];
  int32_t Word1376844;
  int32_t Word1376848;
  uint8_t Reserved1376852[13];
  uint8_t TargetTouched;
  uint8_t Reserved1376866[2];
  int32_t RevealOffsets[5][1001][2];  // five lists of (dx, dy)
  int32_t RevealOffsetLast[5];        // last used index of each list
  int32_t RainCountdown;
  int32_t MoveOrderMarker[5];  // kind 11, screen x, y, ScrollX, ScrollY
  int32_t TargetOrderMarker[5];
  int32_t Word1416972;
  uint8_t Reserved1416976[1];
  uint8_t VisibilityLayer[50176];  // 224 x 224, at an odd offset; see MapLayers.h
  uint8_t Reserved1467153[3];
  int32_t HomeSector[4];
  int32_t LastDay;
  int32_t StartTiles[4][2];  // per player start tile x, y
  uint8_t F4Flag;
  uint8_t Reserved1467209[3];
  int32_t Word1467212;
  uint8_t SeasonSheetCopied;  // 1 once the next-season ground sheet was copied whole
  uint8_t Reserved1467217[3];
  int32_t GoalReached;
  uint8_t MarkedSellGoods[21];  // flags of the sell page, one byte per good
  uint8_t Reserved1467245[3];
  int32_t MoveBuildingType;  // 255 = none
  uint8_t Reserved1467252[12];
  int32_t MovingBuilding;
  int32_t ScrollSpeedFactor;
  uint8_t RightButtonFlag;  // 1 while the right button is held over the map
  uint8_t Reserved1467273[3];
  int32_t PrevMouseX;
  int32_t PrevMouseY;
  uint8_t Reserved1467284[144];
  int32_t BuildingCosts[40][2];  // build cost, monthly upkeep
  int32_t TrainingCosts[29];
  int32_t AdvisorCooldowns[8378];
  int32_t HarbourPageFirstEntry;
  int32_t SpecialLevyCountdown;
  uint8_t BrightnessStep;
  uint8_t Brightness;
  uint8_t BrightnessFalling;
  uint8_t Reserved1501387[1];
  int32_t GoalIds[4];  // mission goal per player (1..40), also its scenario text block
  TStartBuilding StartBuildings[512];
  int32_t Word1507548;
  uint8_t Reserved1507552[2];
  uint8_t AdvisorSpeaking;
  uint8_t Reserved1507555[21];
  int32_t CurrentMarketGood;
  int32_t OfferQuantity;  // offer quantity of the sell page
  int32_t OfferPrice;
  uint8_t Reserved1507588[4];
  int32_t LastHarbourPage;  // the last page of the harbour page shown
  int32_t SaleDivisor;      // storage capacity div 38 of the good last gauged
  int32_t Word1507600;
  int32_t Word1507604;
  int32_t TickCounter;
  int32_t Word1507612;  // 5 when an advisor remark starts
};

static_assert(sizeof(TGameState) == 1507616);
static_assert(offsetof(TGameState, Levels) == 0);
static_assert(offsetof(TGameState, Footprints) == 28);
static_assert(offsetof(TGameState, BuildingUnlocked) == 3228);
static_assert(offsetof(TGameState, TrainingUnlocked) == 3388);
static_assert(offsetof(TGameState, MouseX) == 3504);
static_assert(offsetof(TGameState, MouseY) == 3508);
static_assert(offsetof(TGameState, StepCounter) == 3512);
static_assert(offsetof(TGameState, PlayerScores) == 3516);
static_assert(offsetof(TGameState, DragFrameGrey) == 3536);
static_assert(offsetof(TGameState, LoseReason) == 3540);
static_assert(offsetof(TGameState, AdvisorSCountdown) == 3544);
static_assert(offsetof(TGameState, MarketLabelGood) == 3548);
static_assert(offsetof(TGameState, EndScreenPhase) == 3556);
static_assert(offsetof(TGameState, EndScreenLeave) == 3560);
static_assert(offsetof(TGameState, GameRunning) == 3568);
static_assert(offsetof(TGameState, BuildSlotTexts) == 3569);
static_assert(offsetof(TGameState, Byte3833) == 3833);
static_assert(offsetof(TGameState, WeatherEnabled) == 3834);
static_assert(offsetof(TGameState, LastFightSide) == 3836);
static_assert(offsetof(TGameState, LastDragScrollY) == 3840);
static_assert(offsetof(TGameState, MapDragFlag) == 3852);
static_assert(offsetof(TGameState, TrainingTickCountdown) == 3856);
static_assert(offsetof(TGameState, StartText) == 3860);
static_assert(offsetof(TGameState, DayTicks) == 3896);
static_assert(offsetof(TGameState, Month) == 3900);
static_assert(offsetof(TGameState, Day) == 3904);
static_assert(offsetof(TGameState, Year) == 3908);
static_assert(offsetof(TGameState, SavedTrendCells) == 3912);
static_assert(offsetof(TGameState, Word3924) == 3924);
static_assert(offsetof(TGameState, Word3932) == 3932);
static_assert(offsetof(TGameState, FishingWater) == 3936);
static_assert(offsetof(TGameState, ProgressCountdown) == 3984);
static_assert(offsetof(TGameState, ProgressLevel) == 3988);
static_assert(offsetof(TGameState, Countdown3992) == 3992);
static_assert(offsetof(TGameState, DismissArmed) == 3996);
static_assert(offsetof(TGameState, BuilderFigure) == 4000);
static_assert(offsetof(TGameState, AdvisorButtonCooldown) == 4004);
static_assert(offsetof(TGameState, SavedPanelCells) == 4008);
static_assert(offsetof(TGameState, AidCooldown) == 4028);
static_assert(offsetof(TGameState, AdviceCooldown) == 4032);
static_assert(offsetof(TGameState, AdvisorFund) == 4036);
static_assert(offsetof(TGameState, SmugglerRecords) == 4040);
static_assert(offsetof(TGameState, HarbourPositions) == 4120);
static_assert(offsetof(TGameState, ComputerBase) == 4168);
static_assert(offsetof(TGameState, TaxChangeCooldown) == 4200);
static_assert(offsetof(TGameState, FigureMaxHitPoints) == 4204);
static_assert(offsetof(TGameState, StatisticsView) == 5808);
static_assert(offsetof(TGameState, MarktFigure) == 5812);
static_assert(offsetof(TGameState, MarktRouteIndex) == 5828);
static_assert(offsetof(TGameState, MarktFlag) == 5844);
static_assert(offsetof(TGameState, ScoutInView) == 3532);
static_assert(offsetof(TGameState, SectorsLeft) == 5848);
static_assert(offsetof(TGameState, LocalSectors) == 5852);
static_assert(offsetof(TGameState, MonthCredits) == 5856);
static_assert(offsetof(TGameState, MonthCharges) == 5860);
static_assert(offsetof(TGameState, InhabitantsLastMonth) == 5864);
static_assert(offsetof(TGameState, LocalTotals) == 5868);
static_assert(offsetof(TGameState, LocalMarktSlot) == 5888);
static_assert(offsetof(TGameState, FoodLastMonth) == 5892);
static_assert(offsetof(TGameState, GroupBarClickX) == 5896);
static_assert(offsetof(TGameState, GroupBarClickY) == 5900);
static_assert(offsetof(TGameState, RandomEventLevel) == 5904);
static_assert(offsetof(TGameState, LevelFee) == 5908);
static_assert(offsetof(TGameState, AnnexThreshold) == 5912);
static_assert(offsetof(TGameState, SeasonMoveDelay) == 5916);
static_assert(offsetof(TGameState, DemolishCountdown) == 5920);
static_assert(offsetof(TGameState, GoalPlayer) == 5924);
static_assert(offsetof(TGameState, RouteMarks) == 5928);
static_assert(offsetof(TGameState, TileStepDone) == 56104);
static_assert(offsetof(TGameState, SearchX) == 56108);
static_assert(offsetof(TGameState, SearchY) == 56112);
static_assert(offsetof(TGameState, SearchPrevX) == 56116);
static_assert(offsetof(TGameState, SearchPrevY) == 56120);
static_assert(offsetof(TGameState, SearchStepCount) == 56124);
static_assert(offsetof(TGameState, FigureRoute) == 56128);
static_assert(offsetof(TGameState, RouteResult) == 1344140);
static_assert(offsetof(TGameState, LastMonth) == 1350572);
static_assert(offsetof(TGameState, MonthTax) == 1350576);
static_assert(offsetof(TGameState, MarketPrices) == 1350580);
static_assert(offsetof(TGameState, PlacementType) == 1350664);
static_assert(offsetof(TGameState, DraggingFlag) == 1350666);
static_assert(offsetof(TGameState, DragRect) == 1350668);
static_assert(offsetof(TGameState, Word1350684) == 1350684);
static_assert(offsetof(TGameState, SelectedBuilding) == 1350688);
static_assert(offsetof(TGameState, SelectedBuildingX) == 1350692);
static_assert(offsetof(TGameState, SelectedBuildingY) == 1350696);
static_assert(offsetof(TGameState, TrainingJobs) == 1350700);
static_assert(offsetof(TGameState, OfferBoard) == 1360720);
static_assert(offsetof(TGameState, HarbourSellOffers) == 1365544);
static_assert(offsetof(TGameState, HarbourBuyRequests) == 1370368);
static_assert(offsetof(TGameState, Word1375192) == 1375192);
static_assert(offsetof(TGameState, Word1375196) == 1375196);
static_assert(offsetof(TGameState, ClickedBuildingType) == 1375216);
static_assert(offsetof(TGameState, TradeContracts) == 1375236);
static_assert(offsetof(TGameState, SubsidyGood) == 1376116);
static_assert(offsetof(TGameState, Subsidies) == 1376120);
static_assert(offsetof(TGameState, SectorInfluence) == 1376440);
static_assert(offsetof(TGameState, Byte1376712) == 1376712);
static_assert(offsetof(TGameState, SelectedContractSlot) == 1376716);
static_assert(offsetof(TGameState, LastPlayerIndex) == 1376720);
static_assert(offsetof(TGameState, InhabitantsAtStart) == 1376724);
static_assert(offsetof(TGameState, LocalPlayer) == 1376732);
static_assert(offsetof(TGameState, HarbourPageShown) == 1376736);
static_assert(offsetof(TGameState, BuyPage) == 1376740);
static_assert(offsetof(TGameState, BuyMode) == 1376752);
static_assert(offsetof(TGameState, GoodLevels) == 1376756);
static_assert(offsetof(TGameState, Word1376844) == 1376844);
static_assert(offsetof(TGameState, Word1376848) == 1376848);
static_assert(offsetof(TGameState, TargetTouched) == 1376865);
static_assert(offsetof(TGameState, RevealOffsets) == 1376868);
static_assert(offsetof(TGameState, RevealOffsetLast) == 1416908);
static_assert(offsetof(TGameState, RainCountdown) == 1416928);
static_assert(offsetof(TGameState, MoveOrderMarker) == 1416932);
static_assert(offsetof(TGameState, TargetOrderMarker) == 1416952);
static_assert(offsetof(TGameState, Word1416972) == 1416972);
static_assert(offsetof(TGameState, VisibilityLayer) == 1416977);
static_assert(offsetof(TGameState, HomeSector) == 1467156);
static_assert(offsetof(TGameState, LastDay) == 1467172);
static_assert(offsetof(TGameState, StartTiles) == 1467176);
static_assert(offsetof(TGameState, F4Flag) == 1467208);
static_assert(offsetof(TGameState, Word1467212) == 1467212);
static_assert(offsetof(TGameState, SeasonSheetCopied) == 1467216);
static_assert(offsetof(TGameState, GoalReached) == 1467220);
static_assert(offsetof(TGameState, MarkedSellGoods) == 1467224);
static_assert(offsetof(TGameState, MoveBuildingType) == 1467248);
static_assert(offsetof(TGameState, MovingBuilding) == 1467264);
static_assert(offsetof(TGameState, ScrollSpeedFactor) == 1467268);
static_assert(offsetof(TGameState, RightButtonFlag) == 1467272);
static_assert(offsetof(TGameState, PrevMouseX) == 1467276);
static_assert(offsetof(TGameState, PrevMouseY) == 1467280);
static_assert(offsetof(TGameState, BuildingCosts) == 1467428);
static_assert(offsetof(TGameState, TrainingCosts) == 1467748);
static_assert(offsetof(TGameState, AdvisorCooldowns) == 1467864);
static_assert(offsetof(TGameState, HarbourPageFirstEntry) == 1501376);
static_assert(offsetof(TGameState, SpecialLevyCountdown) == 1501380);
static_assert(offsetof(TGameState, BrightnessStep) == 1501384);
static_assert(offsetof(TGameState, Brightness) == 1501385);
static_assert(offsetof(TGameState, BrightnessFalling) == 1501386);
static_assert(offsetof(TGameState, GoalIds) == 1501388);
static_assert(offsetof(TGameState, StartBuildings) == 1501404);
static_assert(offsetof(TGameState, Word1507548) == 1507548);
static_assert(offsetof(TGameState, AdvisorSpeaking) == 1507554);
static_assert(offsetof(TGameState, CurrentMarketGood) == 1507576);
static_assert(offsetof(TGameState, OfferQuantity) == 1507580);
static_assert(offsetof(TGameState, OfferPrice) == 1507584);
static_assert(offsetof(TGameState, LastHarbourPage) == 1507592);
static_assert(offsetof(TGameState, SaleDivisor) == 1507596);
static_assert(offsetof(TGameState, Word1507600) == 1507600);
static_assert(offsetof(TGameState, Word1507604) == 1507604);
static_assert(offsetof(TGameState, TickCounter) == 1507608);
static_assert(offsetof(TGameState, Word1507612) == 1507612);

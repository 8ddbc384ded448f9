/*
 * Shows the selected building's values on its info page and lays out the pages' controls.
 * UpdateBuildingInfoPanel writes the header, then looks the type up in ProducingPages: a hit goes
 * to ShowProducingPage, which builds control names from a stem and the type number, and other
 * types go to ShowSpecialPage. Gauges are controls whose height is reset, either covers that
 * shrink as the value grows or pictures that grow from a bottom line. Controls are looked up by
 * name at each use, and a missing one is passed over. BindInfoPages hands the entry points to the
 * outcall tables.
 */
#include "shell/InfoPages.h"

#include <algorithm>
#include <string>

#include "graphics/dx/DXDraws.h"
#include "platform/Text1252.h"
#include "shell/BuildingIcons.h"
#include "shell/BuildingPageButtons.h"
#include "shell/MainForm.h"
#include "shell/ResourceLoaders.h"
#include "shell/SidePanelActions.h"
#include "shell/ViewPictures.h"
#include "simulation/Production.h"
#include "world/AlcoholTax.h"
#include "world/BuildingNames.h"
#include "world/GameStartOutcalls.h"
#include "world/MapLayers.h"
#include "world/PageOutcalls.h"
#include "world/Random.h"
#include "world/TypeTables.h"
#include "world/WorldData.h"

namespace {

// Sectors 128..144 are the players' own and map to columns 0..16 of a player's influence row.
constexpr int32_t SectorsPerPlayer = 17;
constexpr int32_t PlayerSectorBase = 128;
constexpr int32_t MaxInventionCountdown = 45;

std::string Numbered(const char* stem, int32_t n) { return stem + std::to_string(n); }

// Null without a window or without an image of that name, so callers test the result before using
// it.
TUiImage* ImageOf(const std::string& name) { return MainForm ? MainForm->FindImage(name) : nullptr; }

void SetCaption(const std::string& label, int64_t value) {
  if (TUiBaseLabel* l = MainForm ? MainForm->FindLabel(label) : nullptr) l->SetCaption(std::to_string(value));
}

// A negative cell becomes 0, since the cast to 16 bits would turn -1 into 65535.
void SetCell(const std::string& image, int32_t cell) {
  if (TUiImage* i = ImageOf(image)) i->SetCell(static_cast<uint16_t>(std::max(cell, 0)));
}

// The cover keeps its width and loses one row for each point: with a full height of 38, value 10
// leaves 28 rows and value 38 or more leaves none.
void PlaceCover(int32_t x, int32_t y, int32_t value, int32_t full, const char* control) {
  TUiImage* image = ImageOf(control);
  if (image == nullptr) return;
  image->SetBounds(x, y, image->Width(), full - std::clamp(value, 0, full));
  image->Repaint();
}

const TBauSpritesInfoIndex* Selected() {
  const int32_t slot = GameState.SelectedBuilding;
  return IsBuildingSlot(slot) ? &Buildings[slot] : nullptr;
}

// The mask keeps the index in 0..3 whatever LocalPlayer holds; -1 would read player 3.
TPlayerRecord& Local() { return Players[GameState.LocalPlayer & 3]; }

// Only the low 16 bits of State hold the level, so 0x10002 reads as 2, and anything above 3 reads
// as 3.
int32_t Intensity(const TBauSpritesInfoIndex& b) { return std::clamp(b.State & 0xFFFF, 0, 3); }

// The intensity picture is written only when it shows another level: a write
// always repaints.
void ShowIntensity(const std::string& image, const TBauSpritesInfoIndex& b) {
  TUiImage* i = ImageOf(image);
  if (i != nullptr && i->Cell() != Intensity(b)) i->SetCell(static_cast<uint16_t>(Intensity(b)));
}

int32_t Good(const int32_t (&values)[GoodsCount], int32_t good) { return values[good]; }

// How a producing page shows its good.
enum TPageKind : uint8_t { Standard, Store, Monastery, Library, Hospital, Reservoir };
// Type is both the key of the lookup and the number at the end of the page's control names.
struct TProducingPage {
  int32_t Type, Good;
  TPageKind Kind;
};
// The Reservoir row's good 0 is only a filler: it passes the range check in
// UpdateBuildingInfoPanel, but that page shows no good and PageGood leaves it out.
constexpr TProducingPage ProducingPages[] = {
    {1, 8, Standard},    {2, 0, Standard},   {3, 0, Store},      {5, 12, Standard},  {6, 6, Standard},
    {7, 2, Standard},    {8, 13, Standard},  {9, 7, Standard},   {11, 3, Standard},  {12, 14, Standard},
    {14, 15, Monastery}, {16, 11, Library},  {17, 16, Standard}, {19, 1, Standard},  {24, 4, Standard},
    {25, 17, Hospital},  {30, 10, Standard}, {31, 19, Standard}, {32, 18, Standard}, {34, 5, Standard},
    {35, 9, Standard},   {36, 0, Store},     {37, 0, Reservoir},
};

// Production is the output rate times the intensity, so a rate of 12 at level 3 shows 36 and level
// 0 shows 0. The product is taken in 64 bits.
void Labels(const TProducingPage& p, const TBauSpritesInfoIndex& b, bool production) {
  SetCaption(Numbered("MarktPreisLabel", p.Type), GameState.MarketPrices[p.Good]);
  if (production) SetCaption(Numbered("ProduktionLabel", p.Type), int64_t{b.OutputRate} * Intensity(b));
  SetCell(Numbered("Gutimage", p.Type), p.Good);
}

void ShowProducingPage(const TProducingPage& p, const TBauSpritesInfoIndex& b) {
  const TPlayerRecord& me = Local();
  const std::string n = std::to_string(p.Type);
  const std::string blue = "Kugelimageblau" + n, yellow = "Kugelimagegelb" + n, ball = "Kugelimagerotgruen" + n;
  const int32_t slot = GameState.SelectedBuilding;
  switch (p.Kind) {
    case Standard:
    case Store:
      PlaceInfoGauge(16, 108, Good(me.StockGauge, p.Good), blue.c_str());
      // The yellow ball of this one type sits a row lower than on the other pages.
      PlaceInfoGauge(145, p.Type == btHolzfaellerhuette ? 109 : 108, WorkerGaugeValue(slot), yellow.c_str());
      PlaceBalanceGauge(75, 91, Good(me.Balance, p.Good), ball.c_str());
      if (p.Kind == Standard) ShowIntensity("PowerImage" + n, b);
      Labels(p, b, p.Kind == Standard);
      break;
    case Monastery:
      // Despite its name this control is looked up as a label, and it takes a number as its text.
      SetCaption("Anzahldermoencheimage", GameState.RandomEventLevel);
      PlaceInfoGauge(16, 90, Good(me.StockGauge, p.Good), blue.c_str());
      ShowIntensity("PowerImage" + n, b);
      Labels(p, b, true);
      break;
    // This page gets no intensity picture, yet its production label still depends on the
    // intensity.
    case Library:
      PlaceInfoGauge(16, 91, Good(me.StockGauge, p.Good), blue.c_str());
      PlaceInfoGauge48(104, 93, Good(me.Balance, p.Good), "Buchimage16");
      Labels(p, b, true);
      break;
    case Hospital:
      PlaceInfoGauge(16, 90, Good(me.StockGauge, p.Good), blue.c_str());
      PlaceInfoGauge48(105, 92, me.HospitalCare, "Kugelimagerotgruen25");
      ShowIntensity("PowerImage" + n, b);
      Labels(p, b, true);
      break;
    // These three gauges read the player's own fields instead of the tables by good, and no labels
    // are written.
    case Reservoir:
      PlaceInfoGauge(16, 108, me.RandomStart[0], blue.c_str());
      PlaceInfoGauge(145, 108, me.RandomStart[1], yellow.c_str());
      PlaceBalanceGauge(75, 91, me.Word18, ball.c_str());
      break;
  }
}

void ShowSectorGauge(const char* control) {
  PlaceInfoGauge48(75, 22, SectorGaugeValue(GameState.SelectedBuilding), control);
}

// The church settings' markers: the column is the setting.
void UpdateChurchPage() {
  static constexpr const char* Markers[4] = {"Lehre1", "Hilfe1", "Pflege1", "Mission1"};
  static constexpr int32_t Rows[4] = {99, 119, 138, 158};
  static constexpr int32_t Columns[4] = {73, 103, 133, 163};
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t setting = Local().ChurchSettings[i];
    TUiImage* marker = ImageOf(Markers[i]);
    // A setting outside 0..3 has no column, so its marker stays where it was. Setting 2 in the
    // second row puts the marker at (133, 119).
    if (marker != nullptr && setting >= 0 && setting <= 3)
      marker->SetBounds(Columns[setting], Rows[i], marker->Width(), marker->Height());
  }
  ShowSectorGauge("Gemeinde15");
}

void UpdateTradeCenterPage() {
  const int32_t local = GameState.LocalPlayer & 3;
  for (int32_t k = 0; k < 10; ++k) {
    // The first value of a contract tells whether the slot is taken. Emptiness is tested before
    // the selection, so a selected empty slot still shows cell 0; a taken one shows 2 when
    // selected and 1 otherwise.
    const bool empty = GameState.TradeContracts[local][k][0] == NoOwner;
    SetCell(Numbered("vt", k + 1), empty ? 0 : k == GameState.SelectedContractSlot ? 2 : 1);
  }
}

void ShowSpecialPage(int32_t type, const TBauSpritesInfoIndex& b) {
  const TPlayerRecord& me = Local();
  switch (type) {
    case btHaupthaus:
      SetCell("gv04sonderabgabeerheben", GameState.SpecialLevyCountdown >= 1 ? 1 : 0);
      PlaceInfoGauge48(126, 22, me.Standing, "hauptbeliebtheit");
      break;
    case btBuergerhaus:
      SetCell("buergerhausfoerdergelder", Intensity(b));
      ShowSectorGauge("Sektorimage");
      break;
    case btGasthaus:
      // Good 15 counts in full and good 10 by half, rounded down: gauges of 20 and 15 give 27. The
      // sum may pass 38, as the cover cuts it.
      PlaceInfoGauge(39, 104, me.StockGauge[15] + me.StockGauge[10] / 2, "Bestand13");
      PlaceInfoGauge(123, 104, ShownAlcoholTaxRate(), "Verbrauch13");
      PlaceInfoGauge48(76, 23, me.Balance[14], "besucher13");
      break;
    case btKirche:
      UpdateChurchPage();
      break;
    case btTheater:
      PlaceInfoGauge(16, 108, me.TheatreStock, "Lagerimage18");
      PlaceInfoGauge48(142, 103, me.TheatreVisitors, "Besucher18");
      break;
    case btBadehaus:
      PlaceInfoGauge48(76, 23, me.BathVisitors, "Besucher20");
      break;
    case btHandelszentrum:
      UpdateTradeCenterPage();
      break;
    case btErfinderhuette: {
      PlaceInfoGauge48(75, 23, me.InventorProgress, "Kugelimagerotgruen26");
      // Another shrinking cover, 45 rows high at level 0, 25 at level 20 and gone from level 45
      // on.
      if (TUiImage* ti = ImageOf("ti"))
        ti->SetBounds(94, 108, ti->Width(),
                      MaxInventionCountdown - std::clamp(GameState.ProgressLevel, 0, MaxInventionCountdown));
      break;
    }
    case btArena:
      PlaceInfoGauge48(75, 24, me.ArenaVisitors, "besucher39");
      break;
    default:
      break;
  }
}

void ShowHeader(const TBauSpritesInfoIndex* b) {
  // The recount and the building picture come before the test for a building, so they also happen
  // when none is selected.
  RecountLocalProduction();
  SetCell("GebaeudeImage", GameState.ClickedBuildingType);
  if (b == nullptr || MainForm == nullptr) return;
  if (TUiBaseLabel* name = MainForm->FindLabel("NameLabel")) {
    const std::string own = GetBuildingName(GameState.SelectedBuilding);
    // The type's name is put in front only for a valid type, which also guards the table index;
    // otherwise the building's own name stands alone. Captions take code page 1252 text.
    name->SetCaption(
        platform::ToCp1252(IsBuildingType(b->Type) ? std::string(BuildingTypes[b->Type].Name) + " " + own : own));
  }
  if (TControl* e = MainForm->FindControl("EffiktivitaetImage")) e->SetWidth(b->Efficiency);
  // One pixel for each 10 points of condition: 730 gives 73, and 990 or more gives the full 99.
  if (TControl* c = MainForm->FindControl("Zustandimage")) c->SetWidth(std::clamp(b->Condition / 10, 0, 99));
}

}  // namespace

void PlaceInfoGauge(int32_t x, int32_t y, int32_t value, const char* control) {
  PlaceCover(x, y, value, BallHeight, control);
}

void PlaceInfoGauge48(int32_t x, int32_t y, int32_t value, const char* control) {
  PlaceCover(x, y, value, Gauge48Height, control);
}

namespace {

// A gauge that fills from a fixed bottom line: the control takes the place of
// FillingGaugePlace and shows the bottom rows of the picture.
void FillGauge(int32_t x, int32_t y, int32_t value, const char* control, TDirectDrawSurface* picture, int32_t width,
               int32_t full) {
  TUiImage* image = ImageOf(control);
  if (image == nullptr) return;
  const TGaugePlace place = FillingGaugePlace(x, y, value, full);
  const int32_t h = place.Height;
  image->SetBounds(place.Left, place.Top, image->Width(), h);
  // At height 0 there is nothing to copy, and without a loaded picture only the bounds change.
  if (picture != nullptr && h > 0) {
    TBitmap slice;
    slice.SetSize(width, full);
    // Source rows are counted from the picture's bottom, which may lie above `full` in a shorter
    // picture. With 48 rows and a height of 10, rows 38..47 are copied to the top of the slice.
    const int32_t bottom = std::min(picture->Height(), full);
    slice.Canvas()->CopyRect({0, 0, width, h}, picture->Canvas(), {0, bottom - h, width, bottom});
    // The copy took a device context on the surface; until it is given back, DirectDraw can't use
    // the surface for blits.
    picture->Canvas()->ReleaseDC();
    image->Clip.SetBitmap(&slice);
  }
  image->Repaint();
}

}  // namespace

void PlaceBalanceGauge(int32_t x, int32_t y, int32_t value, const char* control) {
  // The sign picks only the colour, and the height comes from the value's size.
  FillGauge(x, y, value, control, value >= 0 ? BallGreenSurface : BallRedSurface, BalanceWidth, Gauge48Height);
}

void DrawMarketGauge(int32_t x, int32_t y, int32_t value, const char* control) {
  FillGauge(x, y, value, control, value >= 0 ? SellGreenSurface : SellRedSurface, MarketGaugeWidth,
            MarketGaugeHeight);
}

int32_t WorkerGaugeValue(int32_t slot) {
  if (!IsBuildingSlot(slot) || Buildings[slot].OutputRate < 1) return 0;
  // Multiplying before dividing keeps the fraction, as 4 / 3 alone would be 1 in integers. A rate
  // of 10 gives 13, and from 29 on the gauge is at its limit of 38.
  return static_cast<int32_t>(std::min<int64_t>(int64_t{Buildings[slot].OutputRate} * 4 / 3, BallHeight));
}

int32_t SectorGaugeValue(int32_t slot) {
  if (!IsBuildingSlot(slot)) return 0;
  const TBauSpritesInfoIndex& b = Buildings[slot];
  const int32_t s = GetMapSector(b.X, b.Y);
  if (s < PlayerSectorBase) return Gauge48Height;
  // A sector number past the player's row, or a maximum too small to scale by
  // (a damaged saved game), has no reading: the gauge stays empty.
  const int32_t scale = GameState.AnnexThreshold / 50;
  if (s - PlayerSectorBase >= SectorsPerPlayer || scale <= 0) return 0;
  const int32_t points = GameState.SectorInfluence[GameState.LocalPlayer & 3][s - PlayerSectorBase];
  // With a threshold of 500 the scale is 10, so 230 points read as 23. A threshold below 50 makes
  // the scale 0, which the test above keeps out of this division.
  return std::clamp(points / scale, 0, Gauge48Height);
}

int32_t ShownAlcoholTaxRate() {
  const int32_t base = AlcoholTaxBaseRate(Local());
  // A base of 0 returns without drawing, so the presentation stream stays where it was. Otherwise
  // the gauge may change between two refreshes of the same state.
  return base == 0 ? 0 : base + PresentationRandomInt(3);
}

int32_t PageGood(int32_t type) {
  for (const TProducingPage& p : ProducingPages)
    if (p.Type == type && p.Kind != Reservoir) return p.Good;
  return -1;
}

// The page follows `type`, while its values come from the selected building; callers must keep the
// two in step. Without a selected building the work ends after the header.
void UpdateBuildingInfoPanel(int32_t type) {
  const TBauSpritesInfoIndex* b = Selected();
  ShowHeader(b);
  if (b == nullptr || !IsBuildingType(type)) return;
  for (const TProducingPage& p : ProducingPages)
    if (p.Type == type && p.Good >= 0 && p.Good < GoodsCount) {
      ShowProducingPage(p, *b);
      if (type == btBauernhof && MainForm != nullptr) MainForm->Invalidate();
      return;
    }
  ShowSpecialPage(type, *b);
}

void LayoutInfoPages() {
  for (const TProducingPage& p : ProducingPages) {
    // The Reservoir page keeps the places its form gives it.
    if (p.Type == 37) continue;
    const std::string n = std::to_string(p.Type);
    const auto move = [](const std::string& name, int32_t x, int32_t y) {
      if (TControl* c = MainForm ? MainForm->FindControl(name) : nullptr) c->SetBounds(x, y, c->Width(), c->Height());
    };
    move("MarktPreisLabel" + n, 27, 53);
    // Store pages show neither production nor intensity, so those two controls are left alone.
    if (p.Kind != Store) {
      move("ProduktionLabel" + n, 145, 53);
      move("PowerImage" + n, 46, 192);
    }
    move("AbrissImage" + n, 0, 190);
    move("Gutimage" + n, 72, 25);
  }
  // The number is the cell in the button's picture, not the place in this list. Cell 13 has no
  // button, so the numbers can't be replaced by a running count.
  static constexpr std::pair<const char*, int32_t> Training[] = {
      {"MovBauer", 0},        {"MovJaeger", 1},      {"MovKundschaft", 2},  {"MovSicherheitsposten", 3},
      {"MovGouverneur", 4},   {"MovHolzfaeller", 5}, {"MovErzwerker", 6},   {"MovZinnwerker", 7},
      {"MovSteinbrecher", 8}, {"MovPriester", 9},    {"MovGoldsucher", 10}, {"MovEroberer", 11},
      {"MovHaendler", 12},    {"MovSchmuggler", 14}, {"MovFischer", 15},    {"MovWachman", 16},
      {"MovKohlewerker", 17}, {"MovLehmgraber", 18}, {"MovWeinbauer", 19},  {"MovSeidenbauer", 20},
      {"MovSaboteur", 21},    {"MovSpion", 22},
  };
  for (const auto& [button, person] : Training) SetCell(button, person);
}

// Only the sizes change here and LayoutInfoPages changes only places, so the two can run in either
// order.
void FixPage7ImageSizes() {
  if (MainForm == nullptr) return;
  if (TControl* a = MainForm->FindControl("AbrissImage7")) a->SetBounds(a->Left(), a->Top(), 46, 55);
  if (TControl* p = MainForm->FindControl("PowerImage7")) p->SetBounds(p->Left(), p->Top(), 110, 53);
}

// The display and the window are tested when an outcall runs, not when it is bound, so binding may
// come before either exists.
void BindInfoPages() {
  PageOutcalls.UpdateBuildingInfoPanel = UpdateBuildingInfoPanel;
  PageOutcalls.ResetDemolishImages = ResetDemolishImages;
  GameStartOutcalls.FixPage7ImageSizes = FixPage7ImageSizes;
  // Without a display (headless runs) a game has no pictures.
  GameStartOutcalls.LoadViewSurfaces = [] {
    if (ResourceDisplay() == nullptr) return;
    LoadViewSurfaces();
    LoadInfoPageGauges();
  };
  GameStartOutcalls.LoadBuildingIconSurfaces = [] {
    if (ResourceDisplay() != nullptr && MainForm != nullptr) LoadBuildingIconSurfaces(*MainForm);
  };
}

/*
 * Turns side panel, top bar and end screen clicks into setting changes, fees and page switches.
 * Click handlers compare the coordinates with fixed pixel ranges and then write to GameState or
 * the local player's record. Whatever other machines must agree on, such as money, church settings
 * and released figures, goes through NetOutcalls or PlayerEconomyOutcalls, while page and picture
 * changes stay local.
 */
#include "world/SidePanel.h"

#include "world/NetOutcalls.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Random.h"
#include "world/SoundOutcalls.h"
#include "world/WorldData.h"

namespace {

struct TRange {
  int32_t Low, High;
  bool Holds(int32_t v) const { return v >= Low && v <= High; }
};

// Index of the range that holds v, -1 for none.
template <size_t N>
int32_t RangeIndex(const TRange (&ranges)[N], int32_t v) {
  // Both ends of a range count as inside, and the first match wins, so the ranges of one table
  // should not overlap.
  for (size_t i = 0; i < N; ++i)
    if (ranges[i].Holds(v)) return static_cast<int32_t>(i);
  return -1;
}

// 0 for a cell or setting 0, 10, 20 or 30 Taler for 1..3, 0 for anything else.
int32_t LevelCharge(int32_t level) { return level >= 1 && level <= 3 ? 10 * level : 0; }

void ChargeLocal(int32_t amount) {
  // A zero charge sends nothing over the network.
  if (amount != 0 && IsPlayerIndex(GameState.LocalPlayer)) NetOutcalls.NetChargeMoney(GameState.LocalPlayer, amount);
}

}  // namespace

void ClickChurchSettings(int32_t x, int32_t y) {
  // The boxes are 16 pixels wide with gaps between them. A click at x 110, y 125 gives column 1
  // and row 1, so setting 1 becomes level 1; x 95 falls in a gap and changes no setting, though
  // the sound still plays.
  static constexpr TRange Columns[] = {{73, 88}, {103, 118}, {133, 148}, {163, 178}};
  static constexpr TRange Rows[] = {{99, 114}, {119, 134}, {138, 153}, {158, 173}};
  const int32_t row = RangeIndex(Rows, y);
  if (row < 0 || !IsPlayerIndex(GameState.LocalPlayer)) return;
  const int32_t column = RangeIndex(Columns, x);
  if (column >= 0) {
    // Every machine's churches act by their owner's settings, and from the same
    // step on: a client's setting takes effect when the host sends it back, at the
    // step boundary where every other machine takes it too.
    int32_t& setting = Players[GameState.LocalPlayer].ChurchSettings[row];
    const int32_t kept = setting;
    // SendPlayerStanding is given just the player number, so the new level has to be in the record
    // before the call and can be put back only after it.
    setting = column;
    PlayerEconomyOutcalls.SendPlayerStanding(GameState.LocalPlayer);
    if (!NetOutcalls.HasWorldAuthority()) setting = kept;
  }
  SoundOutcalls.PlaySoundEffect(68);
}

void ChargeLevelFee() { ChargeLocal(LevelCharge(GameState.LevelFee)); }

void ChargeServiceFees() {
  // The levels are read from the pictures' current cells, so these pictures hold the setting as
  // well as showing it.
  ChargeLocal(LevelCharge(GetImageCell("krankenkurse")));
  ChargeLocal(LevelCharge(GetImageCell("Krankenforschung")));
}

void ClickStatisticsTabs(int32_t x, int32_t y) {
  static constexpr TRange Columns[] = {{14, 70}, {80, 139}};
  static constexpr TRange Rows[] = {{283, 297}, {300, 319}};
  // Indexed by row, then column: x 100, y 290 is row 0, column 1 and opens view 3. View 2 has its
  // own area to the right of this grid.
  static constexpr int32_t Views[2][2] = {{0, 3}, {1, 4}};
  int32_t view = -1;
  const int32_t row = RangeIndex(Rows, y);
  const int32_t column = RangeIndex(Columns, x);
  if (row >= 0 && column >= 0)
    view = Views[row][column];
  else if (TRange{146, 186}.Holds(x) && TRange{279, 317}.Holds(y))
    view = 2;
  if (view >= 0) GameState.StatisticsView = view;
  // The page is shown again even when the click hit no tab and the view stayed the same.
  PageOutcalls.ShowInfoPage();
}

bool CanAffordBuilding(int32_t type) {
  if (!IsBuildingType(type) || !IsPlayerIndex(GameState.LocalPlayer)) return false;
  return Players[GameState.LocalPlayer].Money >= GameState.BuildingCosts[type][0];
}

void ShowBuildingGroupHint(int32_t x) {
  // Stays the answer for x up to 40 and from 201 on.
  const char* hint = "Industrie";
  if (x >= 41 && x <= 80)
    hint = "Religion";
  else if (x >= 81 && x <= 120)
    hint = "Milit\u00e4r";
  else if (x >= 121 && x <= 160)
    hint = "Staat";
  else if (x >= 161 && x <= 200)
    hint = "Handel";
  SetHoverText(hint);
}

void DismissSelectedFigures() {
  for (int32_t f = 0; f < FigureSlots; ++f) {
    // Only the player's own selection (1); a drag also marks other players'
    // figures (2), and those are not the player's to dismiss.
    if (Figures[f].Selected != 1 || Figures[f].Owner == NoOwner || Figures[f].Owner != GameState.LocalPlayer) continue;
    NetOutcalls.NetReleaseFigure(f);
    // Played once per dismissed figure, not once per click.
    SoundOutcalls.PlaySoundEffect(48 + PresentationRandomInt(3));
  }
  SetNotebookPage("AABauObjPanel", RememberedPanelPage);
}

void DrawContractGauges(int32_t before, int32_t after) {
  PageOutcalls.PlaceInfoGauge(16, 108, before, "hvvorher");
  PageOutcalls.PlaceInfoGauge(16, 108, after, "hvnachher");
}

void ToggleTopBarPage() { SetNotebookPage("AATopNotebook", GetNotebookPage("AATopNotebook") == 1 ? 0 : 1); }

namespace {
void ShowTopBarPage(int32_t page) {
  SetNotebookPage("AATopNotebook", page);
  // Both buttons go back to cell 0 whichever page was chosen.
  SetImageCell("topstdbutton", 0);
  SetImageCell("topgeldbutton", 0);
}
}  // namespace

void ShowTopBarMoneyPage() { ShowTopBarPage(1); }
void ShowTopBarStandardPage() { ShowTopBarPage(0); }

void ClickMessageScreen(int32_t x, int32_t y) {
  auto& g = GameState;
  if (GameResult <= 0) return;
  // In phase 0 a click anywhere leaves. Phase 1 requires a button: result 1 has a single one,
  // other positive results have two, of which the left also sets PlayAgain.
  if (g.EndScreenPhase == 0) {
    g.EndScreenLeave = 1;
    return;
  }
  if (g.EndScreenPhase != 1) return;
  if (GameResult == 1) {
    if (TRange{468, 650}.Holds(x) && TRange{492, 549}.Holds(y)) g.EndScreenLeave = 1;
    return;
  }
  if (TRange{578, 752}.Holds(x) && TRange{494, 547}.Holds(y)) {
    g.EndScreenLeave = 1;
  } else if (TRange{358, 531}.Holds(x) && TRange{494, 547}.Holds(y)) {
    g.EndScreenLeave = 1;
    PlayAgain = 1;
  }
}

void EmptyDayJob() {}

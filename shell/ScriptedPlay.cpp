#include "shell/ScriptedPlay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "components/Controls.h"
#include "graphics/FigurePlace.h"
#include "multiplayer/NetFigureOrders.h"
#include "multiplayer/SharedStateHash.h"
#include "shell/MainForm.h"
#include "shell/ScriptedRun.h"
#include "simulation/Production.h"
#include "world/FoundedBuildings.h"
#include "world/HarbourTrade.h"
#include "world/MapLayers.h"
#include "world/Placement.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

// The map view's corner on the window and the part of it a click may aim at
// (clear of the side panel, the top bar and the bottom bar).
constexpr int32_t ViewLeftEdge = 200, ViewTopEdge = 48;
constexpr int32_t AimRight = 780, AimBottom = 540;
constexpr int32_t SiteSearch = 45;
constexpr int32_t FullHitPoints = 999;  // a new figure's

int32_t Local() { return GameState.LocalPlayer; }

void Say(const std::string& text) { std::fprintf(stderr, "play: %s\n", text.c_str()); }

std::string Tile(int32_t x, int32_t y) { return std::to_string(x) + " " + std::to_string(y); }

void Mouse(int32_t x, int32_t y, const char* button) {
  RunInputAction(TScriptAction{0, "mouse", {std::to_string(x), std::to_string(y), button, "click"}, ""});
}

// Scrolls the view so that tile (x, y) lies about `across` columns and `down` rows
// inside its corner, on whole tiles.
void ScrollTo(int32_t x, int32_t y, int32_t across, int32_t down) {
  SetViewScroll((x - across) * TileWidth, (y - down) * TileHeight);
  UpdateViewOrigin();
}

bool Aimable(int32_t x, int32_t y) {
  return x >= ViewLeftEdge && x < AimRight && y >= ViewTopEdge + 10 && y < AimBottom;
}

int64_t Distance2(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  const int64_t dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

enum class TStage { Any, Finished, Unfinished };

// The first building of the type that the player owns, in the stage asked for; 0 for none.
int32_t BuildingOf(int32_t owner, int32_t type, TStage stage) {
  for (int32_t s = 1; s < BuildingSlots; ++s) {
    const auto& b = Buildings[s];
    const bool finished = b.ConstructionStage == 0;
    if (b.Owner == owner && b.Type == type &&
        (stage == TStage::Any || finished == (stage == TStage::Finished)))
      return s;
  }
  return 0;
}

int32_t OwnBuilding(int32_t type, bool finished) {
  return BuildingOf(Local(), type, finished ? TStage::Finished : TStage::Any);
}

bool IsTree(int32_t x, int32_t y) {
  const int32_t v = GetMapObject(x, y);
  return InsideMap(x, y) && v >= 32768 + 16 && v <= 32768 + 39;
}

bool IsDeposit(int32_t x, int32_t y, int32_t kind) {
  return InsideMap(x, y) && TripleByteLayer.Bytes[CellIndex(x, y) * 3] == kind;
}

// Where to look for a site: the Haupthaus; for a Holzfällerhütte the tree nearest
// to it, for a mine the nearest field of its deposit.
void SearchCentre(int32_t type, int32_t& cx, int32_t& cy) {
  const int32_t home = OwnBuilding(btHaupthaus, false);
  cx = home ? Buildings[home].X : MapSize / 2;
  cy = home ? Buildings[home].Y : MapSize / 2;
  const int32_t deposit = DepositWorked(type);
  if (type != btHolzfaellerhuette && deposit == 0) return;
  int64_t best = std::numeric_limits<int64_t>::max();
  int32_t tx = cx, ty = cy;
  for (int32_t x = cx - SiteSearch; x <= cx + SiteSearch; ++x)
    for (int32_t y = cy - SiteSearch; y <= cy + SiteSearch; ++y) {
      const bool aim = deposit != 0 ? IsDeposit(x, y, deposit) : IsTree(x, y);
      if (aim && Distance2(x, y, cx, cy) < best) best = Distance2(x, y, cx, cy), tx = x, ty = y;
    }
  cx = tx, cy = ty;
}

// A site the type may stand on with nobody on it but the builder (0: nobody).
bool SiteIsClear(int32_t x, int32_t y, int32_t type, int32_t builder = 0) {
  if (TestBuildingSite(x, y, Local(), Players[Local()].Money, builder, type) != TSiteFault::None) return false;
  // A careful player leaves room: no person on the site.
  for (int32_t c = 0; c < FootprintColumns; ++c)
    for (int32_t r = 0; r < FootprintRows; ++r) {
      const int32_t figure = FootprintCovers(type, c, r) ? GetMapFigure(x + c, y + r - FootprintRise) : 0;
      if (figure != 0 && figure != builder) return false;
    }
  return true;
}

// The site nearest the type's search centre, at least three tiles from it, that
// passes `fits`; false when there is none within reach.
template <typename Fits>
bool NearestSite(int32_t type, Fits fits, int32_t& sx, int32_t& sy) {
  int32_t cx = 0, cy = 0;
  SearchCentre(type, cx, cy);
  int64_t best = std::numeric_limits<int64_t>::max();
  sx = sy = -1;
  for (int32_t x = cx - SiteSearch; x <= cx + SiteSearch; ++x)
    for (int32_t y = cy - SiteSearch; y <= cy + SiteSearch; ++y)
      if (InsideMap(x, y) && Distance2(x, y, cx, cy) >= 9 && Distance2(x, y, cx, cy) < best && fits(x, y))
        best = Distance2(x, y, cx, cy), sx = x, sy = y;
  return sx >= 0;
}

bool Build(int32_t type) {
  if (!IsBuildingType(type) || !IsPlayerIndex(Local())) return false;
  int32_t sx = -1, sy = -1;
  if (!NearestSite(type, [type](int32_t x, int32_t y) { return SiteIsClear(x, y, type); }, sx, sy)) {
    Say("build " + std::to_string(type) + ": no site");
    return false;
  }
  // The map's placing click: the anchor lies nine columns left of the tile clicked.
  ScrollTo(sx, sy, 4, 12);
  const int32_t px = (sx + 9 - ViewState.OriginX) * TileWidth + ViewState.FineX + TileWidth / 2;
  const int32_t py = (sy - ViewState.OriginY) * TileHeight + ViewState.FineY + TileHeight / 2;
  if (!Aimable(px, py)) {
    Say("build " + std::to_string(type) + ": site " + Tile(sx, sy) + " off the view");
    return false;
  }
  GameState.PlacementType = type;  // as the build menu's slot arms it
  Mouse(px, py, "left");
  Say("build " + std::to_string(type) + " at " + Tile(sx, sy) + (GameState.PlacementType == 255 ? "" : " refused"));
  return true;
}

// `whose`: empty for the own finished building, "unfinished" for the own one still
// being built, or the number of another player (a building of any stage).
bool Select(int32_t type, const std::string& whose) {
  const bool unfinished = whose == "unfinished";
  const int32_t owner = whose.empty() || unfinished ? Local() : std::atoi(whose.c_str());
  const TStage stage = whose.empty() ? TStage::Finished : unfinished ? TStage::Unfinished : TStage::Any;
  const int32_t slot = BuildingOf(owner, type, stage);
  if (slot == 0) {
    Say("select " + std::to_string(type) + " " + whose + ": none");
    return false;
  }
  // A right click first drops what was chosen; a chosen person keeps the map's
  // left click from showing a building.
  Mouse(500, 300, "right");
  // The map's choosing click looks for a building two rows above the tile clicked,
  // counted from seven columns left, and takes an own person on it first.
  for (int32_t x = 0; x < MapSize; ++x)
    for (int32_t y = 0; y < MapSize; ++y) {
      if (GetMapBuilding(x, y) != slot || GetMapTerrain(x, y) >= 41) continue;
      bool person = false;
      for (int32_t dx = 0; dx <= 1; ++dx)
        for (int32_t dy = 1; dy <= 2; ++dy) person = person || GetMapFigure(x + dx, y + dy) != 0;
      if (person) continue;
      ScrollTo(x, y, 8, 10);
      const int32_t px = (x - ViewState.OriginX + 7) * TileWidth + TileWidth / 2;
      const int32_t py = (y - ViewState.OriginY + 2) * TileHeight + TileHeight / 2;
      if (!Aimable(px, py)) continue;
      Mouse(px, py, "left");
      Say("select " + std::to_string(type) + " slot " + std::to_string(slot) +
          (GameState.SelectedBuilding == slot ? "" : " missed"));
      return true;
    }
  Say("select " + std::to_string(type) + ": no free tile to click");
  return false;
}

// The own person of the type that is alive on the map, from slot `after` on; 0 for none.
int32_t OwnPerson(int32_t type, int32_t after = 1) {
  for (int32_t f = after; f < FigureSlots; ++f) {
    const TFigureRecord& r = Figures[f];
    if (r.Owner == Local() && r.Type == type && r.HitPoints > 0 && InsideMap(r.X, r.Y)) return f;
  }
  return 0;
}

// The figure clicked on the map, as a player picks one: on its body as drawn, where
// no other figure stands in front of it; false when it cannot be aimed at.
bool ClickFigure(int32_t f) {
  const TFigureRecord& r = Figures[f];
  Mouse(500, 300, "right");
  ScrollTo(r.X, r.Y, 8, 10);
  TFigureOnScreen frame;
  if (!FigureFrameOnScreen(f, frame)) return false;
  for (const int32_t down : {3, 2, 1}) {  // the legs first, then the body and the head
    const int32_t px = frame.Left + frame.Width / 2, py = frame.Top + frame.Height * down / 4;
    const std::vector<int32_t> drawn = FiguresDrawnAt(px, py);
    if (!Aimable(px, py) || drawn.empty() || drawn.front() != f) continue;
    Mouse(px, py, "left");
    Say("figure " + std::to_string(r.Type) + " " + std::to_string(f) + (r.Selected == 1 ? "" : " missed"));
    return true;
  }
  return false;
}

bool PickFigure(int32_t type) {
  for (int32_t f = OwnPerson(type); f != 0; f = OwnPerson(type, f + 1))
    if (ClickFigure(f)) return true;
  Say("figure " + std::to_string(type) + ": none");
  return false;
}

// A click on the named control at (x, y) inside it; at its centre when x < 0.
bool Press(const std::string& name, const char* button, int32_t x = -1, int32_t y = -1) {
  const TControl* c = MainForm ? MainForm->FindControl(name) : nullptr;
  if (c == nullptr || !c->Showing()) {
    Say("press " + name + ": not shown");
    return false;
  }
  const platform::POINT p = c->ClientToScreen(x < 0 ? platform::POINT{c->Width() / 2, c->Height() / 2}
                                                    : platform::POINT{x, y});
  Mouse(p.x, p.y, button);
  Say("press " + name + (x < 0 ? "" : " at " + Tile(x, y)));
  return true;
}

bool Commandable(const TFigureRecord& f) {
  return f.Owner == Local() && f.Type <= LastPersonType && f.Type != ftReiter && f.HitPoints > 0;
}

// Every own person sent against the nearest house (or person) of the player, by
// the order the map's release gives.
bool Attack(int32_t player, bool people) {
  if (!IsPlayerIndex(player) || player == Local()) {
    Say(std::string(people ? "hunt " : "attack ") + std::to_string(player) + ": 0 sent, not another player");
    return false;
  }
  int32_t sent = 0;
  for (int32_t f = 1; f < FigureSlots; ++f) {
    if (!Commandable(Figures[f])) continue;
    const int32_t fx = Figures[f].X, fy = Figures[f].Y;
    int64_t best = std::numeric_limits<int64_t>::max();
    int32_t tx = -1, ty = -1;
    if (people) {
      for (int32_t g = 1; g < FigureSlots; ++g)
        if (Figures[g].Owner == player && Figures[g].HitPoints > 0 &&
            Distance2(Figures[g].X, Figures[g].Y, fx, fy) < best)
          best = Distance2(Figures[g].X, Figures[g].Y, fx, fy), tx = Figures[g].X, ty = Figures[g].Y;
    } else {
      for (int32_t x = 0; x < MapSize; ++x)
        for (int32_t y = 0; y < MapSize; ++y) {
          const int32_t b = GetMapBuilding(x, y);
          if (!IsBuildingSlot(b) || Buildings[b].Owner != player || GetMapTerrain(x, y) >= 40) continue;
          if (Distance2(x, y, fx, fy) < best) best = Distance2(x, y, fx, fy), tx = x, ty = y;
        }
    }
    if (tx < 0) break;
    if (people)
      NetSetFigureTargetFigure(f, tx, ty);
    else
      NetSetFigureTargetBuilding(f, tx, ty);
    ++sent;
  }
  Say(std::string(people ? "hunt " : "attack ") + std::to_string(player) + ": " + std::to_string(sent) + " sent");
  return true;
}

// The own person of the type founds its building, as the unit page's button does
// (pressed once to arm it, once to place), on the site two columns left of the
// person, at the nearest place where the building fits. A person elsewhere is sent
// there first; the action is given again once it has arrived.
bool Found(int32_t figureType) {
  const int32_t type = FoundedBuildingType(figureType);
  const int32_t f = IsBuildingType(type) ? OwnPerson(figureType) : 0;
  const std::string what = "found " + std::to_string(figureType);
  if (f == 0) {
    Say(what + ": nobody");
    return false;
  }
  // The anchor (x, y) of a site its founder stands on, at (x + 2, y).
  const auto fits = [type, f](int32_t x, int32_t y) {
    const int32_t figure = GetMapFigure(x + 2, y);
    return GetMapObject(x + 2, y) == 0 && (figure == 0 || figure == f) && SiteIsClear(x, y, type, f);
  };
  int32_t sx = -1, sy = -1;
  if (!NearestSite(type, fits, sx, sy)) {
    Say(what + ": no site");
    return false;
  }
  // Where it stands serves when it fits and is about the place it was sent to (a
  // mine finds its ore only near it).
  const int32_t x = Figures[f].X, y = Figures[f].Y;
  if (fits(x - 2, y) && Distance2(x, y, sx + 2, sy) <= 8) {
    if (!ClickFigure(f)) return false;
    Press("mvbaubutton", "left");
    Press("mvbaubutton", "left");
    Say(what + (GetMapBuilding(x, y) != 0 ? " at " + Tile(x - 2, y) : " refused"));
    return true;
  }
  NetSetFigureDestination(f, sx + 2, sy);
  Say(what + ": sent to " + Tile(sx + 2, sy));
  return true;
}

int32_t Number(const std::vector<std::string>& args, size_t i) {
  return i < args.size() ? std::atoi(args[i].c_str()) : -1;
}

// "next": the first player after the own one (in turn, from the last back to the
// first) who has a building, so that one script aims every seat of a network
// game at its neighbour whichever seat the host gave it.
int32_t PlayerOf(const std::vector<std::string>& args, size_t i) {
  if (i >= args.size() || args[i] != "next") return Number(args, i);
  for (int32_t k = 1; k < MaxPlayers; ++k) {
    const int32_t p = (Local() + k) % MaxPlayers;
    for (int32_t b = 1; b < BuildingSlots; ++b)
      if (Buildings[b].Owner == p) return p;
  }
  return -1;
}

}  // namespace

bool RunPlayAction(const std::vector<std::string>& args) {
  const std::string act = args.empty() ? "" : args[0];
  if (act == "build") return Build(Number(args, 1)), true;
  if (act == "select") return Select(Number(args, 1), args.size() > 2 ? args[2] : ""), true;
  if (act == "figure") return PickFigure(Number(args, 1)), true;
  if (act == "found") return Found(Number(args, 1)), true;
  if (act == "press" && args.size() >= 2)
    return Press(args[1], args.size() > 2 && args[2] == "right" ? "right" : "left"), true;
  if (act == "click" && args.size() >= 4) return Press(args[1], "left", Number(args, 2), Number(args, 3)), true;
  if (act == "attack") return Attack(PlayerOf(args, 1), false), true;
  if (act == "hunt") return Attack(PlayerOf(args, 1), true), true;
  if (act == "boat") return Say("boat"), TradeBoatArrived(GameState.LocalPlayer), true;
  return false;
}

void WriteFightJson(std::ostream& j) {
  int32_t people[MaxPlayers] = {}, wounded = 0;
  for (int32_t f = 1; f < FigureSlots; ++f) {
    const TFigureRecord& r = Figures[f];
    if (!IsPlayerIndex(r.Owner) || r.Type > LastPersonType) continue;
    ++people[r.Owner];
    wounded += r.HitPoints < FullHitPoints ? 1 : 0;
  }
  j << "  \"people\": [" << people[0] << ", " << people[1] << ", " << people[2] << ", " << people[3] << "],\n";
  j << "  \"wounded\": " << wounded << ",\n";
}

void LogSharedStateStep(int64_t step) {
  static const char* file = std::getenv("ZAV_HASH_LOG");
  if (file == nullptr || *file == '\0') return;
  static std::ofstream out(file);
  const TSharedStateParts p = SharedStateParts();
  out << step << std::hex << ' ' << p.Buildings << ' ' << p.Figures << ' ' << p.Layers << ' ' << p.Players << ' '
      << p.Unlocks << ' ' << p.Market << ' ' << p.Boards << ' ' << p.Weather << ' ' << p.Marks << ' ' << p.World
      << std::dec << ' ' << GameState.Year << '.' << GameState.Month << '.' << GameState.Day << '.'
      << GameState.DayTicks << '\n';
  // A line a step as it happens: whoever watches the game's progress counts exact steps.
  out.flush();
}

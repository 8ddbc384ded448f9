// The shown program binds every outcall entry: an entry left at its unbound default
// is a stand-in the running game still uses, and only the few listed below may stay
// so. The entries' names come from the tables' headers, so a new entry is checked
// as soon as it is declared.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/DSSTREAM.h"
#include "graphics/MapViewOutcalls.h"
#include "multiplayer/DPlayerOutcalls.h"
#include "multiplayer/SessionOutcalls.h"
#include "shell/GameBindings.h"
#include "shell/MapLifeOutcalls.h"
#include "shell/PanelBitmaps.h"
#include "shell/ShellOutcalls.h"
#include "simulation/BoatOutcalls.h"
#include "simulation/ComputerOutcalls.h"
#include "simulation/EdgeFigureOutcalls.h"
#include "simulation/EventOutcalls.h"
#include "simulation/GameTimerOutcalls.h"
#include "simulation/SeasonOutcalls.h"
#include "world/AdvisorOutcalls.h"
#include "world/EconomyOutcalls.h"
#include "world/GameStartOutcalls.h"
#include "world/MarketOutcalls.h"
#include "world/NetOutcalls.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/SoundOutcalls.h"
#include "world/TradeOutcalls.h"
#include "world/ViewOutcalls.h"

namespace {

// Entries the shown program leaves unbound on purpose, each with its reason.
const std::set<std::string> LeftUnbound = {
    // The sound unit's test hooks: unbound, the real clock and the presentation stream.
    "TSoundShellOutcalls.TickCount",
    "TSoundShellOutcalls.Random",
};

// What one table yields. Type and Header tell EntryNames where the declaration stands, and
// Bound[i] belongs to the i-th name found there, so both sides must keep declaration order.
struct TTableState {
  std::string Type, Header;
  std::vector<bool> Bound;  // per entry, in declaration order
};

// Views both tables as rows of equal pointer slots and compares them slot by slot, since the
// entries' signatures differ and a template can't name them. An entry counts as bound when its
// bytes differ from the default's, so one set to the very function it had by default still counts
// as unbound.
template <class T>
TTableState Compare(const std::string& type, const std::string& header, const T& now, const T& unbound) {
  // The loop below steps in whole pointers, so the size must divide evenly: with 8-byte pointers a
  // table of 24 bytes gives three slots, at offsets 0, 8 and 16.
  static_assert(sizeof(T) % sizeof(void (*)()) == 0, "an outcall table holds function pointers only");
  constexpr size_t count = sizeof(T) / sizeof(void (*)());
  TTableState state{type, header, {}};
  for (size_t i = 0; i < count; ++i) {
    const size_t at = i * sizeof(void (*)());
    state.Bound.push_back(std::memcmp(reinterpret_cast<const char*>(&now) + at,
                                      reinterpret_cast<const char*>(&unbound) + at, sizeof(void (*)())) != 0);
  }
  return state;
}

// The entry names of `struct <type> { ... };` in declaration order.
std::vector<std::string> EntryNames(const std::string& header, const std::string& type) {
  // The header is read as text from the source tree while the test runs. A file that can't be
  // opened leaves the text empty, which ends in an empty list and then in the test's count check.
  std::ifstream in(std::string(ZAV_SOURCE_ROOT) + "/" + header);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  // The declaration must be spelt exactly so, with single spaces and the brace on the same line.
  const size_t begin = all.find("struct " + type + " {");
  // The closing brace has to stand at the start of a line, so an indented one inside the struct
  // doesn't end the body early. If the struct wasn't found, this search starts at npos and fails
  // as well.
  const size_t end = all.find("\n};", begin);
  if (begin == std::string::npos || end == std::string::npos) return {};
  const std::string body = all.substr(begin, end - begin);
  // Takes the name out of a function pointer's declarator: "void (*PlaySoundEffect)(int32_t id)"
  // gives "PlaySoundEffect". An entry declared through a type alias would not match, and the
  // counts would then differ.
  static const std::regex entry(R"(\(\*(\w+)\)\s*\()");
  std::vector<std::string> names;
  for (std::sregex_iterator it(body.begin(), body.end(), entry), last; it != last; ++it) names.push_back((*it)[1]);
  return names;
}

// The tables are globals shared with the other tests in the program, so each test here works on
// freshly bound tables and puts the earlier ones back afterwards.
class OutcallBinding : public ::testing::Test {
 protected:
  // The order matters: the snapshot must come before the reset that overwrites the tables, and the
  // reset before the binding, or an entry bound by an earlier test would pass for one the program
  // binds.
  void SetUp() override {
    saved_ = Snapshot();
    Reset();
    BindGameOutcalls();
    // Bound by the start-up of the shown program only (runs without a window keep the stand-in).
    GameStartOutcalls.LoadPanelBitmaps = LoadPanelBitmaps;
  }
  // Runs after a failed assertion in the test body too, so the bindings don't leak into later
  // tests.
  void TearDown() override { Restore(saved_); }

  // Pairs each live table with a fresh default. The type's name is a plain string that EntryNames
  // searches for, so it must match the header's spelling. A new table needs a row here and a place
  // in TSaved, Snapshot, Restore and Reset.
  std::vector<TTableState> States() const {
    return {
        Compare("TGameStartOutcalls", "world/GameStartOutcalls.h", GameStartOutcalls, UnboundGameStartOutcalls()),
        Compare("TPageOutcalls", "world/PageOutcalls.h", PageOutcalls, UnboundPageOutcalls()),
        Compare("TSoundOutcalls", "world/SoundOutcalls.h", SoundOutcalls, UnboundSoundOutcalls()),
        Compare("TMarketOutcalls", "world/MarketOutcalls.h", MarketOutcalls, UnboundMarketOutcalls()),
        Compare("TPanelLinks", "world/PanelLinks.h", PanelLinks, UnboundPanelLinks()),
        Compare("TViewOutcalls", "world/ViewOutcalls.h", ViewOutcalls, UnboundViewOutcalls()),
        Compare("TNetOutcalls", "world/NetOutcalls.h", NetOutcalls, UnboundNetOutcalls()),
        Compare("TAdvisorOutcalls", "world/AdvisorOutcalls.h", AdvisorOutcalls, UnboundAdvisorOutcalls()),
        Compare("TPlayerEconomyOutcalls", "world/PlayerEconomyOutcalls.h", PlayerEconomyOutcalls,
                UnboundPlayerEconomyOutcalls()),
        Compare("TEconomyOutcalls", "world/EconomyOutcalls.h", EconomyOutcalls, UnboundEconomyOutcalls()),
        Compare("TTradeOutcalls", "world/TradeOutcalls.h", TradeOutcalls, UnboundTradeOutcalls()),
        Compare("TShellOutcalls", "shell/ShellOutcalls.h", ShellOutcalls, UnboundShellOutcalls()),
        Compare("TMapLifeOutcalls", "shell/MapLifeOutcalls.h", MapLifeOutcalls, UnboundMapLifeOutcalls()),
        Compare("TDPlayerOutcalls", "multiplayer/DPlayerOutcalls.h", DPlayerOutcalls, UnboundDPlayerOutcalls()),
        Compare("TSessionOutcalls", "multiplayer/SessionOutcalls.h", SessionOutcalls, UnboundSessionOutcalls()),
        Compare("TSeasonOutcalls", "simulation/SeasonOutcalls.h", SeasonOutcalls, UnboundSeasonOutcalls()),
        Compare("TEventOutcalls", "simulation/EventOutcalls.h", EventOutcalls, UnboundEventOutcalls()),
        Compare("TComputerOutcalls", "simulation/ComputerOutcalls.h", ComputerOutcalls, UnboundComputerOutcalls()),
        Compare("TEdgeFigureOutcalls", "simulation/EdgeFigureOutcalls.h", EdgeFigureOutcalls,
                UnboundEdgeFigureOutcalls()),
        Compare("TBoatOutcalls", "simulation/BoatOutcalls.h", BoatOutcalls, UnboundBoatOutcalls()),
        Compare("TGameTimerOutcalls", "simulation/GameTimerOutcalls.h", GameTimerOutcalls, UnboundGameTimerOutcalls()),
        Compare("TMapViewOutcalls", "graphics/MapViewOutcalls.h", MapViewOutcalls, UnboundMapViewOutcalls()),
        Compare("TSoundShellOutcalls", "graphics/DSSTREAM.h", SoundShellOutcalls, TSoundShellOutcalls{}),
    };
  }

 private:
  // Holds whole tables by value. Snapshot and Reset fill it by position, so the member order here
  // is the order of both their lists; an initializer missing at the end would still compile and
  // leave that table value-initialized.
  struct TSaved {
    TGameStartOutcalls GameStart;
    TPageOutcalls Page;
    TSoundOutcalls Sound;
    TMarketOutcalls Market;
    TPanelLinks Panel;
    TViewOutcalls View;
    TNetOutcalls Net;
    TAdvisorOutcalls Advisor;
    TPlayerEconomyOutcalls PlayerEconomy;
    TEconomyOutcalls Economy;
    TTradeOutcalls Trade;
    TShellOutcalls Shell;
    TMapLifeOutcalls MapLife;
    TDPlayerOutcalls DPlayer;
    TSessionOutcalls Session;
    TSeasonOutcalls Season;
    TEventOutcalls Event;
    TComputerOutcalls Computer;
    TEdgeFigureOutcalls EdgeFigure;
    TBoatOutcalls Boat;
    TGameTimerOutcalls GameTimer;
    TMapViewOutcalls MapView;
    TSoundShellOutcalls SoundShell;
  };
  static TSaved Snapshot() {
    return {GameStartOutcalls, PageOutcalls,    SoundOutcalls,     MarketOutcalls,        PanelLinks,
            ViewOutcalls,      NetOutcalls,     AdvisorOutcalls,   PlayerEconomyOutcalls, EconomyOutcalls,
            TradeOutcalls,     ShellOutcalls,   MapLifeOutcalls,   DPlayerOutcalls,       SessionOutcalls,
            SeasonOutcalls,    EventOutcalls,   ComputerOutcalls,  EdgeFigureOutcalls,    BoatOutcalls,
            GameTimerOutcalls, MapViewOutcalls, SoundShellOutcalls};
  }
  // Serves both ways: TearDown passes the saved tables, Reset the defaults.
  static void Restore(const TSaved& s) {
    GameStartOutcalls = s.GameStart, PageOutcalls = s.Page, SoundOutcalls = s.Sound, MarketOutcalls = s.Market;
    PanelLinks = s.Panel, ViewOutcalls = s.View, NetOutcalls = s.Net, AdvisorOutcalls = s.Advisor;
    PlayerEconomyOutcalls = s.PlayerEconomy, EconomyOutcalls = s.Economy, TradeOutcalls = s.Trade;
    ShellOutcalls = s.Shell, MapLifeOutcalls = s.MapLife, DPlayerOutcalls = s.DPlayer, SessionOutcalls = s.Session;
    SeasonOutcalls = s.Season, EventOutcalls = s.Event, ComputerOutcalls = s.Computer;
    EdgeFigureOutcalls = s.EdgeFigure, BoatOutcalls = s.Boat, GameTimerOutcalls = s.GameTimer;
    MapViewOutcalls = s.MapView, SoundShellOutcalls = s.SoundShell;
  }
  static void Reset() {
    // Same order as TSaved. The sound shell's table has its default state from its own
    // initialization, as in States.
    Restore({UnboundGameStartOutcalls(),  UnboundPageOutcalls(),    UnboundSoundOutcalls(),
             UnboundMarketOutcalls(),     UnboundPanelLinks(),      UnboundViewOutcalls(),
             UnboundNetOutcalls(),        UnboundAdvisorOutcalls(), UnboundPlayerEconomyOutcalls(),
             UnboundEconomyOutcalls(),    UnboundTradeOutcalls(),   UnboundShellOutcalls(),
             UnboundMapLifeOutcalls(),    UnboundDPlayerOutcalls(), UnboundSessionOutcalls(),
             UnboundSeasonOutcalls(),     UnboundEventOutcalls(),   UnboundComputerOutcalls(),
             UnboundEdgeFigureOutcalls(), UnboundBoatOutcalls(),    UnboundGameTimerOutcalls(),
             UnboundMapViewOutcalls(),    TSoundShellOutcalls{}});
  }
  TSaved saved_;
};

// Gathers the unbound names over all listed tables first, so that one run reports them together.
TEST_F(OutcallBinding, EveryEntryButTheListedOnesIsBoundInTheShownProgram) {
  std::vector<std::string> unbound;
  for (const TTableState& table : States()) {
    const std::vector<std::string> names = EntryNames(table.Header, table.Type);
    // Names and slots are matched by index below, so a differing count ends the test here. This
    // also catches a header or struct that wasn't found: no names against one or more slots.
    ASSERT_EQ(names.size(), table.Bound.size()) << table.Type << " in " << table.Header;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string name = table.Type + "." + names[i];
      // The list is keyed by type and entry, as in "TSoundShellOutcalls.TickCount". Being listed
      // permits an entry to be unbound but doesn't demand it.
      if (!table.Bound[i] && !LeftUnbound.contains(name)) unbound.push_back(name);
    }
  }
  std::string list;
  for (const std::string& name : unbound) list += "\n  " + name;
  EXPECT_TRUE(unbound.empty()) << "unbound in the shown program:" << list;
}

}  // namespace

/*
 * Replaces entries of the global outcall tables with functions that append the call's name and
 * arguments to one shared list. A test calls RecordOutcalls before the code it examines, then
 * compares the whole list or picks one name with Recorded. Nothing here puts the former bindings
 * back, so they stay until something else rebinds the tables.
 */
#pragma once
// Binds every outside call of movement and combat (the network's orders and
// removals, the view, sounds, the advisor and the computer opponents) to a
// recorder, so that a test can see which were issued, with what arguments.
#include <ostream>
#include <string>
#include <vector>

#include "world/AdvisorOutcalls.h"
#include "simulation/ComputerOutcalls.h"
#include "world/NetOutcalls.h"
#include "world/SoundOutcalls.h"
#include "world/ViewOutcalls.h"

struct TOutcall {
  std::string Name;
  std::vector<int32_t> Args;
  // Equal means the same name and the same arguments in the same order, so a test can compare
  // whole lists with expected ones.
  bool operator==(const TOutcall&) const = default;
};

// Lets GoogleTest print a failed comparison readably, for example RevealAround(3, 4, 1).
inline std::ostream& operator<<(std::ostream& out, const TOutcall& c) {
  out << c.Name << "(";
  for (size_t i = 0; i < c.Args.size(); ++i) out << (i ? ", " : "") << c.Args[i];
  return out << ")";
}

// Global because the recording functions capture nothing; inline so that all files including this
// header share one list.
inline std::vector<TOutcall> RecordedOutcalls;
inline bool RecordedAuthority = true;

inline void RecordOutcalls(bool authority = true) {
  RecordedOutcalls.clear();
  RecordedAuthority = authority;
  // Starts from the unbound table, so network calls not bound below keep no binding from an
  // earlier test. The other tables are changed only in the entries named here.
  NetOutcalls = UnboundNetOutcalls();
  // Reads the flag at each call, so a test can change RecordedAuthority after binding.
  NetOutcalls.HasWorldAuthority = [] { return RecordedAuthority; };
  NetOutcalls.NetSetFigureDestination = [](int32_t f, int32_t x, int32_t y) {
    RecordedOutcalls.push_back({"NetSetFigureDestination", {f, x, y}});
  };
  NetOutcalls.NetSetFigureTargetBuilding = [](int32_t f, int32_t x, int32_t y) {
    RecordedOutcalls.push_back({"NetSetFigureTargetBuilding", {f, x, y}});
  };
  NetOutcalls.NetSetFigureTargetFigure = [](int32_t f, int32_t x, int32_t y) {
    RecordedOutcalls.push_back({"NetSetFigureTargetFigure", {f, x, y}});
  };
  NetOutcalls.NetReleaseFigure = [](int32_t f) { RecordedOutcalls.push_back({"NetReleaseFigure", {f}}); };
  NetOutcalls.NetDemolishBuilding = [](int32_t b) { RecordedOutcalls.push_back({"NetDemolishBuilding", {b}}); };
  ViewOutcalls.RevealAround = [](int32_t x, int32_t y, int32_t c) {
    // This call has a result; callers get 0 whatever the arguments.
    RecordedOutcalls.push_back({"RevealAround", {x, y, c}});
    return 0;
  };
  ViewOutcalls.UpdateMiniMapArea = [](int32_t x, int32_t y, int32_t w, int32_t h) {
    RecordedOutcalls.push_back({"UpdateMiniMapArea", {x, y, w, h}});
  };
  ViewOutcalls.SetViewMarkIfEmpty = [](int32_t x, int32_t y, int32_t v) {
    RecordedOutcalls.push_back({"SetViewMarkIfEmpty", {x, y, v}});
  };
  SoundOutcalls.PlayAttackSound = [](int32_t x, int32_t y) { RecordedOutcalls.push_back({"PlayAttackSound", {x, y}}); };
  SoundOutcalls.PlayFigureDeathSound = [](int32_t x, int32_t y) {
    RecordedOutcalls.push_back({"PlayFigureDeathSound", {x, y}});
  };
  SoundOutcalls.RequestMusicTrack = [](int32_t t, int32_t r) {
    RecordedOutcalls.push_back({"RequestMusicTrack", {t, r}});
  };
  AdvisorOutcalls.SayAdvisorS = [](int32_t n, int32_t odds) { RecordedOutcalls.push_back({"SayAdvisorS", {n, odds}}); };
  ComputerOutcalls.ReassignComputerFigures = [](int32_t f) {
    RecordedOutcalls.push_back({"ReassignComputerFigures", {f}});
  };
}

// The recorded calls of one name, in order.
inline std::vector<TOutcall> Recorded(const std::string& name) {
  // Returns copies, which stay valid when the list is cleared or grows.
  std::vector<TOutcall> out;
  for (const auto& c : RecordedOutcalls)
    if (c.Name == name) out.push_back(c);
  return out;
}

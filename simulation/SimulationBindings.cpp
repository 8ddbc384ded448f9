/*
 * Connects the simulation's functions to the outcall tables through which they are called.
 * BindSimulationOutcalls is the one way in: it runs the world's bindings first, then four groups
 * in turn, then some single entries. Where a plain assignment is not enough, a lambda adds steps
 * around the function, as for starting and loading a game. Those lambdas share the edge figures'
 * state: forgetting the last game resets it, and a new map also empties the records in ViewState.
 */
#include "simulation/SimulationBindings.h"

#include <cstdio>

#include "simulation/AdvisorRemarks.h"
#include "simulation/AdvisorWarnings.h"
#include "simulation/BuildingBonus.h"
#include "simulation/ComputerOpponent.h"
#include "simulation/ComputerOutcalls.h"
#include "simulation/EdgeFigureOutcalls.h"
#include "simulation/EdgeFigures.h"
#include "simulation/EndTests.h"
#include "simulation/EventOutcalls.h"
#include "simulation/MarketRider.h"
#include "simulation/MusicMood.h"
#include "simulation/PeriodicJobs.h"
#include "simulation/PlayerDrift.h"
#include "simulation/PlayerScores.h"
#include "simulation/Population.h"
#include "simulation/Production.h"
#include "simulation/SavedGame.h"
#include "simulation/SeasonOutcalls.h"
#include "simulation/SectorInfluence.h"
#include "simulation/SimulationStep.h"
#include "simulation/Unlocks.h"
#include "simulation/Weather.h"
#include "world/AdvisorOutcalls.h"
#include "world/EconomyOutcalls.h"
#include "world/GameStartOutcalls.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerEconomyOutcalls.h"
#include "world/Sectors.h"
#include "world/SoundOutcalls.h"
#include "world/ViewState.h"
#include "world/WorldBindings.h"

namespace {

void BindPeriodicJobs() {
  auto& e = EconomyOutcalls;
  e.CountDownTrainingJobs = CountDownTrainingJobs;
  e.UpdateStorageFill = UpdateStorageFill;
  e.UpdatePlayerTotals = UpdatePlayerTotals;
  e.RepairBuildings = RepairBuildings;
  e.ChooseSmugglerTarget = ChooseSmugglerTarget;
  e.RecountLocalTotals = RecountLocalTotals;
  e.UpdateHealthAndArena = UpdateHealthAndArena;
  e.PaySubsidies = PaySubsidies;
  e.PayTribute = PayTribute;
  EventOutcalls.PursueTargets = PursueTargets;
}

void BindAdvisorAndPlayerJobs() {
  auto& a = AdvisorOutcalls;
  a.SayAdvisorP = SayAdvisorP;
  a.SayAdvisorK = SayAdvisorK;
  // The same function also goes into SeasonOutcalls in BindSeasonsAndEndTests, so a replacement
  // has to be set in both tables.
  a.SayAdvisorW = SayAdvisorW;
  a.SayAdvisorS = SayAdvisorS;
  a.SayAdvisorKA = SayAdvisorKA;
  a.RandomAdvisorRemark = RandomAdvisorRemark;
  a.IssueAdvisorWarnings = IssueAdvisorWarnings;
  PlayerEconomyOutcalls.SayAdvisor = [](TAdvisorGroup group, int32_t remark, int32_t odds) {
    SayAdvisor(group, remark, odds);
  };
  SoundOutcalls.PickMusicMood = PickMusicMood;
  auto& e = EconomyOutcalls;
  e.ComputePlayerScores = ComputePlayerScores;
  e.RandomWalkBuildingValue = RandomWalkBuildingValue;
  e.SendMarketRiders = SendMarketRiders;
  e.AdjustMood = AdjustMood;
  e.ResetPlayerWord206 = ResetPlayerWord206;
  EventOutcalls.RunSectorInfluence = RunSectorInfluence;
  EventOutcalls.AnnexSector = AnnexSector;
  EventOutcalls.RaiseRandomEventLevel = RaiseRandomEventLevel;
  PageOutcalls.ShowTrainingField = ShowTrainingField;
}

void BindSeasonsAndEndTests() {
  auto& ev = EventOutcalls;
  ev.UpdateWeather = UpdateWeather;
  ev.DrawSeasonPass = DrawSeasonPass;
  ev.SetSeasonMoveDelay = SetSeasonMoveDelay;
  ev.RunEndTests = RunEndTests;
  auto& e = EconomyOutcalls;
  e.FeedPopulation = FeedPopulation;
  e.GrowPopulation = GrowPopulation;
  e.DeclinePopulation = DeclinePopulation;
  e.DriftStanding = DriftStanding;
  e.AlcoholTaxDay = AlcoholTaxDay;
  PageOutcalls.ShowStatusTexts = ShowStatusTexts;
  // Only this entry of the season table is set here; its drawing and network entries keep what
  // they held before.
  SeasonOutcalls.SayAdvisorW = SayAdvisorW;
}

void BindOpponentsAndBoats() {
  // This table and the next are replaced whole, unlike those filled entry by entry: an entry not
  // named here falls back to its default and loses any earlier binding.
  ComputerOutcalls = TComputerOutcalls{
      .ComputerTurn = ComputerTurn,
      .ComputerProductionBonus = ComputerProductionBonus,
      .SetComputerInhabitants = SetComputerInhabitants,
      .ReassignComputerFigures = ReassignComputerFigures,
  };
  EdgeFigureOutcalls = TEdgeFigureOutcalls{.SpawnEdgeFigures = SpawnEdgeFigures, .MoveEdgeFigures = MoveEdgeFigures};
  // A new map has no boats yet; its edge entry points are chosen with the first spawn.
  GameStartOutcalls.ChooseWaterEntryPoints = [] {
    // The count and the records are cleared together, so no boat of the previous map stays behind
    // in either.
    ViewState.EdgeFigureCount = 0;
    for (auto& record : ViewState.EdgeFigures) record = TEdgeFigureRecord{};
    ResetEdgeFigures();
  };
  // A loaded game brings its boats and, in the side file, their counters; the entry
  // points are chosen again from the seed (the game's start forgot them).
  GameStartOutcalls.LoadGameFile = [](const std::string& path, std::string* error) {
    std::string notice;
    TSideFile side = TSideFile::Taken;
    // The notice and the side file's state come back apart from the error: a load can succeed and
    // still have something to report. The notice is printed whether or not the load succeeded,
    // while the status text needs both a success and a side file that belongs to another image.
    const bool loaded = LoadGameFile(path, error, &notice, &side);
    if (!notice.empty()) std::fprintf(stderr, "Zavrana: %s\n", notice.c_str());
    // The player is told on the screen before playing a save that may be damaged.
    if (loaded && side == TSideFile::OtherImage) SetStatusText(SuspectSaveText);
    return loaded;
  };
}

}  // namespace

void BindSimulationOutcalls() {
  // The world's bindings go first, so that where both set the same entry the simulation's function
  // is the one that stays.
  BindWorldOutcalls();
  BindPeriodicJobs();
  BindAdvisorAndPlayerJobs();
  BindSeasonsAndEndTests();
  BindOpponentsAndBoats();
  // Has to run before a saved game is read, not after: it sets the frame count to 0, which the
  // load then restores from the side file.
  GameStartOutcalls.ForgetLastGame = [] {
    ForgetLastGame();
    ResetEdgeFigures();
  };
  EconomyOutcalls.RunBuildingProduction = RunBuildingProduction;
  EconomyOutcalls.DeliverProduction = DeliverProduction;
  EconomyOutcalls.CheckPlayerMilestones = CheckPlayerMilestones;
  EconomyOutcalls.ApplyBuildingBonus = ApplyBuildingBonus;
  EconomyOutcalls.RemoveBuildingBonus = RemoveBuildingBonus;
  PageOutcalls.ShowTrainingButtons = ShowTrainingButtons;
  // The simulation's own passes of the economy, the events and the advisor bind
  // here as their units land.
}

#include "world/NewGame.h"

#include <cstring>

#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "world/BuildingNames.h"
#include "world/Construction.h"
#include "world/DataPaths.h"
#include "world/EconomyOutcalls.h"
#include "world/GameStartOutcalls.h"
#include "world/NewGameTables.h"
#include "world/PageOutcalls.h"
#include "world/PanelLinks.h"
#include "world/PlayerCommands.h"
#include "world/Random.h"
#include "world/RouteSearch.h"
#include "world/ScenarioMap.h"
#include "world/Sectors.h"
#include "world/ShortString.h"
#include "world/ShownProduction.h"
#include "world/Slots.h"
#include "world/ViewState.h"
#include "world/Visibility.h"
#include "world/WorldData.h"

uint32_t NewGameTickStamps[2] = {};
uint64_t NewGameSeed = 0;

namespace {

bool Fail(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return false;
}

bool CheckSetup(const TNewGameSetup& setup, std::string* error) {
  if (!IsPlayerIndex(setup.LocalPlayer))
    return Fail(error, "Ungültige Spielernummer " + std::to_string(setup.LocalPlayer));
  if (!IsPlayerIndex(setup.LastPlayerIndex))
    return Fail(error, "Ungültige Spielerzahl " + std::to_string(setup.LastPlayerIndex + 1));
  return true;
}

void FreeBuildingSlots() {
  std::memset(Buildings, 0, sizeof Buildings);
  for (auto& b : Buildings) b.Owner = NoOwner;
  ForgetBuildingNames();
}

void ClearTrainingJobs() {
  for (auto& job : GameState.TrainingJobs) {
    job.Remaining = job.X = job.Y = 0;
    job.PersonType = 0;
    job.Owner = NoOwner;
  }
}

void ForgetEarlierKeyPresses() {
  for (int vk = 0; vk < 128; ++vk) platform::GetAsyncKeyState(vk);
}

bool ReadTheWorld(const TNewGameSetup& setup, std::string* error) {
  if (setup.LoadGamePos == -1) {
    SetImageCell("gv04steuer", 1);
    return LoadScenarioMap(setup.MapName, error);
  }
  const std::string path =
      setup.SavedGamePath.empty() ? SavedGameSlotPath(setup.LoadGamePos) : setup.SavedGamePath;
  return GameStartOutcalls.LoadGameFile(path, error);
}

}  // namespace

void ResetGameStateForNewGame() {
  // Fields without a start value of their own start at zero.
  std::memset(&GameState, 0, sizeof GameState);
  auto& g = GameState;
  g.LoseReason = 1;
  g.Byte3833 = 1;
  g.WeatherEnabled = 1;
  g.TrainingTickCountdown = 14;
  SetShortString(g.StartText, "Startwert");
  g.Month = 2;
  g.Year = 1;
  g.Word3924 = 40;
  g.Word3932 = 2;
  g.ProgressLevel = 14;
  for (auto& hp : g.FigureMaxHitPoints) hp = 999;
  for (auto& r : g.MarktRouteIndex) r = RouteFinished;
  g.SectorsLeft = 13;
  g.LocalSectors = 1;
  ResetSectorsAnnexed();
  g.LocalTotals[4] = 45;
  g.LocalMarktSlot = 5000;
  g.AnnexThreshold = 2250;
  g.LastMonth = 13;
  g.PlacementType = NoOwner;
  g.Word1375192 = 255;
  g.Word1375196 = 255;
  for (auto& player : g.TradeContracts)
    for (auto& contract : player) contract[0] = 255;
  g.SelectedContractSlot = 255;
  g.BuyMode = 3;
  for (auto& level : g.GoodLevels) level = 50;
  g.Word1376844 = 100;
  g.Word1376848 = 200;
  g.Word1416972 = 1;
  g.LastDay = 1000;
  g.Word1467212 = 2000;
  g.MoveBuildingType = 255;
  g.ScrollSpeedFactor = 3;
  g.PrevMouseX = 500;
  g.PrevMouseY = 500;
  g.BrightnessStep = 2;
  g.Brightness = 89;
  g.BrightnessFalling = 1;
  g.OfferQuantity = 20;
  g.Word1507600 = 10000;
  g.Word1507604 = 255;
}

void ResetPlayerRecord(int32_t player) {
  auto& p = Players[player];
  // Name and kind come from the settings (or the network set-up) before the game starts.
  uint8_t name[sizeof p.Name];
  std::memcpy(name, p.Name, sizeof name);
  const uint16_t type = p.PlayerType;
  std::memset(&p, 0, sizeof p);
  std::memcpy(p.Name, name, sizeof name);
  p.PlayerType = type;
  p.PlayerNumber = player;
  p.InventorProgress = player == GameState.LocalPlayer ? 14 : 0;
  p.RandomStart[0] = Random(36);
  p.RandomStart[1] = Random(36);
  p.Word31 = -1;
  p.Standing = 24;
  for (auto& v : p.GoodValues) v = 4;
  for (auto& f : p.GoodFlags) f = 1;
}

void ResetFigureSlots() {
  std::memset(Figures, 0, sizeof Figures);
  for (int32_t f = 0; f < FigureSlots; ++f) {
    Figures[f].Owner = NoOwner;
    Figures[f].Flag = 1;
    Figures[f].HitPoints = 999;
    GameState.FigureMaxHitPoints[f] = 999;
  }
}

bool StartNewGame(const TNewGameSetup& setup, std::string* error) {
  if (!CheckSetup(setup, error)) return false;
  const bool newGame = setup.LoadGamePos == -1;

  ResetGameStateForNewGame();
  ForgetUncountedCharges();
  GameStartOutcalls.ForgetLastGame();
  NewGameTickStamps[0] = platform::GetTickCount();
  NewGameTickStamps[1] = platform::GetTickCount();

  BuildRevealOffsets();
  GameState.LocalPlayer = setup.LocalPlayer;

  InitTrainingCostTable();
  InitBuildingCostTable();
  GameStartOutcalls.FixPage7ImageSizes();
  GameStartOutcalls.LoadViewSurfaces();
  GameStartOutcalls.LoadPanelBitmaps();

  std::memset(GameState.AdvisorCooldowns, 0, sizeof GameState.AdvisorCooldowns);
  ForgetEarlierKeyPresses();

  ClearOfferBoard(GameState.OfferBoard);
  ClearOfferBoard(GameState.HarbourSellOffers);
  ClearOfferBoard(GameState.HarbourBuyRequests);
  ClearTrainingJobs();

  // Every machine of a network game must draw alike from here on: the seed is the
  // host's there, ZAV_SEED's or the clock's otherwise. The progress countdown is
  // drawn after the reseed for the same reason.
  if (setup.Seed) {
    NewGameSeed = *setup.Seed;
    SeedGameStreams(NewGameSeed);
  } else {
    NewGameSeed = RandomizeWorld();
  }
  GameState.ProgressCountdown = Random(5000) + 5000;

  FillLayer(FigureLayer, uint16_t{0});
  FillLayer(BuildingLayer, NoBuilding);

  ResetFigureSlots();
  FreeBuildingSlots();

  for (int32_t p = 0; p < MaxPlayers; ++p) ResetPlayerRecord(p);
  ClearAllRoutes();
  InitGoodsAndBuildingValues();
  GameState.LastPlayerIndex = setup.LastPlayerIndex;

  std::memset(GameState.BuildingUnlocked, 0, sizeof GameState.BuildingUnlocked);
  std::memset(GameState.TrainingUnlocked, 0, sizeof GameState.TrainingUnlocked);
  for (int32_t t = 0; t < BuildingTypeCount; ++t) PageOutcalls.UpdateBuildingInfoPanel(t);

  if (!ReadTheWorld(setup, error)) return false;
  // The type table is not saved: the Haupthaus rule must hold for loaded games too.
  AllowHeadquartersAnywhere();
  // No button is held in a game just started: a saved game may carry the flag
  // that keeps putting the pointer back on the map while the right button is down.
  GameState.RightButtonFlag = 0;
  // The pages counted the figures before the world was read.
  ForgetShownProduction();

  if (newGame) {
    // The marks and blinks of a game played before in this program are not this map's.
    std::memset(ViewState.TileMarkLayer, 0, sizeof ViewState.TileMarkLayer);
    std::memset(ViewState.MiniMapBlinkLayer, 0, sizeof ViewState.MiniMapBlinkLayer);
    InitVisibility();
    GameStartOutcalls.ChooseWaterEntryPoints();
    AdvanceConstruction();
  }

  GameStartOutcalls.LoadBuildingIconSurfaces();
  PageOutcalls.ShowStatusTexts();

  if (newGame) {
    const int32_t inhabitants = Players[GameState.LocalPlayer].Inhabitants;
    GameState.InhabitantsAtStart[0] = inhabitants;
    GameState.InhabitantsAtStart[1] = inhabitants;
    // The first step closes a month at once; its "Einwohner +/-" and arrow tell the
    // change since the start, not the whole people as if they had all just come.
    GameState.InhabitantsLastMonth = inhabitants;
    GameState.MouseX = 25;
    GameState.MouseY = 25;
    EconomyOutcalls.UpdatePlayerTotals();
    SetImageCell("Kaufen_alle_Image", 1);
  }
  return true;
}

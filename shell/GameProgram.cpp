#include "shell/GameProgram.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "components/Forms.h"
#include "graphics/ColourConstants.h"
#include "graphics/DSSTREAM.h"
#include "graphics/Drawing.h"
#include "graphics/FrameRandom.h"
#include "graphics/MapClick.h"
#include "graphics/MapView.h"
#include "graphics/MiniMapPicture.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "graphics/dx/DXImageList.h"
#include "graphics/dx/DXSoundComponent.h"
#include "multiplayer/NetStartup.h"
#include "platform/Keyboard.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Window.h"
#include "shell/BauSprDat.h"
#include "shell/GameBindings.h"
#include "shell/GameCursors.h"
#include "shell/GameStart.h"
#include "shell/GameTick.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"
#include "shell/MainLoop.h"
#include "shell/MapPanelInput.h"
#include "shell/MapPanelPictures.h"
#include "shell/NetworkGame.h"
#include "shell/PanelBitmaps.h"
#include "shell/ResourceLoaders.h"
#include "shell/ResourceSurfaces.h"
#include "shell/ScriptedRun.h"
#include "shell/Settings.h"
#include "shell/ShellOutcalls.h"
#include "shell/ShellState.h"
#include "shell/SoundBindings.h"
#include "shell/Support.h"
#include "shell/TrainingPanel.h"
#include "shell/WindowEvents.h"
#include "simulation/Calendar.h"
#include "simulation/PanelState.h"
#include "simulation/Production.h"
#include "world/EconomyOutcalls.h"
#include "world/FigureStepTables.h"
#include "world/GameStartOutcalls.h"
#include "world/MapBuildings.h"
#include "world/Random.h"
#include "world/SidePanel.h"
#include "world/TextTables.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

bool ShutdownDone = false;
bool FirstActivation = false;
int32_t MusicTrack = 0;

// What the start-up made and the shutdown takes down again.
struct TProgram {
  std::unique_ptr<platform::Window> Window;
  std::unique_ptr<TDXDraw> Display;
  bool DisplayReady = false;
};
TProgram Program;

// What the window's own handling keeps: the typed line, the close button and, while
// the end pictures show, the mouse (a press goes to their buttons, whatever the
// start-up flag, and nothing reaches the map or the panels under them). All else
// goes on to the main window's controls, which the screen routes.
bool HandleInput(platform::TMessage& m) {
  using namespace platform;
  switch (m.Msg) {
    case WM_CHAR:
      TypedLineCharacter(static_cast<char>(m.WParam));
      return false;
    case WM_CLOSE:
      QuitGame = 1;
      return true;  // the game closes through its own shutdown
    case WM_ACTIVATE:
      if (MainForm == nullptr) return false;
      if ((m.WParam & 0xFFFF) == WA_INACTIVE)
        FormDeactivate(*MainForm);
      else
        FormActivate();
      return false;
    case WM_LBUTTONDOWN:
      if (GameResult > 0) ClickMessageScreen(LoWordSigned(m.LParam), HiWordSigned(m.LParam));
      return GameResult > 0;
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      return GameResult > 0;
    default:
      return false;
  }
}

// Installed after the screen's hook: it sees every message first.
void HookWindow(platform::Window& window) {
  platform::TWndMethod previous = window.GetWindowProc();
  window.SetWindowProc([previous](platform::TMessage& m) {
    if (!HandleInput(m)) previous(m);
  });
}

void FatalStartupError(const char* message) {
  QuitGame = 1;
  ShutdownGame();
  std::fprintf(stderr, "Zavrana: %s\n", message);
}

void ShowLoadingScreen() { ShowFullScreenPicture("LOAD600"); }

// Shown and hidden around the loaders.
constexpr const char* PanelControls[] = {"AABauObjPanel", "AABottomPanel", "AATopNotebook",  "InfoImage",
                                         "OptionsImage",  "HandelsImage",  "StatistikImage", "MapPanel"};

void ShowPanels(bool visible) {
  for (const char* name : PanelControls) MainForm->Control(name).SetVisible(visible);
  if (!visible && MainForm->BigMapPanel) MainForm->BigMapPanel->SetVisible(false);
}

void SetCell(const char* name, int32_t cell) { MainForm->Image(name).SetCell(static_cast<uint16_t>(cell)); }

void SetUpDisplay(TDXDraw& draw) {
  // The game shows in a window unless asked for the whole screen.
  const char* full = std::getenv("ZAV_FULLSCREEN");
  TDXDrawOptions options = draw.Options();
  if (full != nullptr && full[0] == '1') options.Include(doFullScreen).Include(doFlip);
  WindowedMode = options.Has(doFullScreen) ? 0 : 1;
  draw.SetOptions(options);
  draw.Display().SetWidth(ScreenWidth);
  draw.Display().SetHeight(ScreenHeight);
  draw.Display().SetBitCount(16);
  draw.Initialize();
  Program.DisplayReady = true;
  draw.SetBounds(0, 0, ScreenWidth, ScreenHeight);
  PumpMessages(9);
  draw.Surface()->Fill(0);
  draw.Primary()->Fill(0);
  SetupSound();
  draw.Flip();
  QueryVideoMemory();
  AnalysePixelFormat(draw.Surface());
}

constexpr int32_t StartGroundSet = 2;

void RunLoaders() {
  LoadGroundTiles(StartGroundSet);
  LoadTerrainSprites();
  LoadMountainAndCoastSprites();
  LoadBuildingSprites();
  LoadFigureSprites();
  LoadEffectSprites();
  LoadPlayerMarkers();
}

// Steps 1..36 of the start-up; false when it ends early (the shutdown follows).
bool StartUp() {
  StartingUp = 1;  // 1.
  Program.Window = std::make_unique<platform::Window>("Zavrana");
  CreateMainForm();
  AttachSoundDevices(*MainForm, Program.Window.get());
  BindGameOutcalls();
  // The panel pictures belong to the shown window: runs without one (the tools)
  // keep the stand-in.
  GameStartOutcalls.LoadPanelBitmaps = LoadPanelBitmaps;
  ScriptedRunBound();
  // The window's controls are painted over every presented frame and take the mouse
  // (the map surface under them is a control too); the game's own hook sees every
  // message first.
  Screen().Attach(*Program.Window);
  MainForm->Show();
  HookWindow(*Program.Window);
  LoadGameCursors();
  Program.Window->Show();                        // 2.
  IniFolder = platform::WindowsFolder() + "\\";  // 3.
  ReadBuildingSpriteFile();                      // 4.
  CheckSourceDrive();                            // 5.
  LoadSettings();                                // 6.
  InitTypeNames();                               // 7.
  ScreensaverWasOn = ScreensaverOff() ? 1 : 0;   // 8.
  CheckMemory();                                 // 9.
  ResetResourceTables();                         // 10.
  SelectResolution(1);                           // 11.
  if (QuitGame) return false;                    // 12.
  ShowPanels(false);                             // 13.
  QuitGame = 0;
  Program.Display = std::make_unique<TDXDraw>();
  TDXDraw& draw = *Program.Display;
  draw.SetParent(Program.Window.get());
  ConnectWorkSurfaces(draw);
  SetResourceDisplay(&draw);
  ViewDXDraw = &draw;
  for (TDXImageList* list : {&DXILBauSpr, &DXILLSPRSHD, &DxLandMoveS}) list->SetDXDraw(&draw);
  SetUpDisplay(draw);  // 14.
  // The music device and the set-up form can take seconds to come on a busy
  // machine: the player sees the loading picture meanwhile, not a black window.
  if (NetworkGame == 1) ShowLoadingScreen();
  // 15. A music device that does not open keeps the game silent; it must not
  // keep the player from getting back to the launcher.
  const uint8_t relaunchBefore = NoRelaunch;
  OpenCdAudio(*MainForm->MP);
  NoRelaunch = relaunchBefore;
  NetworkDialogOutput = Program.Window.get();
  if (NetworkGame == 1 && !ShellOutcalls.RunNetworkDialog()) return false;  // 16.
  ComputeColorWords();                                                      // 17.
  LoadInterfaceBitmaps(*MainForm);
  ApplySettings();
  ShowLoadingScreen();  // 18.
  PumpMessages(9);
  SetGameCursor(crNone);                                      // 19.
  RunLoaders();                                               // 20.
  SeedShiftRandomB(static_cast<uint32_t>(Random(99999999)));  // 21.
  SeedShiftRandomA(static_cast<uint32_t>(Random(99999999)));
  LoadExtraSprites();  // 22.
  LoadFrameSprites();
  LoadOverviewBackgrounds();
  MakeMapPanelPictures(draw.DDraw());
  PanelVideoSurface = VideoFrameSurface;
  PlaceOverviewPanel();
  MiniMap.SectorMapMode = 1;  // 23.
  MiniMap.RedrawRequest = 1;
  MiniMap.TerrainMapMode = 0;
  SetCell("SEKImage", 2);
  SetCell("GeoImage", 5);
  std::string error;
  // The step clock starts afresh before the game: a loaded game's comes from its
  // side file, so that its days and steps fall where the saved game's would have.
  GameStepClock = TStepClock{};
  if (!StartNewGame(&error)) throw EStartupError(error);  // 24.
  SeedFrameRandom(GameSeed());
  TickCounters = TTickCounters{};
  LockSurfacePixels(draw.Surface());  // 25.
  UnlockSurfacePixels();
  ApplySettings();
  ShellOutcalls.PopulateMap();
  if (NetworkGame == 1 && IsHost) ShellOutcalls.SendStartFigures();  // 26.
  StartingUp = 0;                                                    // 27.
  ShowStatusText = 1;
  ShellOutcalls.SetBuildMenuGroup(2);  // 28.
  const bool newGame = LoadGamePos == -1;
  if (newGame) {  // 29.
    RunBuildingProduction();
    ShellOutcalls.ShowStartView();
  }
  for (const char* name : {"InfoImage", "StatistikImage", "OptionsImage", "HandelsImage"}) SetCell(name, 0);  // 30.
  SetCell("BauImage", 1);
  ShowPanels(true);
  SetCell("BauGrImage", 0);
  RepaintAllControls(*MainForm);  // 31.
  MusicTrack = 10 + FrameRandomInt(5);  // 32. Heard here only: the world stream keeps to the rules.
  WantedTrack = MusicTrack;
  MusicChangeRequest = 1;
  PlayMusicTrack(MusicTrack);
  if (newGame) PlaceMapBuildings();  // 33.
  InitPersonAnimations();
  if (newGame) {
    ViewState.GroundSet = MonthGroundSet(GameState.Month);
    ViewStateLoaded();
    ViewState.LoadedGroundSet = StartGroundSet;  // the main loop loads another season's sheet
    CenterViewOnHome();
  } else {
    // The month's ground at once: the season's sheet is blended in only in the
    // months of change, and a game loaded in January would stay green all winter.
    ViewState.GroundSet = MonthGroundSet(GameState.Month);
    ShowGroundTileSet(ViewState.GroundSet);
    ViewState.LoadedGroundSet = ViewState.GroundSet;
    GroundSetChanged = 1;
  }
  ShellOutcalls.UpdateMapOverlayFlag();  // 34.
  if (NetworkGame == 1) {                // 35.
    SetGameCursor(crHourGlass);
    if (!ShellOutcalls.WaitForAllPlayersReady()) return false;
  }
  SetGameCursor(crNormal);  // 36.
  MainForm->UiGameTimer->SetOnTimer([](TObject*) { UiGameTimerTimer(); });
  MainForm->UiGameTimer->SetInterval(20);
  MainForm->UiGameTimer->SetEnabled(true);
  ApplyStateToPanelImages();
  RestoreTrainingPanel();
  DrawMapViewFrame();
  GameState.DraggingFlag = 0;
  GameState.GameRunning = 1;
  return true;
}

// 37. The display's surfaces exist only when step 14 got that far.
void CloseGame() {
  if (Program.DisplayReady && Program.Display) {
    if (Program.Display->Primary()) Program.Display->Primary()->Fill(0);
    if (Program.Display->Surface()) Program.Display->Surface()->Fill(0);
  }
  ShutdownGame();
  if (MainForm) HideAllControls(*MainForm);
}

void ReleaseProgram() {
  ReleaseNetworkObjects();  // its receive thread hands messages to this thread's queue
  for (TDXImageList* list : {&DXILBauSpr, &DXILLSPRSHD, &DxLandMoveS}) list->SetDXDraw(nullptr);
  if (Program.Display) Program.Display->Finalize();
  ForgetMapPanelPictures();
  ViewDXDraw = nullptr;
  SetResourceDisplay(nullptr);
  Program.Display.reset();
  MainDXSound().SetOwnerForm(nullptr);
  SoundComponent = nullptr;
  MusicPlayer = nullptr;
  ReleaseProgramCursors();
  Screen().Detach();
  FreeMainForm();
  Program.Window.reset();
}

}  // namespace

std::string RelaunchCommand(bool noRelaunch, bool playAgain) {
  if (noRelaunch) return "";
  return playAgain ? "SERVER.EXE -ZAV" : "SERVER.EXE -MENU";
}

void ShutdownGame() {
  if (ShutdownDone) return;
  ShutdownDone = true;
  if (MainForm) {
    MainForm->UiGameTimer->SetEnabled(false);
  }
  StopMusic();
  ShutdownSound();
  MainDXSound().Finalize();
  if (ScreensaverWasOn) {
    try {
      ScreensaverOn();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Zavrana: %s\n", e.what());
    }
  }
}

int RunGameProgram() {
  if (FirstActivation) return 0;
  FirstActivation = true;
  int exitCode = 0;
  try {
    StartScriptedRun();
    if (StartUp()) {
      RunMainLoop();
    }
  } catch (const std::exception& e) {
    FatalStartupError(e.what());
    exitCode = 1;
  }
  CloseGame();
  FinishScriptedRun();
  ReleaseProgram();
  const std::string command = RelaunchCommand(NoRelaunch != 0, PlayAgain != 0);
  if (!command.empty()) platform::WinExec(command, platform::SW_SHOWMAXIMIZED);
  return exitCode;
}

/*
 * Turns picture files into DirectDraw surfaces and puts them into the slots and sprite tables the
 * drawing code reads. The start-up loaders go through Load, which frees the slot's old surface,
 * pumps messages, reads the file and enters the new surface in the list behind Made. Buildings and
 * figures differ: their loaders check file headers and work out frame sizes, then hand ReadSheet
 * to the drawing side, which fetches the pixels on first use. Errors at start travel up as
 * EResourceError, while reads during play go through ReadLate, which reports them and carries on.
 * SetResourceDisplay has to come before the loaders that make surfaces.
 */
#include "shell/ResourceLoaders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "graphics/BuildingSpriteFile.h"
#include "graphics/SpriteNames.h"
#include "graphics/SpriteTables.h"
#include "graphics/dx/DIB.h"
#include "graphics/dx/DXDraws.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "platform/Paths.h"
#include "shell/ResourceSurfaces.h"
#include "shell/Support.h"
#include "shell/ViewPictures.h"
#include "world/DataPaths.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

namespace {

// Borrowed, not owned, and null until SetResourceDisplay is called. Alive and DirectDraw both look
// through it, so it should be the same component that ConnectWorkSurfaces hooks.
TCustomDXDraw* display = nullptr;

TDirectDraw* DirectDraw() {
  // Tested on each use, because the component can exist while its DirectDraw object does not.
  if (!display || !display->DDraw()) throw EResourceError("Die Anzeige ist nicht bereit");
  return display->DDraw();
}

// Every surface made by the loaders, so that freeing never touches one the
// DirectDraw object has already freed.
std::vector<TDirectDrawSurface*>& Made() {
  static std::vector<TDirectDrawSurface*> made;
  return made;
}

// Compares addresses with the DirectDraw object's own list and does not look inside `s`, so a
// pointer to an already freed surface can be asked about. Without a display or a DirectDraw object
// the answer is false.
bool Alive(TDirectDrawSurface* s) {
  if (!s || !display || !display->DDraw()) return false;
  TDirectDraw* dd = display->DDraw();
  for (int32_t i = 0; i < dd->SurfaceCount(); ++i)
    if (dd->Surfaces(i) == s) return true;
  return false;
}

// Deletes the surface if it is in Made and still alive. A surface from elsewhere is left alone,
// but the slot is emptied in every case. Null is accepted.
void Free(TDirectDrawSurface*& slot) {
  if (slot) {
    auto& made = Made();
    const auto it = std::find(made.begin(), made.end(), slot);
    if (it != made.end()) {
      made.erase(it);
      if (Alive(slot)) delete slot;
    }
  }
  slot = nullptr;
}

// Shorthand for the table loaders; system memory is the default, and the callers that want
// otherwise pass false.
void Load(TDirectDrawSurface*& slot, const std::string& name, bool systemMemory = true) {
  ReloadPictureSurface(slot, name, systemMemory);
}

// A table entry with the picture's size.
template <typename TEntry>
void LoadSized(TEntry& slot, const std::string& name) {
  Load(slot.Surface, name);
  slot.Width = slot.Surface->Width();
  slot.Height = slot.Surface->Height();
}

// The frame height of a picture `height` pixels high holding `frames` frames
// stacked (rows of them).
int32_t FrameHeight(int32_t height, int32_t frames, const std::string& name) {
  // Testing `frames` first keeps the remainder from dividing by zero. A height of 96 with 4 frames
  // gives 24; a height of 98 leaves a remainder of 2 and throws. Some callers drop the result and
  // want just this check.
  if (frames < 1 || height % frames != 0)
    throw EResourceError(PicturePathOnDisk(name) + ": " + std::to_string(height) + " Pixel hoch, nicht in " +
                         std::to_string(frames) + " gleich hohe Bilder teilbar");
  return height / frames;
}

// The same check for frames lying side by side: 256 pixels with 8 frames gives 32.
int32_t FrameWidth(int32_t width, int32_t frames, const std::string& name) {
  if (frames < 1 || width % frames != 0)
    throw EResourceError(PicturePathOnDisk(name) + ": " + std::to_string(width) + " Pixel breit, nicht in " +
                         std::to_string(frames) + " gleich breite Bilder teilbar");
  return width / frames;
}

// A picture read while the game runs (a season's ground, a help or end picture)
// must not end the game when its file is missing or broken: it is left out, and
// the player is told once per file.
void SayLateFailureOnce(const std::string& name, const char* what) {
  // One set for every caller: once per file, by its path, so that a data set in
  // another folder is told of again.
  static std::set<std::string> said;
  // insert reports true just the first time a path goes in, so repeated failures of one file stay
  // silent.
  if (said.insert(PicturePathOnDisk(name)).second) std::fprintf(stderr, "Zavrana: %s; das Spiel läuft ohne dieses Bild weiter\n", what);
}

// Swallows EResourceError alone; other exceptions pass through. `read` should assign its result as
// its last step, so that the caller's variable keeps its earlier value after a failure.
template <typename F>
void ReadLate(const std::string& name, F&& read) {
  try {
    read();
  } catch (const EResourceError& e) {
    SayLateFailureOnce(name, e.what());
  }
}

}  // namespace

void SetResourceDisplay(TCustomDXDraw* dxDraw) { display = dxDraw; }
TCustomDXDraw* ResourceDisplay() { return display; }

std::string PicturePathOnDisk(const std::string& name) { return platform::ResolvePath(GetGraphicsPath(name)); }

std::string ExistingPicturePath(const std::string& name) {
  const std::string path = PicturePathOnDisk(name);
  if (!platform::FileExists(path)) throw EResourceError(path + ": Datei fehlt");
  return path;
}

EResourceError UnreadablePicture(const std::string& path) {
  // The reader's own words ("DIB is invalid") are the component library's; the
  // player is told in German.
  return EResourceError(path + ": kein lesbares Bild");
}

// ---- Resolution --------------------------------------------------------------------------------

void SelectResolution(int32_t index) {
  // An index such as 7 or -1 becomes 1, which is 800 x 600.
  if (index < 0 || index > 2) index = 1;
  ScreenWidth = ResolutionTable[index].Width;
  ScreenHeight = ResolutionTable[index].Height;
  // The order matters: the limits follow from the new screen size, the scroll position is clamped
  // to those limits, and the origin is updated last.
  SetViewScrollLimits(ScreenWidth, ScreenHeight);
  ClampViewScroll();
  UpdateViewOrigin();
}

// ---- Pictures ----------------------------------------------------------------------------------

namespace {

void ReadPicture(TDirectDrawSurface* surface, const std::string& name) {
  // Outside the try block, so that a missing file keeps its own message instead of being reported
  // as unreadable.
  const std::string path = ExistingPicturePath(name);
  try {
    surface->LoadFromFile(path);
  } catch (const std::exception&) {
    throw UnreadablePicture(path);
  }
  if (surface->Width() < 1 || surface->Height() < 1) throw EResourceError(path + ": leeres Bild");
}

// LoadPictureSurface without the message pump, for a picture read while a frame
// is drawn.
TDirectDrawSurface* ReadPictureSurface(const std::string& name, bool systemMemory) {
  // The new surface belongs to this function until the read has succeeded. A failure deletes it
  // here, before it is entered in Made, so the list gets no entry for a half-made surface.
  auto* s = new TDirectDrawSurface(DirectDraw());
  s->SystemMemory = systemMemory;
  try {
    ReadPicture(s, name);
  } catch (...) {
    delete s;
    throw;
  }
  // Colour 0 becomes the transparent colour of every picture made here.
  s->SetTransparentColor(0);
  Made().push_back(s);
  return s;
}

// The size of a picture from its file's headers, checked as a load checks them.
platform::SIZE ReadPictureSize(const std::string& name) {
  // Opens the file for its headers alone and makes no surface, so this works without a display.
  PumpMessages(9);
  const std::string path = ExistingPicturePath(name);
  try {
    TFileStream file(path, TFileStream::fmOpenRead);
    return ReadDIBFileSize(file);
  } catch (const std::exception&) {
    throw UnreadablePicture(path);
  }
}

}  // namespace

// Fills a surface the caller owns: it is not entered in Made, and its transparent colour is left
// as it was.
void LoadPicture(TDirectDrawSurface* surface, const std::string& name) {
  PumpMessages(9);
  ReadPicture(surface, name);
}

// The surface is entered in Made, so FreeResourceSurfaces deletes it if the caller has not freed
// it by then.
TDirectDrawSurface* LoadPictureSurface(const std::string& name, bool systemMemory) {
  PumpMessages(9);
  return ReadPictureSurface(name, systemMemory);
}

// The old surface goes before the new one is read, so the two are not held at once. If the read
// throws, the assignment does not happen and the slot stays null.
void ReloadPictureSurface(TDirectDrawSurface*& slot, const std::string& name, bool systemMemory) {
  Free(slot);
  slot = LoadPictureSurface(name, systemMemory);
}

void ShowFullScreenPicture(const std::string& name) {
  // Errors are not caught here, unlike in ShowPictureRect. Once this line succeeds, `display` is
  // known to be set, which the loop below relies on.
  TDirectDrawSurface* picture = LoadPictureSurface(name + ".bmp", true);
  const platform::RECT screen{0, 0, ScreenWidth, ScreenHeight};
  // The whole picture is stretched to the screen rectangle: a 640 x 480 picture on a 1024 x 768
  // screen grows by 1.6 both ways.
  const platform::RECT source = picture->ClientRect();
  platform::DDBLTFX fx{};
  for (TDirectDrawSurface* target : {display->Surface(), display->Primary(), FrameSurface})
    if (target) target->Blt(&screen, picture, &source, platform::DDBLT_WAIT, fx);
  PumpMessages(9);
  Free(picture);
}

void ShowPictureAt(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height) {
  ShowPictureRect(name, 0, 0, width, height, x, y);
}

void ShowPictureRect(const std::string& name, int32_t sx, int32_t sy, int32_t width, int32_t height, int32_t x,
                     int32_t y) {
  TDirectDrawSurface* picture = nullptr;
  // On failure `picture` stays null and nothing is drawn.
  ReadLate(name, [&] { picture = LoadPictureSurface(name, true); });
  if (picture == nullptr) return;
  // Cuts the wanted rectangle to the picture. With sx = 100 and width = 80 on a picture 150 wide,
  // the source runs from 100 to 150 and 50 columns are drawn. A rectangle wholly outside gives
  // right <= left or bottom <= top, and the drawing is skipped.
  const platform::RECT source{std::max(sx, 0), std::max(sy, 0), std::min(sx + width, picture->Width()),
                              std::min(sy + height, picture->Height())};
  // Draw, not a bare BltFast: the window's primary surface has a clipper, which
  // BltFast refuses.
  if (source.right > source.left && source.bottom > source.top)
    for (TDirectDrawSurface* target : {display->Surface(), FrameSurface, display->Primary()})
      if (target) target->Draw(x, y, source, picture, false);
  Free(picture);
}

// ---- Loaders -------------------------------------------------------------------------------------

// The start-up loads set 2 whatever the month: the live sheet starts as that
// one in every season, and each season's own sheet is blended into it as its
// months come (LoadGroundTileSet). So Map2.bmp is needed at the start, the other
// seasons' sheets only in their season.
int32_t ShownGroundSet = 0;
int32_t NextGroundSet = 0;

// Loads the same file twice: one copy in system memory as the live sheet, one as the season sheet.
// Both set numbers change after both loads have succeeded, and they are equal then because the two
// sheets match.
void LoadGroundTiles(int32_t set) {
  Load(GroundSheet, GroundSheetFile(set), true);
  Load(SeasonGroundSheet, GroundSheetFile(set), false);
  ShownGroundSet = NextGroundSet = set;
}

void LoadGroundTileSet(int32_t set) {
  // Without the new season's sheet the ground keeps the season it shows.
  ReadLate(GroundSheetFile(set), [&] {
    Load(SeasonGroundSheet, GroundSheetFile(set), false);
    NextGroundSet = set;
  });
  GameState.SeasonSheetCopied = 0;
}

void ShowGroundTileSet(int32_t set) {
  ReadLate(GroundSheetFile(set), [&] { LoadGroundTiles(set); });
}

// Each of these pictures is a single frame, so the entry takes the picture's full size.
void LoadMountainAndCoastSprites() {
  for (int32_t i = 0; i < MountainSpriteCount; ++i) LoadSized(TileEffectsA[i], MountainSpriteFile(i));
  for (int32_t i = 0; i < CoastSpriteCount; ++i) LoadSized(TileEffectsB[i], CoastSpriteFile(i));
}

void LoadTerrainSprites() {
  for (int32_t n = 0; n < TerrainSpriteCount; ++n) {
    TMapObjectSprite& e = MapObjectSprites[n];
    LoadSized(e, TerrainSpriteFile(n));
    // The first Block2Records sprites have a shadow offset in BuildingSpriteData, which must be
    // filled before this runs. The others get NoObjectShadow in ShadowDx as the mark for having
    // none.
    if (n < bauspr::Block2Records) {
      e.ShadowDx = BuildingSpriteData.Anchors[size_t(n)].Dx;
      e.ShadowDy = BuildingSpriteData.Anchors[size_t(n)].Dy;
    } else {
      e.ShadowDx = NoObjectShadow;
      e.ShadowDy = 0;
    }
  }
  // The deposit markers' frames come with the same file.
  for (int32_t c = 0; c < DepositAmountClasses; ++c)
    for (int32_t s = 0; s < DepositFrameSteps; ++s)
      DepositFrames[c][s] = BuildingSpriteData.DepositFrames[size_t(c)][size_t(s)];
}

namespace {

// The meaning of `index` depends on the kind: for figures it is the player or the walking
// direction (see LoadFigureSprites), for phases the phase number, and for a building's main
// picture it is not used.
std::string SheetFile(TSheetKind kind, int32_t type, int32_t index) {
  switch (kind) {
    case TSheetKind::FigureWalk:
      return FigureWalkSheetFile(type, index);
    case TSheetKind::FigureWork:
      return FigureWorkSheetFile(type, index);
    case TSheetKind::Building:
      return BuildingSpriteFile(type);
    case TSheetKind::BuildingPhase:
      break;
  }
  return BuildingPhaseFile(type, index);
}

// A phase the building's record does not have has no file.
TDirectDrawSurface* ReadSheet(TSheetKind kind, int32_t type, int32_t index) {
  // Tested before the read, since ReadLate would otherwise report a missing file for a phase that
  // does not exist.
  if (kind == TSheetKind::BuildingPhase && index >= BuildingSpriteData.Types[size_t(type)].PhaseCount()) return nullptr;
  const std::string name = SheetFile(kind, type, index);
  TDirectDrawSurface* surface = nullptr;
  // Uses the reader that does not pump messages: this runs while a frame is being drawn, and
  // pumping would let input handlers run in the middle of it.
  ReadLate(name, [&] { surface = ReadPictureSurface(name, true); });
  return surface;
}

// Frees the pictures read so far, so that they are read again on use.
void ForgetSheets(TFigureSheet& sheet) {
  // Freeing comes first, because the reset below wipes the pointers. The reset clears the frame
  // sizes too, so the loaders call this before they set them.
  for (TDirectDrawSurface*& s : sheet.Surfaces) Free(s);
  sheet = {};
}

void ForgetSheets(TBuildingPictures& pictures) {
  Free(pictures.Main);
  for (TDirectDrawSurface*& s : pictures.Phases) Free(s);
  pictures = {};
}

}  // namespace

void LoadBuildingSprites() {
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    TBuildingPictures& b = BuildingPictures[t];
    ForgetSheets(b);
    const std::string name = BuildingSpriteFile(t);
    const platform::SIZE size = ReadPictureSize(name);
    // Building frames are stacked in one column, so the frame is as wide as the picture.
    b.FrameWidth = size.cx;
    b.FrameHeight = FrameHeight(size.cy, BuildingStageFrames, name);
    const TBuildingSpriteRecord& rec = BuildingSpriteData.Types[size_t(t)];
    // Stops at the smaller of the phases the record has and the phases the table has room for.
    for (int32_t p = 0; p < std::min(rec.PhaseCount(), BuildingPhasePictures); ++p) {
      const std::string phase = BuildingPhaseFile(t, p);
      // Called for its check alone; the phase's frame height is not kept here.
      FrameHeight(ReadPictureSize(phase).cy, rec.Phases[size_t(p)].FrameCount, phase);
    }
  }
  // Set last, once every header has passed. LoadFigureSprites sets the same reader, which serves
  // both kinds of sheet.
  SheetReader = ReadSheet;
}

void LoadFigureSprites() {
  for (int32_t t = 0; t < FigureTypeCount; ++t) {
    TFigureSprites& f = FigureSprites[t];
    ForgetSheets(f.A);
    ForgetSheets(f.B);
    // Persons have a walking and a working sheet per player, with frames across and directions
    // down. Other figures have one walking sheet per direction with the frames stacked, and their
    // B part stays empty.
    if (IsPersonFigure(t)) {
      for (int32_t o = 0; o < MaxPlayers; ++o) {
        const std::string walk = FigureWalkSheetFile(t, o), work = FigureWorkSheetFile(t, o);
        const platform::SIZE a = ReadPictureSize(walk), b = ReadPictureSize(work);
        // Each pass overwrites the sizes, so those of the last player's sheets stand for the whole
        // type. The sheets of one type therefore need equal sizes.
        f.A.FrameWidth = FrameWidth(a.cx, FigureFramesPerRow, walk);
        f.A.FrameHeight = FrameHeight(a.cy, WalkDirections, walk);
        f.B.FrameWidth = FrameWidth(b.cx, FigureFramesPerRow, work);
        f.B.FrameHeight = FrameHeight(b.cy, WorkDirections, work);
      }
    } else {
      for (int32_t d = 0; d < WalkDirections; ++d) {
        const std::string name = FigureWalkSheetFile(t, d);
        const platform::SIZE a = ReadPictureSize(name);
        f.A.FrameWidth = a.cx;
        f.A.FrameHeight = FrameHeight(a.cy, FigureFramesPerRow, name);
      }
    }
  }
  SheetReader = ReadSheet;
}

void LoadExtraSprites() {
  for (int32_t n = 0; n < ScaffoldPictureCount; ++n) {
    TConstructionPicture& c = ConstructionPictures[n];
    Load(c.Surface, ExtraSpriteFile(n));
    c.Width = c.Surface->Width();
    // Height is that of one scaffold frame, not of the whole picture.
    c.Height = FrameHeight(c.Surface->Height(), ScaffoldFrames, ExtraSpriteFile(n));
    c.FrameCount = ScaffoldFrames;
    c.CurrentFrame = 0;
  }
}

void LoadEffectSprites() {
  for (int32_t id = 0; id < EffectSpriteCount; ++id) {
    const TEffectSpriteInfo& info = EffectSpriteInfo[size_t(id)];
    TSpriteEntry& a = SpriteTable[id];
    const std::string name = EffectSpriteFile(id);
    Load(a.Surface, name);
    // With more than one row the frames lie across and the rows down: 256 x 128 with 8 frames and
    // 4 rows gives 32 x 32. Otherwise the frames form one column: 32 x 256 with 8 frames gives 32
    // x 32 as well.
    const bool grid = info.Rows > 1;
    a.FrameCount = info.Frames;
    a.StepCounter = 0;
    a.CurrentFrame = 0;
    a.FrameWidth = grid ? FrameWidth(a.Surface->Width(), info.Frames, name) : a.Surface->Width();
    a.FrameHeight = FrameHeight(a.Surface->Height(), grid ? info.Rows : info.Frames, name);
  }
}

void LoadFrameSprites() {
  Load(BracketPicture, FrameSpriteFile(0));
  // The heights in this function are checked and then dropped: the bracket picture must divide
  // evenly among the players, the two marker pictures among their frames.
  FrameHeight(BracketPicture->Height(), MaxPlayers, FrameSpriteFile(0));
  Load(OrderMarkerPicture, FrameSpriteFile(1));
  FrameHeight(OrderMarkerPicture->Height(), MarkerFrames, FrameSpriteFile(1));
  Load(TargetMarkerPicture, FrameSpriteFile(2));
  FrameHeight(TargetMarkerPicture->Height(), MarkerFrames, FrameSpriteFile(2));
}

void LoadPlayerMarkers() {
  Load(PlayerMarkers, "MPlayers.bmp", false);
  Load(PlayerMarkers2, "MPlayers2.bmp", true);
}

void LoadOverviewBackgrounds() {
  Load(OverviewBackground, "BIGMBKGR.bmp");
  Load(OverviewBackground2, "BIGMBKGR2.bmp");
}

// ---- Work surfaces -------------------------------------------------------------------------------

namespace {

void MakeWorkSurface(TDirectDrawSurface*& slot, TCustomDXDraw* dxDraw, int32_t w, int32_t h) {
  // An existing surface is kept and just sized again, so calling this twice makes no second
  // surface or second entry in Made.
  if (!slot) {
    slot = new TDirectDrawSurface(dxDraw->DDraw());
    Made().push_back(slot);
  }
  slot->SetSize(w, h);
  TCanvas* canvas = slot->Canvas();
  canvas->Font.Name = "Times New Roman";
  // A clear brush lets text be drawn without a filled box behind it.
  canvas->Brush.Style = TBrushStyle::bsClear;
  // A DirectDraw surface cannot be blitted while its device context is held, so the context is
  // given back once the canvas is set up.
  static_cast<TDirectDrawSurfaceCanvas*>(canvas)->ReleaseDC();
}

}  // namespace

void CreateWorkSurfaces(TCustomDXDraw* dxDraw) {
  MakeWorkSurface(VideoFrameSurface, dxDraw, 180, 180);
  MakeWorkSurface(WorkSurface, dxDraw, 300, 280);
  // The frame surface has this size whatever resolution is selected.
  MakeWorkSurface(FrameSurface, dxDraw, 800, 600);
  if (TDirectDrawSurface* back = dxDraw->Surface()) {
    back->Canvas()->Font.Name = "Times New Roman";
    back->Canvas()->Brush.Style = TBrushStyle::bsClear;
    back->Canvas()->ReleaseDC();
  }
}

void RestoreWorkSurfaces(TCustomDXDraw*) {
  // These sizes must stay equal to those in CreateWorkSurfaces.
  if (WorkSurface) WorkSurface->SetSize(300, 280);
  if (FrameSurface) FrameSurface->SetSize(800, 600);
}

// The DirectDraw object goes next, and every surface made on it with it.
void FreeWorkSurfaces(TCustomDXDraw*) { FreeResourceSurfaces(); }

// To be called before the display initialises, as the work surfaces are made in its OnInitialize.
void ConnectWorkSurfaces(TCustomDXDraw& dxDraw) {
  dxDraw.OnInitialize = CreateWorkSurfaces;
  dxDraw.OnRestoreSurface = RestoreWorkSurfaces;
  dxDraw.OnFinalize = FreeWorkSurfaces;
}

// ---- Resetting -----------------------------------------------------------------------------------

void ResetResourceTables() {
  // The entries in Made stay, so FreeResourceSurfaces can still delete the surfaces afterwards.
  // The three work surface slots are not touched here.
  ResetSpriteTables();
  GroundSheet = SeasonGroundSheet = nullptr;
  PlayerMarkers = PlayerMarkers2 = OverviewBackground = OverviewBackground2 = nullptr;
  ForgetViewSurfaces();
}

// Each surface is tested with Alive first, as the DirectDraw object may have freed it already.
// Afterwards the list and the slots are empty, so a second call does no harm and the loaders can
// start afresh.
void FreeResourceSurfaces() {
  for (TDirectDrawSurface* s : Made())
    if (Alive(s)) delete s;
  Made().clear();
  ResetResourceTables();
  VideoFrameSurface = WorkSurface = FrameSurface = nullptr;
}

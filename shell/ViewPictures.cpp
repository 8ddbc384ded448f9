/*
 * Loads picture files into two kinds of target. Overlay and ball pictures become DirectDraw
 * surfaces, reached through the global pointers that Slots lists; gauges, markers, bars and button
 * strips are converted to bitmaps and handed to controls of the main form by name. Both control
 * loaders go through ReadPicture, so an empty picture raises EResourceError before the control is
 * changed. Each control load reads its file afresh, even when several controls show the same
 * picture.
 */
#include "shell/ViewPictures.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "graphics/SpriteTables.h"
#include "graphics/dx/DIB.h"
#include "platform/Paths.h"
#include "shell/BuildingPageButtons.h"
#include "shell/InfoPages.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"
#include "shell/ResourceLoaders.h"
#include "shell/Support.h"
#include "world/DataPaths.h"
#include "world/WorldTypes.h"

TDirectDrawSurface* BallBlueSurface = nullptr;
TDirectDrawSurface* BallYellowSurface = nullptr;
TDirectDrawSurface* BallGreenSurface = nullptr;
TDirectDrawSurface* BallRedSurface = nullptr;
TDirectDrawSurface* SellLightBlueSurface = nullptr;
TDirectDrawSurface* SellRedSurface = nullptr;
TDirectDrawSurface* SellGreenSurface = nullptr;
TDirectDrawSurface* HeadquartersBarSurface = nullptr;
TDirectDrawSurface* ScoutGroundSurface = nullptr;
TDirectDrawSurface* Button15Surface = nullptr;
TDirectDrawSurface* ContractSurface = nullptr;

namespace {

// The position ties a row to its pointer: row 8, Grenze.bmp, loads into Slots[8], BorderSurface. A
// row added or moved here needs the same change in Slots.
constexpr std::array<TViewPicture, ViewSurfaceCount> Pictures = {{
    {"view\\kblau38.bmp", 38, 38},
    {"view\\kgelb38.bmp", 38, 38},
    {"view\\kgruen49.bmp", 49, 48},
    {"view\\krot49.bmp", 49, 48},
    {"view\\verk2hellblau.bmp", 46, 47},
    {"view\\verk2rot.bmp", 46, 47},
    {"view\\verk2gruen.bmp", 46, 47},
    {"view\\gv04beli.bmp", 100, 8},
    {"view\\Grenze.bmp", 17, 10},
    {"view\\Fog.bmp", 28, 20},
    {"view\\Fog1.bmp", 28, 20},
    {"view\\Kundbod.bmp", 28, 20},
    {"view\\but15.bmp", 15, 15},
    {"view\\zpfeil.bmp", 27, 187},
    {"view\\zpfeil2.bmp", 27, 187},
    {"view\\Vertrag.bmp", 40, 40},
}};

// The slot of each picture, in the order of the table above.
const std::array<TDirectDrawSurface**, ViewSurfaceCount> Slots = {
    &BallBlueSurface,      &BallYellowSurface, &BallGreenSurface, &BallRedSurface,
    &SellLightBlueSurface, &SellRedSurface,    &SellGreenSurface, &HeadquartersBarSurface,
    &BorderSurface,        &FogSurface,        &Fog1Surface,      &ScoutGroundSurface,
    &Button15Surface,      &ArrowSurface,      &Arrow2Surface,    &ContractSurface,
};

// Builds 23 blue, 20 yellow and 11 special entries, 54 in all, the number GaugePictureCount
// states. Number 5 in the blue list, for example, pairs view\gv5-kb.bmp with the control
// Kugelimageblau5.
std::vector<TGaugePicture> MakeGaugePictures() {
  static constexpr int32_t Blue[] = {1,  2,  3,  5,  6,  7,  8,  9,  11, 12, 14, 16,
                                     17, 19, 24, 25, 30, 31, 32, 34, 35, 36, 37};
  static constexpr int32_t Yellow[] = {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 17, 19, 24, 30, 31, 32, 34, 35, 36, 37};
  std::vector<TGaugePicture> g;
  const auto file = [](int32_t n, const char* kind) { return "view\\gv" + std::to_string(n) + "-" + kind + ".bmp"; };
  for (int32_t n : Blue) g.push_back({file(n, "kb"), "Kugelimageblau" + std::to_string(n), 38, 38});
  for (int32_t n : Yellow) g.push_back({file(n, "kg"), "Kugelimagegelb" + std::to_string(n), 38, 38});
  static const std::pair<const char*, const char*> Specials[] = {
      {"gv4-kgr", "hauptbeliebtheit"},      {"gv10-kgr", "Sektorimage"}, {"gv13-kgr", "besucher13"},
      {"gv15-kgr", "Gemeinde15"},           {"gv16-kgr", "Buchimage16"}, {"gv18-kgr", "Besucher18"},
      {"gv18-kb", "Lagerimage18"},          {"gv20-kgr", "Besucher20"},  {"gv25-kgr", "Kugelimagerotgruen25"},
      {"gv26-kgr", "Kugelimagerotgruen26"}, {"gv39-kgr", "besucher39"},
  };
  for (const auto& [name, control] : Specials) {
    // Only gv18-kb is listed at 38 x 38; the other ten specials are 49 x 48. The comparison needs
    // the std::string, since == on two char pointers would compare addresses.
    const bool ball38 = std::string(name) == "gv18-kb";
    g.push_back({std::string("view\\") + name + ".bmp", control, ball38 ? 38 : 49, ball38 ? 38 : 48});
  }
  return g;
}

// The picture goes in as the display's format, which the window composes fastest.
std::unique_ptr<TBitmap> ReadPicture(const std::string& file) {
  PumpMessages(9);
  const std::string path = ExistingPicturePath(file);
  const std::unique_ptr<TDIB> dib = LoadInterfacePicture(path);
  if (dib->Width() < 1 || dib->Height() < 1) throw EResourceError(path + ": leeres Bild");
  auto picture = std::make_unique<TBitmap>();
  // The bitmap gets its size first, so that the drawing has an area to land in.
  picture->SetSize(dib->Width(), dib->Height());
  picture->Canvas()->Draw(0, 0, dib.get());
  return picture;
}

void LoadControlPicture(TMainForm& form, const std::string& file, const std::string& control) {
  // The clip is only lent the pointer: the temporary bitmap is destroyed when this statement ends.
  form.Image(control).Clip.SetBitmap(ReadPicture(file).get());
}

// A picture of `rows` stacked cells into a shared strip or an image's own.
void LoadStripPicture(TMainForm& form, const std::string& file, const std::string& target, uint16_t rows) {
  const std::unique_ptr<TBitmap> picture = ReadPicture(file);
  TUiClip* clip = nullptr;
  // The target may be a shared strip or an image; a component of neither type leaves clip null and
  // raises below.
  if (auto* shared = dynamic_cast<TUiPicClip*>(form.FindComponent(target))) clip = &shared->Clip;
  if (auto* image = dynamic_cast<TUiImage*>(form.FindComponent(target))) clip = &image->Clip;
  if (clip == nullptr) throw EUnknownControl("the main window has no strip \"" + target + "\"");
  // Checked before the clip changes, so a picture that fails leaves the old strip in place. With 2
  // rows a height of 94 gives cells of 47, while 95 raises; rows must not be 0, because the
  // remainder would divide by zero.
  if (picture->Height() % rows != 0)
    throw EResourceError(PicturePathOnDisk(file) + ": nicht in " + std::to_string(rows) + " gleich hohe Felder teilbar");
  clip->SetBitmap(picture.get());
  clip->SetRows(rows);
}

}  // namespace

std::span<const TViewPicture> ViewSurfacePictures() { return Pictures; }

std::span<const TGaugePicture> InfoPageGaugePictures() {
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<TGaugePicture> pictures = MakeGaugePictures();
  return pictures;
}

void LoadViewSurfaces() {
  // An exception ends the loop, so the slots after the failing picture are not touched.
  for (size_t i = 0; i < Pictures.size(); ++i) ReloadPictureSurface(*Slots[i], Pictures[i].File, true);
}

void ForgetViewSurfaces() {
  // Slots also lists the border, fog and arrow pointers, so those become null too.
  for (TDirectDrawSurface** slot : Slots) *slot = nullptr;
}

void LoadInfoPageGauges() {
  LayoutInfoPages();
  TMainForm& form = CreateMainForm();
  for (const TGaugePicture& g : InfoPageGaugePictures()) LoadControlPicture(form, g.File, g.Control);
}

void LoadBuildingPagePictures() {
  TMainForm& form = CreateMainForm();
  // Pictures the form itself holds: the inn's two balls' covers, the church's
  // setting markers and the header's efficiency and condition bars.
  for (const char* ball : {"Bestand13", "Verbrauch13"}) LoadControlPicture(form, "view\\leer38.bmp", ball);
  for (const char* marker : {"Lehre1", "Hilfe1", "Pflege1", "Mission1"})
    LoadControlPicture(form, "view\\marke.bmp", marker);
  for (const char* bar : {"EffiktivitaetImage", "Zustandimage"}) LoadControlPicture(form, "view\\balken.bmp", bar);
  // The pages' buttons: the demolish strip and the levy's selector and button (the
  // level buttons have pictures of their own, ControlPictures.h).
  LoadStripPicture(form, "view\\abriss.bmp", "Abrissanimclib", 2);
  // This strip has three cells, the other two have two; each picture's height must divide evenly
  // by its count.
  LoadStripPicture(form, "view\\abgabe.bmp", "gv04sonderabgabe", 3);
  LoadStripPicture(form, "view\\erheben.bmp", "gv04sonderabgabeerheben", 2);
}

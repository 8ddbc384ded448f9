/*
 * Pairs each panel bitmap with the control that shows it, and loads the bitmaps into those
 * controls. The table is built once; a row keeps its notebook page and size only if the layout
 * does not already have the control. PanelBackgroundsOf turns such rows into component
 * descriptions, while LoadPanelBitmaps goes through all rows and looks each control up by name.
 * The described backgrounds must therefore have been created in the main window before the loading
 * runs.
 */
#include "shell/PanelBitmaps.h"

#include <string>
#include <utility>

#include "shell/BuildingPageButtons.h"
#include "shell/ControlPictures.h"
#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"
#include "shell/ViewPictures.h"
#include "world/WorldData.h"

namespace {

constexpr int32_t PanelWidth = 200, PanelHeight = 318;  // a side-panel page
constexpr int32_t HousePageHeight = 245;                // a building page, below the page's header
constexpr int32_t TopWidth = 600, TopHeight = 48;

TPanelPicture SidePage(std::string file, const char* control, int32_t page) {
  return {std::move(file), control, "AABauObjPanel", page, PanelWidth, PanelHeight};
}
TPanelPicture HousePage(std::string file, const char* control, int32_t page) {
  return {std::move(file), control, "AAGebaeudeNoteBook", page, PanelWidth, HousePageHeight};
}
TPanelPicture TopPage(std::string file, const char* control, int32_t page) {
  return {std::move(file), control, "AATopNotebook", page, TopWidth, TopHeight};
}
// For a control that exists already: the empty parent matches no notebook name, so
// PanelBackgroundsOf passes the row over, and page and size go unused.
TPanelPicture Own(std::string file, const char* control) { return {std::move(file), control, "", -1, 0, 0}; }

// Asks the static layout table, not the window, so the picture table can be built before MainForm
// exists.
bool MainFormHasControl(std::string_view name) {
  for (const TControlLayout& row : MainFormControls)
    if (name == row.name) return true;
  return false;
}

std::vector<TPanelPicture> MakePanelPictures() {
  std::vector<TPanelPicture> t = {
      TopPage("view\\leiste1.bmp", "Geldtopimage", 1),
      TopPage("view\\leiste2.bmp", "tophausimage", 0),
  };
  // The building type is also the page index in the notebook. The file number has at least two
  // digits: type 7 reads view\gv-07.bmp, type 12 view\gv-12.bmp.
  for (int32_t type = 0; type < BuildingTypeCount; ++type) {
    std::string file = std::string("view\\gv-") + (type < 10 ? "0" : "") + std::to_string(type) + ".bmp";
    t.push_back(HousePage(std::move(file), BuildingPageBackground(type), type));
  }
  // The number in a row is the notebook page itself, so moving a row does not move its picture to
  // another page.
  const TPanelPicture rest[] = {
      SidePage("view\\gv-grund.bmp", "Hausimage", 6),
      SidePage("view\\baum.bmp", "Baumenueimage", 0),
      SidePage("view\\Handel.bmp", "HandelkaufenImage", 1),
      SidePage("view\\verk1.bmp", "HandelverkaufenImage", 2),
      SidePage("view\\verk2.bmp", "HandelverkaufenImage2", 7),
      SidePage("view\\mv.bmp", "SpielfigureninfoImage", 8),
      SidePage("view\\sview.bmp", "startviewpage", 9),
      SidePage("view\\heinkauf.bmp", "heinkauf", 10),
      SidePage("view\\hverkauf.bmp", "hverkauf", 11),
      SidePage("view\\Subimage.bmp", "Subimage", 12),
      SidePage("view\\hvimage.bmp", "Hvimage", 13),
      SidePage("view\\stati.bmp", "statisticimage", 4),
      Own("view\\s1.bmp", "s1"),
      Own("view\\s2.bmp", "s2"),
      Own("view\\s3.bmp", "s3"),
      Own("view\\s4.bmp", "s4"),
      Own("view\\s5.bmp", "s5"),
      SidePage("view\\info1.bmp", "infomenue1", 3),
      SidePage("view\\info2.bmp", "infomenue2", 14),
      SidePage("view\\info3.bmp", "infomenue3", 15),
      SidePage("view\\info4.bmp", "infoimage4", 16),
      SidePage("view\\info5.bmp", "infoimage5", 17),
      // The people's picture lies on the page of a building still under construction,
      // the other players' on the page of a foreign building.
      HousePage("view\\gib.bmp", "Menschenimage", 40),
      HousePage("view\\anderen.bmp", "anderen", 41),
  };
  // Joined before the pass below, so the building pages and these rows are all checked against the
  // layout.
  t.insert(t.end(), std::begin(rest), std::end(rest));
  // A page whose layout already has its background control (a picture button that
  // fills the page, say) gets the picture into that control.
  for (TPanelPicture& p : t)
    if (*p.Parent != '\0' && MainFormHasControl(p.Control)) p = Own(std::move(p.File), p.Control);
  return t;
}

}  // namespace

const std::vector<TPanelPicture>& PanelPictures() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Building it this late also avoids depending on the initialization order of tables in other
  // source files.
  static const std::vector<TPanelPicture> pictures = MakePanelPictures();
  return pictures;
}

std::vector<TComponentDesc> PanelBackgroundsOf(const std::string& parent) {
  std::vector<TComponentDesc> backgrounds;
  for (const TPanelPicture& p : PanelPictures()) {
    // Rows that became Own have an empty parent and drop out here; otherwise a control of the
    // layout would be described a second time.
    if (parent != p.Parent) continue;
    // The single clip cell is as large as the control: a building page gives "200x245".
    const std::string size = std::to_string(p.Width) + "x" + std::to_string(p.Height);
    backgrounds.push_back({"TUiImage",
                           p.Control,
                           parent + ":" + std::to_string(p.Page),
                           {{"Left", 0},
                            {"Top", 0},
                            {"Width", p.Width},
                            {"Height", p.Height},
                            {"Clip.Size", size},
                            {"Clip.Rows", 1},
                            {"OnMouseMove", On("PanelMouseMove")}}});
  }
  return backgrounds;
}

const char* FigureStripFile(int32_t localPlayer) {
  static constexpr const char* Files[4] = {"View\\m-b.bmp", "View\\m-r.bmp", "View\\m-g.bmp", "View\\m-v.bmp"};
  // The mask keeps the index within the four files whatever the player number: 4 reads the first
  // file again, 5 the second.
  return Files[localPlayer & 3];
}

void LoadPanelBitmaps() {
  // Without a window there are no controls to fill, and nothing is loaded.
  if (MainForm == nullptr) return;
  for (int32_t n = 1; n <= 20; ++n) MainForm->Image("vk" + std::to_string(n)).SetCell(0);
  // Each background is a strip of one cell. The lookup is by name with no null check, so every
  // control in the table has to be in the window.
  for (const TPanelPicture& p : PanelPictures()) {
    LoadStripPicture(MainForm->Image(p.Control).Clip, p.File.c_str(), 1, 1);
  }
  // Unlike the backgrounds, this component may be absent or of another type; the cast then gives
  // null and the strip is skipped. The file follows GameState.LocalPlayer as it stands now, so a
  // later change of player shows only after another load.
  if (auto* strip = dynamic_cast<TUiPicClip*>(MainForm->FindComponent("mensch")))
    LoadStripPicture(strip->Clip, FigureStripFile(GameState.LocalPlayer), FigureStripRows, 1);
  LoadBuildingPagePictures();
  LoadControlPictures();
}

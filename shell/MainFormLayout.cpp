// The main window's controls: name, kind, place and size, parent (and page of a
// parent notebook), strip. Cells of strips whose pictures come later are declared
// here, so the window knows how many cells each image has before (and without)
// its pictures. Places the pages do not fix yet are provisional; the page code
// that draws them sets the final ones.
#include "shell/MainForm.h"

using K = TControlKind;

// Each row gives a strip's name, its number of cells, and the width and height of one cell.
// Controls refer to a strip by this name, so a renamed strip must be changed in the control table
// too. The cell size need not equal the size of the image showing it: PicClipBauObj has 40 by 40
// cells, while the build slots are 60 by 56. For the bottom tabs both are 40 by 62. Several images
// can share one strip, as the three mini map buttons share the six cells of MapP. Some strips,
// such as GameSpeedClip, are named by no row of the control table.
const std::initializer_list<TStripLayout> MainFormStrips = {
    {"MapP", 6, 54, 19},
    {"PicClipOptions", 2, 40, 62},
    {"PicClipInfo", 2, 40, 62},
    {"PicClipStatistic", 2, 40, 62},
    {"PicClipHandel", 2, 40, 62},
    {"PicClipBauen", 2, 40, 62},
    // Strips whose images the pages place; a grid of several columns is declared as
    // its number of cells.
    {"PicClipBauObj", 40, 40, 40},
    {"HandelsWaren", 41, 40, 40},
    {"Powerclip", 4, 180, 24},
    {"SaveBankClip", 32, 24, 20},
    {"OptionsDetailClip", 6, 60, 20},
    {"OptionsUntenClip", 4, 200, 30},
    {"SoundVolumenClip", 15, 30, 20},
    {"MusicVolumenClip", 15, 30, 20},
    {"GameSpeedClip", 10, 30, 20},
    {"ScrollSpeedClip", 10, 30, 20},
};

namespace {

// Frequent cell counts.
constexpr uint16_t GoodCells = 21;  // one cell per good 0..20
// For images that show a setting as one picture per level, such as Zollimage or Tribute: four
// cells, so the valid cell numbers end at 3. A further level would need this count raised together
// with the pictures.
constexpr uint16_t LevelCells = 4;  // levels 0..3
// Cell 0 is the released picture, the one PushButtonMouseUp returns to, and cell 1 the pressed
// one. Buttons with a further picture, such as SaveOkBtn with 3 cells, give their count directly.
constexpr uint16_t Button = 2;      // released / pressed

}  // namespace

// Places are relative to the parent: BauImage at (160, 0) in AABottomPanel at (0, 538) lands at
// (160, 538). A # stands for a running number, from 1 unless "first" is given, and "step" moves
// each copy right: BauObj#Image from 6 with step 64 puts slots 1 to 3 at 6, 70 and 134, and the
// next row starts at number 4. With step 0 the copies share one place. An image names a strip and
// has 0 own cells, or names none and gives its own count. Parents precede their children, and
// backgrounds the controls lying over them.
const std::initializer_list<TControlLayout> MainFormControls = {
    // name, kind, left, top, width, height, parent, page, strip, own cells[, count, step, visible, first]

    // The drawing surface: the map view and all that is drawn; the controls lie over it.
    {"DXDraw", K::Surface, 0, 0, 800, 606, "", -1, "", 0},

    // Mini map and its buttons.
    {"MapPanel", K::Panel, 0, 0, 200, 220, "", -1, "", 0, 1, 0, false},
    {"BigMapImage", K::Image, 15, 201, 54, 19, "MapPanel", -1, "MapP", 0},
    {"SEKImage", K::Image, 73, 201, 54, 19, "MapPanel", -1, "MapP", 0},
    {"GeoImage", K::Image, 131, 201, 54, 19, "MapPanel", -1, "MapP", 0},
    {"BigMapPanel", K::Panel, 212, 64, 224, 224, "", -1, "", 0, 1, 0, false},

    // Side panel.
    {"AABauObjPanel", K::Notebook, 0, 220, 200, 318, "", -1, "", 0, 1, 0, false},
    // 0 build menu: two rows of three slots, the seventh centred below, the group bar at the foot
    {"BauObj#Image", K::Image, 6, 21, 60, 56, "AABauObjPanel", 0, "PicClipBauObj", 0, 3, 64, false},
    {"BauObj#Image", K::Image, 6, 93, 60, 56, "AABauObjPanel", 0, "PicClipBauObj", 0, 3, 64, false, 4},
    {"BauObj7Image", K::Image, 70, 165, 60, 56, "AABauObjPanel", 0, "PicClipBauObj", 0, 1, 0, false},
    {"BauGrImage", K::Image, 0, 248, 200, 72, "AABauObjPanel", 0, "", 8},
    // 1 market buy page
    {"Kaufen_billig_Image", K::Image, 4, 260, 46, 24, "AABauObjPanel", 1, "", Button},
    {"Kaufen_wenig_Image", K::Image, 52, 260, 46, 24, "AABauObjPanel", 1, "", Button},
    {"Kaufen_Bedarf_Image", K::Image, 100, 260, 46, 24, "AABauObjPanel", 1, "", Button},
    {"Kaufen_alle_Image", K::Image, 150, 260, 46, 24, "AABauObjPanel", 1, "", Button},
    {"verk1mousemoveimage", K::Image, 10, 10, 40, 40, "AABauObjPanel", 1, "", GoodCells},
    {"verk1preislab", K::SimpleLabel, 60, 10, 60, 16, "AABauObjPanel", 1, "", 0},
    {"verk1anzahllab", K::SimpleLabel, 60, 30, 60, 16, "AABauObjPanel", 1, "", 0},
    {"verk1gesamtpreis", K::SimpleLabel, 60, 240, 80, 16, "AABauObjPanel", 1, "", 0},
    // 2 market sell page: goods and their stock flags
    {"vk#", K::Image, 4, 10, 38, 38, "AABauObjPanel", 2, "", GoodCells, 20, 0},
    {"fahne#", K::Image, 4, 50, 38, 10, "AABauObjPanel", 2, "", 5, 20, 0},
    // 3 info page (goods 0..9), 14 info1 (goods 10..19)
    {"Infogut#", K::Image, 4, 10, 30, 26, "AABauObjPanel", 3, "", GoodCells, 10, 0, true, 0},
    {"Ilager#", K::SimpleLabel, 40, 10, 60, 16, "AABauObjPanel", 3, "", 0, 10, 0, true, 0},
    {"iprod#", K::SimpleLabel, 110, 10, 60, 16, "AABauObjPanel", 3, "", 0, 10, 0, true, 0},
    {"Infogut#", K::Image, 4, 10, 30, 26, "AABauObjPanel", 14, "", GoodCells, 10, 0, true, 10},
    {"Ilager#", K::SimpleLabel, 40, 10, 60, 16, "AABauObjPanel", 14, "", 0, 10, 0, true, 10},
    {"iprod#", K::SimpleLabel, 110, 10, 60, 16, "AABauObjPanel", 14, "", 0, 10, 0, true, 10},
    // 4 statistics
    {"s#", K::Image, 22, 174, 20, 89, "AABauObjPanel", 4, "", 1, 5, 34},
    {"StatistikSpieldauer", K::SimpleLabel, 10, 270, 180, 16, "AABauObjPanel", 4, "", 0},
    {"statistiksektoreingene", K::SimpleLabel, 10, 20, 80, 16, "AABauObjPanel", 4, "", 0},
    {"Statistiksektoralle", K::SimpleLabel, 100, 20, 80, 16, "AABauObjPanel", 4, "", 0},
    {"statistikausgaben", K::SimpleLabel, 10, 40, 80, 16, "AABauObjPanel", 4, "", 0},
    {"Statistikeinnahmen", K::SimpleLabel, 100, 40, 80, 16, "AABauObjPanel", 4, "", 0},
    {"Statistikeinwohner", K::SimpleLabel, 10, 60, 80, 16, "AABauObjPanel", 4, "", 0},
    // 5 options and saving
    {"AAOptionsNotebook", K::Notebook, 0, 0, 200, 152, "AABauObjPanel", 5, "", 0},
    {"Spielbeenden", K::Image, 0, 152, 200, 98, "AABauObjPanel", 5, "", 1},
    {"OptionsUnten", K::Image, 0, 249, 200, 69, "AABauObjPanel", 5, "OptionsUntenClip", 0},
    {"OptionsSpeedImage", K::Image, 4, 264, 46, 46, "AABauObjPanel", 5, "", 1},
    {"OptionsVolumeImage", K::Image, 52, 264, 46, 46, "AABauObjPanel", 5, "", 1},
    {"OptionsDetailImage", K::Image, 100, 264, 46, 46, "AABauObjPanel", 5, "", 1},
    {"OptionsLoadSaveImage", K::Image, 152, 264, 46, 46, "AABauObjPanel", 5, "", 1},
    // Each options page's picture lies under its buttons.
    {"OptionsSpeedButtons", K::Image, 0, 0, 200, 152, "AAOptionsNotebook", 0, "", 1},
    {"OptionsVolumenButtons", K::Image, 0, 0, 200, 152, "AAOptionsNotebook", 1, "", 1},
    {"OptionsDetailbuttons", K::Image, 0, 0, 200, 152, "AAOptionsNotebook", 2, "", 1},
    {"SaveExitQQ", K::Image, 0, 0, 200, 100, "AAOptionsNotebook", 3, "", 1},
    {"GameExitOk", K::Image, 20, 110, 60, 30, "AAOptionsNotebook", 3, "", Button},
    {"GameExitNo", K::Image, 120, 110, 60, 30, "AAOptionsNotebook", 3, "", Button},
    // The save page: two rows of eight slots, the name (label, and the field while a
    // slot is chosen) and the save button.
    {"SaveBankImage", K::Image, 0, 0, 200, 152, "AAOptionsNotebook", 4, "", 1},
    {"SaveBank#", K::Image, 4, 30, 24, 20, "AAOptionsNotebook", 4, "SaveBankClip", 0, 8, 24},
    {"SaveBank#", K::Image, 4, 54, 24, 20, "AAOptionsNotebook", 4, "SaveBankClip", 0, 8, 24, true, 9},
    {"GameNameLabel", K::SimpleLabel, 6, 80, 188, 16, "AAOptionsNotebook", 4, "", 0},
    {"GameName", K::Edit, 6, 98, 188, 20, "AAOptionsNotebook", 4, "", 0, 1, 0, false},
    {"SaveOkBtn", K::Image, 60, 124, 80, 24, "AAOptionsNotebook", 4, "", 3},
    {"OptSavedImage", K::Image, 0, 0, 200, 152, "AAOptionsNotebook", 5, "", 1},
    // 6 building page
    {"AAGebaeudeNoteBook", K::Notebook, 0, 60, 200, 258, "AABauObjPanel", 6, "", 0},
    {"GebaeudeImage", K::Image, 0, 0, 60, 60, "AABauObjPanel", 6, "", 40},
    {"NameLabel", K::SimpleLabel, 64, 4, 132, 16, "AABauObjPanel", 6, "", 0},
    {"EffiktivitaetImage", K::Image, 64, 24, 100, 8, "AABauObjPanel", 6, "", 1},
    {"Zustandimage", K::Image, 64, 36, 100, 8, "AABauObjPanel", 6, "", 1},
    // 7 selling one good
    {"verkmenge", K::Image, 10, 200, 80, 20, "AABauObjPanel", 7, "", 5},
    {"verk1preis", K::Image, 110, 200, 80, 20, "AABauObjPanel", 7, "", 5},
    {"Verk2mengei", K::Image, 10, 120, 80, 20, "AABauObjPanel", 7, "", 5},
    {"verk2preisi", K::Image, 110, 120, 80, 20, "AABauObjPanel", 7, "", 5},
    {"verk2gutimage", K::Image, 80, 10, 40, 40, "AABauObjPanel", 7, "", GoodCells},
    {"verk2rotekugel", K::Image, 28, 35, 46, 47, "AABauObjPanel", 7, "", 1},
    {"verk2blauekugel", K::Image, 126, 35, 46, 47, "AABauObjPanel", 7, "", 1},
    {"verk2menge", K::SimpleLabel, 10, 240, 60, 16, "AABauObjPanel", 7, "", 0},
    {"verk2preis", K::SimpleLabel, 70, 240, 60, 16, "AABauObjPanel", 7, "", 0},
    {"verk2gesamt", K::SimpleLabel, 130, 240, 60, 16, "AABauObjPanel", 7, "", 0},
    // 8 selected figure
    {"mvbaubutton", K::Image, 0, 40, 200, 125, "AABauObjPanel", 8, "", 3},
    // The selected figure's picture, name and the building it puts up (places provisional).
    {"UiImage1", K::Image, 0, 0, 200, 40, "AABauObjPanel", 8, "", 1},
    {"Spielfigurenlabel", K::SimpleLabel, 10, 170, 180, 16, "AABauObjPanel", 8, "", 0},
    {"UiImage3", K::Image, 60, 190, 80, 80, "AABauObjPanel", 8, "", 40},
    // 10 harbour buy page, 11 harbour sell page: the background, the consignment under
    // the mouse (picture, quantity, unit price, total), the stock gauges before and
    // after a sale, the pictures of the shown page, paging and the other page.
    {"heinkauf", K::Image, 0, 0, 200, 318, "AABauObjPanel", 10, "", 1},
    {"hafeneinkaufgut", K::Image, 68, 30, 64, 24, "AABauObjPanel", 10, "HandelsWaren", 0},
    {"hafeneinkaufmenge", K::SimpleLabel, 10, 60, 60, 16, "AABauObjPanel", 10, "", 0},
    {"hafeneinkaufstueckpreis", K::SimpleLabel, 70, 60, 60, 16, "AABauObjPanel", 10, "", 0},
    {"hafeneinkaufpreis", K::SimpleLabel, 130, 60, 60, 16, "AABauObjPanel", 10, "", 0},
    {"hgut#", K::Image, 20, 150, 64, 24, "AABauObjPanel", 10, "HandelsWaren", 0, 2, 96},
    {"hgut#", K::Image, 20, 178, 64, 24, "AABauObjPanel", 10, "HandelsWaren", 0, 2, 96, true, 3},
    {"hgut#", K::Image, 20, 206, 64, 24, "AABauObjPanel", 10, "HandelsWaren", 0, 2, 96, true, 5},
    {"hgut#", K::Image, 20, 234, 64, 24, "AABauObjPanel", 10, "HandelsWaren", 0, 2, 96, true, 7},
    {"Image4", K::Image, 10, 280, 80, 24, "AABauObjPanel", 10, "", Button},
    {"hafeneinkaufweiter", K::Image, 110, 280, 80, 24, "AABauObjPanel", 10, "", Button},
    {"hverkauf", K::Image, 0, 0, 200, 318, "AABauObjPanel", 11, "", 1},
    {"hverkaufgut", K::Image, 68, 30, 64, 24, "AABauObjPanel", 11, "HandelsWaren", 0},
    {"hverkaufgutmenge", K::SimpleLabel, 10, 60, 60, 16, "AABauObjPanel", 11, "", 0},
    {"hverkaufgutpreis", K::SimpleLabel, 70, 60, 60, 16, "AABauObjPanel", 11, "", 0},
    {"hverkaufgutgesamt", K::SimpleLabel, 130, 60, 60, 16, "AABauObjPanel", 11, "", 0},
    {"hvvorher", K::Image, 16, 108, 20, 47, "AABauObjPanel", 11, "", 1},
    {"hvnachher", K::Image, 16, 108, 20, 47, "AABauObjPanel", 11, "", 1},
    {"hverkaufgut#", K::Image, 20, 178, 64, 24, "AABauObjPanel", 11, "HandelsWaren", 0, 2, 96},
    {"hverkaufgut#", K::Image, 20, 206, 64, 24, "AABauObjPanel", 11, "HandelsWaren", 0, 2, 96, true, 3},
    {"hverkaufgut#", K::Image, 20, 234, 64, 24, "AABauObjPanel", 11, "HandelsWaren", 0, 2, 96, true, 5},
    {"Image5", K::Image, 10, 280, 80, 24, "AABauObjPanel", 11, "", Button},
    {"hafeneinkaufweiterverkauf", K::Image, 110, 280, 80, 24, "AABauObjPanel", 11, "", Button},
    // 12 subsidies (the page's picture takes the arrows and the way back)
    {"Subimage", K::Image, 0, 0, 200, 318, "AABauObjPanel", 12, "", 1},
    {"Subventionenimage", K::Image, 10, 200, 180, 40, "AABauObjPanel", 12, "", LevelCells},
    {"sgimage", K::Image, 10, 250, 180, 20, "AABauObjPanel", 12, "", LevelCells},
    {"Subimage_gut", K::Image, 80, 20, 40, 40, "AABauObjPanel", 12, "", GoodCells},
    // 13 trade contracts (the page's picture takes the option areas: the arrows at
    // either edge, the offer below; the texts lie between)
    {"Hvimage", K::Image, 0, 0, 200, 318, "AABauObjPanel", 13, "", 1},
    {"Vertragsgut", K::Image, 10, 70, 40, 40, "AABauObjPanel", 13, "", GoodCells},
    {"vPartnerlabel", K::SimpleLabel, 60, 70, 130, 16, "AABauObjPanel", 13, "", 0},
    {"VWarenlabel", K::SimpleLabel, 60, 88, 130, 16, "AABauObjPanel", 13, "", 0},
    {"vMengelabel", K::SimpleLabel, 20, 160, 52, 16, "AABauObjPanel", 13, "", 0},
    {"VPreislabel", K::SimpleLabel, 74, 160, 52, 16, "AABauObjPanel", 13, "", 0},
    {"vLaufzeitlabel", K::SimpleLabel, 128, 160, 52, 16, "AABauObjPanel", 13, "", 0},
    {"handels_vertaegeMenge", K::SimpleLabel, 20, 184, 52, 16, "AABauObjPanel", 13, "", 0},
    {"handels_vertaegepreis", K::SimpleLabel, 74, 184, 52, 16, "AABauObjPanel", 13, "", 0},
    {"handels_vertaegeGesamt", K::SimpleLabel, 128, 184, 52, 16, "AABauObjPanel", 13, "", 0},
    // 15 mission goal texts
    {"Ziellabel1", K::SimpleLabel, 10, 20, 180, 120, "AABauObjPanel", 15, "", 0},
    {"Ziellabel2", K::SimpleLabel, 10, 150, 180, 120, "AABauObjPanel", 15, "", 0},
    // 16 and 17: goods bars and the trend grid
    {"BInfogut#", K::Image, 4, 10, 30, 26, "AABauObjPanel", 16, "", GoodCells, 10, 0, true, 0},
    {"BInfogut#", K::Image, 4, 10, 30, 26, "AABauObjPanel", 17, "", GoodCells, 10, 0, true, 10},
    {"g#", K::Image, 40, 10, 30, 26, "AABauObjPanel", 16, "", 5, 40, 0},
    {"g#", K::Image, 40, 10, 30, 26, "AABauObjPanel", 17, "", 5, 40, 0, true, 41},

    // Building pages (one page per building type).
    // The trade centre: its picture takes the subsidy and cancel areas, the ten
    // contract slots lie over it.
    {"HandelszentrumImage22", K::Image, 0, 0, 200, 245, "AAGebaeudeNoteBook", 22, "", 1},
    {"vt#", K::Image, 10, 20, 18, 18, "AAGebaeudeNoteBook", 22, "", 3, 10, 18},
    // The market's customs level.
    {"Zollimage", K::Image, 10, 100, 180, 24, "AAGebaeudeNoteBook", 23, "", LevelCells},
    {"ratschlagimage27", K::Image, 10, 160, 80, 40, "AAGebaeudeNoteBook", 27, "", Button},
    {"hilfeimage27", K::Image, 110, 160, 80, 40, "AAGebaeudeNoteBook", 27, "", Button},
    {"HafenImage28", K::Image, 0, 0, 200, 245, "AAGebaeudeNoteBook", 28, "", 1},
    {"SicherheitshausImage29", K::Image, 0, 0, 200, 150, "AAGebaeudeNoteBook", 29, "", 1},
    // Range levels of the cannon position and the watchtower.
    {"kanonenpower", K::Image, 10, 100, 180, 24, "AAGebaeudeNoteBook", 33, "Powerclip", 0},
    {"Powerimage38", K::Image, 10, 100, 180, 24, "AAGebaeudeNoteBook", 38, "Powerclip", 0},
    // Church settings: the marker's left edge (73, 103, 133, 163) is the setting.
    {"Lehre1", K::Image, 73, 100, 24, 24, "AAGebaeudeNoteBook", 15, "", 1},
    {"Hilfe1", K::Image, 73, 130, 24, 24, "AAGebaeudeNoteBook", 15, "", 1},
    {"Mission1", K::Image, 73, 160, 24, 24, "AAGebaeudeNoteBook", 15, "", 1},
    {"Pflege1", K::Image, 73, 190, 24, 24, "AAGebaeudeNoteBook", 15, "", 1},
    // Level pictures of the building pages, kept as cells.
    {"alkoholsteuerimgae", K::Image, 10, 100, 180, 24, "AAGebaeudeNoteBook", 13, "", LevelCells},
    {"Krankenfplegeimage", K::Image, 10, 100, 180, 24, "AAGebaeudeNoteBook", 25, "", LevelCells},
    {"krankenkurse", K::Image, 10, 130, 180, 24, "AAGebaeudeNoteBook", 25, "", LevelCells},
    {"Krankenforschung", K::Image, 10, 160, 180, 24, "AAGebaeudeNoteBook", 25, "", LevelCells},
    {"buecherimage", K::Image, 10, 100, 180, 24, "AAGebaeudeNoteBook", 16, "", LevelCells},
    {"technikstand", K::Image, 10, 130, 180, 24, "AAGebaeudeNoteBook", 26, "", LevelCells},
    {"Theathersonder", K::Image, 10, 100, 180, 24, "AAGebaeudeNoteBook", 18, "", LevelCells},
    {"Preis20", K::Image, 10, 130, 180, 24, "AAGebaeudeNoteBook", 18, "", LevelCells},
    {"oeffnungsdauer20", K::Image, 10, 160, 180, 24, "AAGebaeudeNoteBook", 18, "", LevelCells},
    {"vorstellungen39", K::Image, 10, 190, 180, 24, "AAGebaeudeNoteBook", 18, "", LevelCells},
    {"Tribute", K::Image, 10, 100, 180, 24, "AAGebaeudeNoteBook", 4, "", LevelCells},
    {"ti", K::Image, 10, 220, 180, 24, "AAGebaeudeNoteBook", 26, "", 46},
    // Training (the Ausbildungshaus page): one button and one cost label per trainable figure type.
    {"MovBauer", K::Image, 4, 4, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovJaeger", K::Image, 48, 4, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovKundschaft", K::Image, 92, 4, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovSicherheitsposten", K::Image, 136, 4, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovGouverneur", K::Image, 4, 48, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovHolzfaeller", K::Image, 48, 48, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovErzwerker", K::Image, 92, 48, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovZinnwerker", K::Image, 136, 48, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovSteinbrecher", K::Image, 4, 92, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovPriester", K::Image, 48, 92, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovGoldsucher", K::Image, 92, 92, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovEroberer", K::Image, 136, 92, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovHaendler", K::Image, 4, 136, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovSchmuggler", K::Image, 48, 136, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovFischer", K::Image, 92, 136, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovWachman", K::Image, 136, 136, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovKohlewerker", K::Image, 4, 180, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovLehmgraber", K::Image, 48, 180, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovWeinbauer", K::Image, 92, 180, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovSeidenbauer", K::Image, 136, 180, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovSaboteur", K::Image, 4, 224, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"MovSpion", K::Image, 48, 224, 40, 40, "AAGebaeudeNoteBook", 0, "", Button},
    {"gv0lbauer", K::SimpleLabel, 4, 44, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0ljaeger", K::SimpleLabel, 48, 44, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lkund", K::SimpleLabel, 92, 44, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lSicher", K::SimpleLabel, 136, 44, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lGounverneur", K::SimpleLabel, 4, 88, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lHolz", K::SimpleLabel, 48, 88, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lErz", K::SimpleLabel, 92, 88, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lZinn", K::SimpleLabel, 136, 88, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lStein", K::SimpleLabel, 4, 132, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lpriester", K::SimpleLabel, 48, 132, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lgold", K::SimpleLabel, 92, 132, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lEroberer", K::SimpleLabel, 136, 132, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lHaendler", K::SimpleLabel, 4, 176, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lSchmuggler", K::SimpleLabel, 48, 176, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lFischer", K::SimpleLabel, 92, 176, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lWachman", K::SimpleLabel, 136, 176, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lKohle", K::SimpleLabel, 4, 220, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lLehm", K::SimpleLabel, 48, 220, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lWein", K::SimpleLabel, 92, 220, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lSeide", K::SimpleLabel, 136, 220, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lsaboteur", K::SimpleLabel, 4, 264, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},
    {"gv0lspion", K::SimpleLabel, 48, 264, 40, 12, "AAGebaeudeNoteBook", 0, "", 0},

    // Bottom bar: the five tabs.
    {"AABottomPanel", K::Panel, 0, 538, 200, 62, "", -1, "", 0, 1, 0, false},
    {"OptionsImage", K::Image, 0, 0, 40, 62, "AABottomPanel", -1, "PicClipOptions", 0},
    {"InfoImage", K::Image, 40, 0, 40, 62, "AABottomPanel", -1, "PicClipInfo", 0},
    {"StatistikImage", K::Image, 80, 0, 40, 62, "AABottomPanel", -1, "PicClipStatistic", 0},
    {"HandelsImage", K::Image, 120, 0, 40, 62, "AABottomPanel", -1, "PicClipHandel", 0},
    {"BauImage", K::Image, 160, 0, 40, 62, "AABottomPanel", -1, "PicClipBauen", 0},

    // Top bar: 0 "Vorgabe" (settings and house jumps), 1 "Geld" (money and calendar).
    {"AATopNotebook", K::Notebook, 200, 0, 600, 48, "", -1, "", 0, 1, 0, false},
    {"gv04steuer", K::Image, 10, 4, 40, 40, "AATopNotebook", 0, "", LevelCells},
    {"gv04sonderabgabe", K::Image, 52, 4, 40, 40, "AATopNotebook", 0, "", LevelCells},
    {"gv04sonderabgabeerheben", K::Image, 94, 4, 40, 40, "AATopNotebook", 0, "", Button},
    {"topversorgung", K::Image, 262, 4, 16, 40, "AATopNotebook", 0, "", 3},
    {"topeeinwohner", K::Image, 280, 4, 16, 40, "AATopNotebook", 0, "", 3},
    {"toph#image", K::Image, 300, 4, 30, 40, "AATopNotebook", 0, "", Button, 9, 32},
    {"topgeldbutton", K::Image, 580, 4, 16, 40, "AATopNotebook", 0, "", Button},
    {"topstdbutton", K::Image, 580, 4, 16, 40, "AATopNotebook", 1, "", Button},
    {"topgeldlabel", K::SimpleLabel, 10, 4, 120, 16, "AATopNotebook", 1, "", 0},
    {"Einwohnerlabel", K::SimpleLabel, 140, 4, 120, 16, "AATopNotebook", 1, "", 0},
    {"Jareszeitenl1", K::SimpleLabel, 270, 4, 120, 16, "AATopNotebook", 1, "", 0},
    {"Jareszeitenl2", K::SimpleLabel, 270, 24, 120, 16, "AATopNotebook", 1, "", 0},
};

// The position of a name is the page number used in the control table, so inserting or reordering
// names moves controls to other pages. Names and numbers can differ: the page named "17" has index
// 16, "18" has 17, and "info2" has 15. The last value is the page count for a notebook without
// names: AAGebaeudeNoteBook has pages 0 to 41, which must cover the highest one used above, 38.
// Where names are given it is 0 and the list sets the count. Page 9, "startview", holds no control
// but must stay to keep the later numbers right.
const std::initializer_list<TNotebookPages> MainFormNotebooks = {
    {"AABauObjPanel",
     {"Bauobj", "Handel_Kaufen", "Handel_Verkaufen1", "Info", "Statistik", "Options", "Gebaeude", "Handel_Verkaufen2",
      "Spielfigureninfo", "startview", "Hafeneinkauf", "Hafenverkauf", "Subventionen", "Handelsvertraege", "info1",
      "info2", "17", "18"},
     0},
    {"AAGebaeudeNoteBook", {}, 42},
    {"AAOptionsNotebook", {"Speed", "Volumen", "Detail", "BeendenOk", "SaveGame", "Saved"}, 0},
    {"AATopNotebook", {"Vorgabe", "Geld"}, 0},
};

// control, event, handler
const std::initializer_list<TMainFormEvent> MainFormEvents = {
    // The drawing surface and the maps.
    {"DXDraw", "OnMouseDown", "DXDrawMouseDown"},
    {"DXDraw", "OnMouseMove", "DXDrawMouseMove"},
    {"DXDraw", "OnMouseUp", "DXDrawMouseUp"},
    {"DXDraw", "OnClick", "DXDrawClick"},
    {"MapPanel", "OnMouseDown", "MapPanelMouseDown"},
    {"MapPanel", "OnMouseMove", "MapPanelMouseMove"},
    {"MapPanel", "OnMouseUp", "MapPanelMouseUp"},
    {"BigMapImage", "OnClick", "BigMapImageClick"},
    {"BigMapImage", "OnMouseMove", "PanelMouseMove"},
    {"SEKImage", "OnClick", "SEKImageClick"},
    {"SEKImage", "OnMouseMove", "PanelMouseMove"},
    {"GeoImage", "OnClick", "GeoImageClick"},
    {"GeoImage", "OnMouseMove", "PanelMouseMove"},
    {"BigMapPanel", "OnMouseDown", "BigMapPanelMouseDown"},
    {"BigMapPanel", "OnMouseMove", "BigMapPanelMouseMove"},
    {"BigMapPanel", "OnClick", "BigMapPanelClick"},
    // The bottom bar's tabs.
    {"OptionsImage", "OnMouseDown", "OptionsImageMouseDown"},
    {"OptionsImage", "OnMouseMove", "PanelMouseMove"},
    {"InfoImage", "OnMouseDown", "InfoImageMouseDown"},
    {"InfoImage", "OnMouseMove", "PanelMouseMove"},
    {"StatistikImage", "OnMouseDown", "StatistikImageMouseDown"},
    {"StatistikImage", "OnMouseMove", "PanelMouseMove"},
    {"HandelsImage", "OnMouseDown", "HandelsImageMouseDown"},
    {"HandelsImage", "OnMouseMove", "PanelMouseMove"},
    {"BauImage", "OnMouseDown", "BauImageMouseDown"},
    {"BauImage", "OnMouseMove", "PanelMouseMove"},
    {"AABauObjPanel", "OnMouseMove", "PanelMouseMove"},
    // The options page.
    {"OptionsSpeedImage", "OnMouseDown", "OptionsSpeedImageMouseDown"},
    {"OptionsSpeedImage", "OnMouseMove", "PanelMouseMove"},
    {"OptionsVolumeImage", "OnMouseDown", "OptionsVolumeImageMouseDown"},
    {"OptionsVolumeImage", "OnMouseMove", "PanelMouseMove"},
    {"OptionsDetailImage", "OnMouseDown", "OptionsDetailImageMouseDown"},
    {"OptionsDetailImage", "OnMouseMove", "PanelMouseMove"},
    {"OptionsLoadSaveImage", "OnMouseDown", "OptionsLoadSaveImageMouseDown"},
    {"OptionsLoadSaveImage", "OnMouseMove", "PanelMouseMove"},
    {"OptionsUnten", "OnMouseMove", "PanelMouseMove"},
    {"Spielbeenden", "OnClick", "SpielbeendenClick"},
    {"Spielbeenden", "OnMouseMove", "PanelMouseMove"},
    {"GameExitOk", "OnClick", "GameExitOkClick"},
    {"GameExitNo", "OnClick", "GameExitNoClick"},
    // The save page.
    {"SaveBank#", "OnClick", "SaveBankClick"},
    {"GameName", "OnClick", "GameNameClick"},
    {"GameName", "OnChange", "GameNameChange"},
    {"GameName", "OnKeyPress", "GameNameKeyPress"},
    {"GameName", "OnKeyDown", "GameNameKeyDown"},
    {"GameName", "OnExit", "GameNameExit"},
    {"GameName", "OnMouseMove", "GameNameMouseMove"},
    {"SaveOkBtn", "OnMouseDown", "SaveOkBtnMouseDown"},
    {"SaveOkBtn", "OnMouseUp", "SaveOkBtnMouseUp"},
    {"SaveOkBtn", "OnClick", "SaveOkBtnClick"},
    {"SaveOkBtn", "OnMouseMove", "SaveOkBtnMouseMove"},
    // The harbour pages, the trade centre, subsidies, contracts and customs.
    {"hgut#", "OnMouseDown", "hgutMouseDown"},
    {"hgut#", "OnMouseMove", "hgutMouseMove"},
    {"hafeneinkaufweiter", "OnMouseDown", "hafeneinkaufweiterMouseDown"},
    {"Image4", "OnMouseDown", "Image4MouseDown"},
    {"hverkaufgut#", "OnMouseDown", "hverkaufgutMouseDown"},
    {"hverkaufgut#", "OnMouseMove", "hverkaufgutMouseMove"},
    {"hafeneinkaufweiterverkauf", "OnMouseDown", "hafeneinkaufweiterverkaufMouseDown"},
    {"Image5", "OnMouseDown", "Image5MouseDown"},
    {"heinkauf", "OnMouseMove", "PanelMouseMove"},
    {"hverkauf", "OnMouseMove", "PanelMouseMove"},
    {"HafenImage28", "OnMouseDown", "HafenImage28MouseDown"},
    {"HandelszentrumImage22", "OnMouseDown", "HandelszentrumImage22MouseDown"},
    {"HandelszentrumImage22", "OnMouseMove", "PanelMouseMove"},
    {"HafenImage28", "OnMouseMove", "PanelMouseMove"},
    {"vt#", "OnMouseDown", "vtMouseDown"},
    {"Subimage", "OnMouseDown", "SubimageMouseDown"},
    {"Subimage", "OnMouseMove", "PanelMouseMove"},
    {"Subventionenimage", "OnMouseDown", "SubventionenimageMouseDown"},
    {"Hvimage", "OnMouseDown", "HvimageMouseDown"},
    {"Hvimage", "OnMouseMove", "PanelMouseMove"},
    {"Zollimage", "OnMouseDown", "ZollimageMouseDown"},
    // The build menu.
    {"BauObj1Image", "OnMouseDown", "BauObj1ImageMouseDown"},
    {"BauObj2Image", "OnMouseDown", "BauObj2ImageMouseDown"},
    {"BauObj3Image", "OnMouseDown", "BauObj3ImageMouseDown"},
    {"BauObj4Image", "OnMouseDown", "BauObj4ImageMouseDown"},
    {"BauObj5Image", "OnMouseDown", "BauObj5ImageMouseDown"},
    {"BauObj6Image", "OnMouseDown", "BauObj6ImageMouseDown"},
    {"BauObj7Image", "OnMouseDown", "BauObj7ImageMouseDown"},
    {"BauObj1Image", "OnMouseMove", "BauObj1ImageMouseMove"},
    {"BauObj2Image", "OnMouseMove", "BauObj2ImageMouseMove"},
    {"BauObj3Image", "OnMouseMove", "BauObj3ImageMouseMove"},
    {"BauObj4Image", "OnMouseMove", "BauObj4ImageMouseMove"},
    {"BauObj5Image", "OnMouseMove", "BauObj5ImageMouseMove"},
    {"BauObj6Image", "OnMouseMove", "BauObj6ImageMouseMove"},
    {"BauObj7Image", "OnMouseMove", "BauObj7ImageMouseMove"},
    {"BauGrImage", "OnMouseDown", "BauGrImageMouseDown"},
    {"BauGrImage", "OnMouseMove", "BauGrImageMouseMove"},
};

// The main window's controls: name, kind, place and size, parent (page), strip.
// Cells of strips whose pictures come later are declared here, so the window
// knows how many cells each image has before (and without) its pictures.
#include "shell/MainForm.h"

using K = TControlKind;

const std::initializer_list<TStripLayout> MainFormStrips = {
    {"MapP", 6, 54, 19},
    {"PicClipOptions", 2, 40, 62},
    {"PicClipInfo", 2, 40, 62},
    {"PicClipStatistic", 2, 40, 62},
    {"PicClipHandel", 2, 40, 62},
    {"PicClipBauen", 2, 40, 62},
};

const std::initializer_list<TControlLayout> MainFormControls = {
    // name, kind, left, top, width, height, parent, page, strip, own cells
    {"MapPanel", K::Panel, 0, 0, 200, 220, "", -1, "", 0, 1, 0, false},
    {"BigMapImage", K::Image, 15, 201, 54, 19, "MapPanel", -1, "MapP", 0},
    {"SEKImage", K::Image, 73, 201, 54, 19, "MapPanel", -1, "MapP", 0},
    {"GeoImage", K::Image, 131, 201, 54, 19, "MapPanel", -1, "MapP", 0},
    {"AABauObjPanel", K::Notebook, 0, 220, 200, 318, "", -1, "", 0, 1, 0, false},
    {"BauGrImage", K::Image, 0, 0, 200, 40, "AABauObjPanel", 0, "", 8},
    {"AAOptionsNotebook", K::Notebook, 0, 0, 200, 152, "AABauObjPanel", 5, "", 0},
    {"SaveBank#", K::Image, 4, 4, 46, 30, "AAOptionsNotebook", 4, "", 2, 16, 0},
    {"AAGebaeudeNoteBook", K::Notebook, 0, 0, 200, 318, "AABauObjPanel", 6, "", 0},
    {"GebaeudeImage", K::Image, 0, 0, 200, 60, "AABauObjPanel", 6, "", 40},
    {"HafenImage28", K::Image, 0, 0, 200, 150, "AAGebaeudeNoteBook", 28, "", 2},
    {"HandelszentrumImage22", K::Image, 0, 0, 200, 150, "AAGebaeudeNoteBook", 22, "", 2},
    {"Lehre1", K::Image, 73, 100, 24, 24, "AAGebaeudeNoteBook", 5, "", 1},
    {"Hilfe1", K::Image, 73, 130, 24, 24, "AAGebaeudeNoteBook", 5, "", 1},
    {"Mission1", K::Image, 73, 160, 24, 24, "AAGebaeudeNoteBook", 5, "", 1},
    {"Pflege1", K::Image, 73, 190, 24, 24, "AAGebaeudeNoteBook", 5, "", 1},
    {"Kaufen_alle_Image", K::Image, 150, 260, 46, 24, "AABauObjPanel", 1, "", 2},
    {"verkmenge", K::Image, 10, 200, 80, 20, "AABauObjPanel", 7, "", 5},
    {"verk1preis", K::Image, 110, 200, 80, 20, "AABauObjPanel", 7, "", 5},
    {"mvbaubutton", K::Image, 0, 40, 200, 125, "AABauObjPanel", 8, "", 3},
    {"hgut#", K::Image, 10, 40, 180, 24, "AABauObjPanel", 10, "", 2, 8, 0},
    {"hafeneinkaufweiter", K::Image, 140, 280, 50, 24, "AABauObjPanel", 10, "", 2},
    {"hverkaufgut#", K::Image, 10, 40, 180, 24, "AABauObjPanel", 11, "", 2, 6, 0},
    {"hafeneinkaufweiterverkauf", K::Image, 140, 280, 50, 24, "AABauObjPanel", 11, "", 2},
    {"Subventionenimage", K::Image, 10, 200, 180, 40, "AABauObjPanel", 12, "", 4},
    {"vt#", K::Image, 10, 40, 18, 18, "AABauObjPanel", 13, "", 3, 10, 18},
    {"Verk2mengei", K::Image, 10, 120, 80, 20, "AABauObjPanel", 16, "", 5},
    {"verk2preisi", K::Image, 110, 120, 80, 20, "AABauObjPanel", 16, "", 5},
    {"AABottomPanel", K::Panel, 0, 538, 200, 62, "", -1, "", 0, 1, 0, false},
    {"OptionsImage", K::Image, 0, 0, 40, 62, "AABottomPanel", -1, "PicClipOptions", 0},
    {"InfoImage", K::Image, 40, 0, 40, 62, "AABottomPanel", -1, "PicClipInfo", 0},
    {"StatistikImage", K::Image, 80, 0, 40, 62, "AABottomPanel", -1, "PicClipStatistic", 0},
    {"HandelsImage", K::Image, 120, 0, 40, 62, "AABottomPanel", -1, "PicClipHandel", 0},
    {"BauImage", K::Image, 160, 0, 40, 62, "AABottomPanel", -1, "PicClipBauen", 0},
    {"AATopNotebook", K::Notebook, 200, 0, 600, 48, "", -1, "", 0, 1, 0, false},
    {"gv04steuer", K::Image, 10, 4, 40, 40, "AATopNotebook", 0, "", 4},
    {"Zollimage", K::Image, 60, 4, 40, 40, "AATopNotebook", 0, "", 4},
    {"Subimage", K::Image, 110, 4, 40, 40, "AATopNotebook", 0, "", 2},
    {"Hvimage", K::Image, 160, 4, 40, 40, "AATopNotebook", 0, "", 2},
    {"topversorgung", K::Image, 210, 4, 16, 40, "AATopNotebook", 0, "", 3},
    {"topeeinwohner", K::Image, 230, 4, 16, 40, "AATopNotebook", 0, "", 3},
    {"toph#image", K::Image, 260, 4, 30, 40, "AATopNotebook", 0, "", 2, 9, 32},
    {"BigMapPanel", K::Panel, 212, 64, 224, 224, "", -1, "", 0, 1, 0, false},
};

const std::initializer_list<TNotebookPages> MainFormNotebooks = {
    {"AABauObjPanel",
     {"Bauobj", "Handel_Kaufen", "Handel_Verkaufen1", "Info", "Statistik", "Options", "Gebaeude",
      "Handel_Verkaufen2", "Spielfigureninfo", "startview", "Hafeneinkauf", "Hafenverkauf", "Subventionen",
      "Handelsvertraege", "info1", "info2", "17", "18"},
     0},
    {"AAGebaeudeNoteBook", {}, 42},
    {"AAOptionsNotebook", {"Speed", "Volumen", "Detail", "BeendenOk", "SaveGame", "Saved"}, 0},
    {"AATopNotebook", {"Vorgabe", "Geld"}, 0},
};

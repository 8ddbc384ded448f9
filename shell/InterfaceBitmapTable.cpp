// The table of the main window's pictures, in the order the start-up loads them.
#include "shell/InterfaceBitmaps.h"

using enum TInterfaceTarget;

// Rows come before columns in each grid: SaveBank.bmp is cut into 2 rows of 16 columns, 32 cells.
// The row order is a contract, because InterfaceBitmapsBeforeCollections (24) and
// InterfaceBitmapsBeforeBars (27) are positions in this array and must move with any row inserted
// or removed ahead of them. Four file names (MapPanbtn.bmp, SavokBtn.bmp, SavExOk.bmp,
// SavExNo.bmp) are also compared by exact spelling in LoadInterfaceBitmaps; changing even their
// case here would skip the first cells set there.
const std::array<TInterfaceBitmap, InterfaceBitmapCount> InterfaceBitmaps = {{
    {"MapPanel.bmp", "MapPanel", Panel, 0, 0},
    {"MapPanbtn.bmp", "MapP", PicClip, 3, 2},
    {"BauObj.bmp", "PicClipBauObj", PicClip, 40, 1},
    {"OptDetail.bmp", "OptionsDetailbuttons", OwnStrip, 0, 0},
    {"OptDetBt.bmp", "OptionsDetailClip", PicClip, 2, 3},
    {"optgamex.bmp", "Spielbeenden", OwnStrip, 0, 0},
    {"OptDowBt.bmp", "OptionsUntenClip", PicClip, 4, 1},
    {"OptVolBt.bmp", "OptionsVolumenButtons", OwnStrip, 0, 0},
    {"OptSndVo.bmp", "SoundVolumenClip", PicClip, 3, 5},
    {"OptMusVo.bmp", "MusicVolumenClip", PicClip, 3, 5},
    {"OptSpdBt.bmp", "OptionsSpeedButtons", OwnStrip, 0, 0},
    {"OptGamSp.bmp", "GameSpeedClip", PicClip, 2, 5},
    {"OptScrSp.bmp", "ScrollSpeedClip", PicClip, 2, 5},
    {"HandWare.bmp", "HandelsWaren", PicClip, 41, 1},
    {"OptionBt.Bmp", "PicClipOptions", PicClip, 2, 1},
    {"Infobt.bmp", "PicClipInfo", PicClip, 2, 1},
    {"BauenBt.bmp", "PicClipBauen", PicClip, 2, 1},
    {"Handelbt.bmp", "PicClipHandel", PicClip, 2, 1},
    {"Statisbt.bmp", "PicClipStatistic", PicClip, 2, 1},
    {"Powerbt.bmp", "Powerclip", PicClip, 4, 1},
    {"SaveBank.bmp", "SaveBankClip", PicClip, 2, 16},
    {"SavBnkBa.bmp", "SaveBankImage", OwnStrip, 0, 0},
    {"SavokBtn.bmp", "SaveOkBtn", OwnStrip, 3, 1},
    {"optsaved.bmp", "OptSavedImage", OwnStrip, 0, 0},
    {"SavExOk.bmp", "GameExitOk", OwnStrip, 2, 1},
    {"SavExNo.bmp", "GameExitNo", OwnStrip, 2, 1},
    {"SavExtQQ.Bmp", "SaveExitQQ", OwnStrip, 0, 0},
    // after the option bars are redrawn
    {"BauGrpIm.Bmp", "BauGrImage", OwnStrip, 5, 0},
}};

// The second name picks the list in ImageList of InterfaceGraphics.cpp, and a name unknown there
// lands in DxLandMoveS.
const std::array<TInterfaceCollection, 3> InterfaceCollections = {{
    {"BauSprSh.dxg", "DXILBauSpr"},
    {"LndSprSh.dxg", "DXILLSPRSHD"},
    {"ExtraSpr\\LandMovS.dxg", "DxLandMoveS"},
}};

#pragma once
// Every picture the network set-up form loads from the graphics folder: the six
// page backgrounds and the strips of its picture buttons, with their grids (cells
// numbered row by row). The strips it shares with the starter have the starter's
// grids.
#include <array>
#include <cstdint>

struct TNetFormPicture {
  const char* File;  // below the graphics folder
  int32_t Columns, Rows;
  int32_t CellWidth, CellHeight;
};

inline constexpr std::array<TNetFormPicture, 27> NetworkFormPictures = {{
    {"Szenario\\back2.BMP", 1, 1, 800, 600},  // Provider
    {"Szenario\\back3.BMP", 1, 1, 800, 600},  // HostClient
    {"Szenario\\back4.BMP", 1, 1, 800, 600},  // Sessions
    {"Szenario\\back5.BMP", 1, 1, 800, 600},  // Host
    {"Szenario\\back6.BMP", 1, 1, 800, 600},  // MultiPlayer
    {"Szenario\\back7.BMP", 1, 1, 800, 600},  // MultiPlayerClient
    {"SZENARIO\\NetProv0.bmp", 1, 2, 40, 36},  // the provider: rest, pressed
    {"SZENARIO\\Netprov1.bmp", 1, 2, 40, 36},  // no network: rest, pressed
    {"SZENARIO\\NetHost.bmp", 1, 2, 360, 40},
    {"SZENARIO\\NetJoin.bmp", 1, 2, 360, 40},
    {"SZENARIO\\NetSess0.bmp", 1, 2, 40, 40},  // a found session: not chosen, chosen
    {"SZENARIO\\NetSess1.bmp", 1, 2, 40, 40},
    {"SZENARIO\\NetSess2.bmp", 1, 2, 40, 40},
    {"SZENARIO\\NetSess3.bmp", 1, 2, 40, 40},
    {"SZENARIO\\NetPlayer.bmp", 3, 2, 110, 34},  // 2, 3, 4 players; the row below lit
    {"SZENARIO\\Players1.bmp", 4, 1, 110, 34},   // a seat: open, taken, computer, pressed
    {"SZENARIO\\Players2.bmp", 4, 1, 110, 34},
    {"SZENARIO\\Players3.bmp", 4, 1, 110, 34},
    {"SZENARIO\\Players4.bmp", 4, 1, 110, 34},
    {"SZENARIO\\PlayLev1.BMP", 1, 2, 106, 30},  // dark, lit
    {"SZENARIO\\PlayLev2.BMP", 1, 2, 106, 30},
    {"SZENARIO\\PlayLev3.BMP", 1, 2, 106, 30},
    {"SZENARIO\\OkBtn.BMP", 1, 2, 180, 40},  // rest, pressed
    {"SZENARIO\\BackBt2.BMP", 1, 2, 180, 40},
    {"SZENARIO\\SzBeZibt.bmp", 2, 2, 160, 28},  // description dark, lit; goal dark, lit
    {"SZENARIO\\Txupdobt.bmp", 2, 2, 28, 24},   // up, pressed; down, pressed
    {"SZENARIO\\szupdobt.bmp", 2, 2, 28, 28},
}};

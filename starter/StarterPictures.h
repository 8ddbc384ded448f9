#pragma once
// Every picture the starter loads from the graphics folder: the page backgrounds
// and the strips of its buttons with their grids (cells numbered row by row).
#include <array>
#include <cstdint>

namespace starter {

struct TStarterPicture {
  const char* File;  // below the graphics folder
  const char* Clip;  // the strip component that holds it; "" for a background
  int32_t Columns, Rows;
  int32_t CellWidth, CellHeight;
};

inline constexpr std::array<TStarterPicture, 30> StarterPictures = {{
    {"MENU600.BMP", "", 1, 1, 800, 600},   // the start menu
    {"MENU600b.BMP", "", 1, 1, 800, 600},  // behind the credits roll
    {"SZENARIO\\Back9.bmp", "", 1, 1, 800, 600},
    {"SZENARIO\\Back8.bmp", "", 1, 1, 800, 600},
    {"menu600b1.bmp", "NetWorkGameClip", 2, 1, 240, 56},  // cell 0 lit, 1 dark
    {"menu600b2.bmp", "StartGameClip", 2, 1, 240, 56},
    {"menu600b3.bmp", "LoadGameClip", 2, 1, 240, 56},
    {"menu600b4.bmp", "ExitGameClip", 2, 1, 240, 56},
    {"menu600t.bmp", "CreditsClip", 1, 1, 160, 32},
    {"SZENARIO\\szupdobt.bmp", "SzClipUpDo", 2, 2, 28, 28},   // up 0/1, down 2/3
    {"SZENARIO\\SzBeZibt.bmp", "SzClipBeZi", 2, 2, 160, 28},  // description 0/1, goal 2/3
    {"SZENARIO\\Txupdobt.bmp", "TxClipUpDo", 2, 2, 28, 24},
    {"SZENARIO\\szgefrbt.bmp", "SzClipGeFr", 2, 2, 170, 28},  // finished 0/2, free 1/3
    {"SZENARIO\\NetPlayer.bmp", "NumPlayersClip", 3, 2, 110, 34},
    {"SZENARIO\\Players1.bmp", "PlayersClip1", 4, 1, 110, 34},  // empty, local, computer, pressed
    {"SZENARIO\\Players2.bmp", "PlayersClip2", 4, 1, 110, 34},
    {"SZENARIO\\Players3.bmp", "PlayersClip3", 4, 1, 110, 34},
    {"SZENARIO\\Players4.bmp", "PlayersClip4", 4, 1, 110, 34},
    {"SZENARIO\\PLAYSTAR.BMP", "StartClip", 1, 2, 180, 40},  // rest, pressed
    {"SZENARIO\\PLAYBACK.BMP", "BackClip", 1, 2, 180, 40},
    {"SZENARIO\\PlayFlag.BMP", "SzClipFlags", 2, 4, 28, 34},  // player n: 2n furled, 2n + 1 flying
    {"SZENARIO\\PlayLev1.BMP", "LevelClip1", 1, 2, 106, 30},  // dark, lit
    {"SZENARIO\\PlayLev2.BMP", "LevelClip2", 1, 2, 106, 30},
    {"SZENARIO\\PlayLev3.BMP", "LevelClip3", 1, 2, 106, 30},
    {"SZENARIO\\OkBtn.BMP", "OkClip", 1, 2, 180, 40},
    {"SZENARIO\\BackBt2.BMP", "BackClip2", 1, 2, 180, 40},
    {"SZENARIO\\LoadBtn0.bmp", "LoadSelBtn0", 2, 8, 44, 40},  // slot k: 2k dark, 2k + 1 lit
    {"SZENARIO\\LoadBtn1.bmp", "LoadSelBtn1", 2, 8, 44, 40},
    {"LOAD600.bmp", "", 1, 1, 800, 600},  // while the starter comes up
    {"MENU600S.bmp", "", 1, 1, 640, 0},   // the credits strip: its height is its own
}};

// Menu image cells.
inline constexpr uint16_t MenuLit = 0, MenuDark = 1;

}  // namespace starter

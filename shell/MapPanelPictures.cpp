/*
 * Creates the mini map's helper pictures on one DirectDraw object and drops the pointers when that
 * object is gone. MakeMapPanelPictures has to run first; until then, and again after
 * ForgetMapPanelPictures, the pointers are null and renewing the small picture does nothing.
 */
#include "shell/MapPanelPictures.h"

#include "graphics/ColourConstants.h"
#include "graphics/MiniMapPicture.h"
#include "graphics/dx/DXDraws.h"

namespace {
constexpr int32_t SmallPictureSize = 180;
constexpr int32_t PlayerBoxWidth = 137, PlayerBoxHeight = 26;
constexpr int32_t IconSize = 12, IconPlayers = 3;
constexpr uint16_t PlayerBoxShade = 0x18E3;  // a dark grey-blue behind the names (5-6-5)

TDirectDrawSurface* MakePicture(TDirectDraw* dd, int32_t width, int32_t height, uint32_t fill) {
  auto* s = new TDirectDrawSurface(dd);
  s->SetSize(width, height);
  s->Fill(fill);
  return s;
}

// Player i's icon (players 1..3) in the owner colour of their buildings.
void PaintIcons(TDirectDrawSurface* strip) {
  // The icons are stacked downwards in the strip, each with a one-pixel rim left at the fill value
  // 0: player 2 covers x 1 to 10 and y 13 to 22.
  for (int32_t i = 1; i <= IconPlayers; ++i)
    for (int32_t y = 1; y < IconSize - 1; ++y)
      for (int32_t x = 1; x < IconSize - 1; ++x) strip->SetPixels(x, IconSize * (i - 1) + y, BuildingOwnerColours[i]);
}
}  // namespace

void MakeMapPanelPictures(TDirectDraw* dd) {
  if (dd == nullptr) return;
  MakeMiniMapPictures(dd);
  MiniMapSmallPicture = MakePicture(dd, SmallPictureSize, SmallPictureSize, 0);
  PlayerBoxPicture = MakePicture(dd, PlayerBoxWidth, 2 * PlayerBoxHeight, PlayerBoxShade);
  PlayerIconStrip = MakePicture(dd, IconSize, IconSize * IconPlayers, 0);
  PaintIcons(PlayerIconStrip);
  // Comes last because it copies from the mini-map picture into the small one, so both must exist.
  RenewMiniMapSmallPicture();
}

void RenewMiniMapSmallPicture() {
  if (MiniMapPicture == nullptr || MiniMapSmallPicture == nullptr) return;
  // The border is cut off on all four sides, so only the map itself is shrunk to 180 x 180.
  const platform::RECT source{MiniMapBorder, MiniMapBorder, MiniMapPictureSize - MiniMapBorder,
                              MiniMapPictureSize - MiniMapBorder};
  const platform::RECT dest{0, 0, SmallPictureSize, SmallPictureSize};
  MiniMapSmallPicture->Blt(&dest, MiniMapPicture, &source, BltFlags[0], platform::DDBLTFX{});
}

void ForgetMapPanelPictures() {
  // The pointers are only cleared, not deleted: the surfaces went with their DirectDraw object,
  // and deleting them here would free them twice.
  MiniMapPicture = MiniMapSmallPicture = PlayerBoxPicture = PlayerIconStrip = OverviewPicture = nullptr;
  PanelVideoSurface = nullptr;
}

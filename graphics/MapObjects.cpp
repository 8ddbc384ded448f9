// The map objects, buildings and figures of the map view, row by row from the top,
// with the cannon positions' shots and the defence scan.
#include <algorithm>
#include <string>

#include "graphics/BuildingSpriteFile.h"
#include "graphics/DefenceReach.h"
#include "graphics/FigurePlace.h"
#include "graphics/Drawing.h"
#include "graphics/FrameState.h"
#include "graphics/MapView.h"
#include "graphics/MapViewOutcalls.h"
#include "graphics/MiniMap.h"
#include "graphics/ScreenGeometry.h"
#include "graphics/SpriteTables.h"
#include "graphics/ViewSprites.h"
#include "world/BuildingPanelPages.h"
#include "world/PanelLinks.h"
#include "world/Random.h"
#include "world/ViewState.h"
#include "world/WorldData.h"

// Building slots of the finished cannon positions met in the current pass. Only the first
// VisibleCannonCount entries count; DrawMapObjects sets the count back to 0 before its first row.
int32_t VisibleCannons[MaxVisibleCannons];
int32_t VisibleCannonCount = 0;

namespace {
constexpr uint32_t TextRed = 0x000000FF;    // RGB(255, 0, 0)
constexpr int32_t CannonShots = 3;

int32_t ImageCell(const char* name) { return GetImageCell(name); }

// The layer value is 32768 plus the picture number n, so 32808 is picture 40 and still counted,
// while 32809 is picture 41 and not. Pictures stand on the anchor and reach upward, hence the
// subtracted Height.
void DrawMapObject(int32_t x, int32_t y, int32_t v) {
  const TMapObjectSprite* sprite = MapObjectOf(v);
  if (sprite == nullptr) return;
  const int32_t n = v - 32768;
  if (CountingFrame() && n < 41) ++FrameCounters.MapObjects;
  const int32_t ax = AnchorX(x), ay = AnchorY(y);
  // The shadow goes down before the picture, so that the object covers the part of it that lies
  // underneath.
  if (ViewSwitches.Shadows && sprite->ShadowDx != NoObjectShadow &&
      !FarPictureOffset(sprite->ShadowDx, sprite->ShadowDy))
    DrawBlendedObjectSprite(ax + sprite->ShadowDx, ay + sprite->ShadowDy - sprite->Height, n);
  BlitSurfaceToView(ax, ay - sprite->Height, sprite->Surface);
  const uint8_t mark = ViewState.TileMarkLayer[CellIndex(x, y)];
  if ((mark & ObjectMarkBit) == 0) return;
  // A tree being felled: the chips fly, alternating between two pictures over the map.
  const bool even = (x + y) % 2 == 0;
  const TSpriteEntry& wood = SpriteTable[even ? spWood1 : spWood2];
  // The tile's x * y shifts the animation, so neighbouring trees do not move in step. On tile (3,
  // 4) the sum is odd, which takes spWood2; with CurrentFrame 5 the frame is (12 + 5) mod 7 = 3.
  DrawSpriteFrame(wood, PositiveMod(x * y + wood.CurrentFrame, even ? 11 : 7),
                  ax + sprite->Width / 2 - wood.FrameWidth + 8, ay - sprite->Height / 2);
  if (ViewSwitches.ObjectNumbers) DrawTextOnBuffer(ax, ay, std::to_string(mark - ObjectMarkStart), ObjectNumberInk, 8);
  if (!CountingFrame()) return;
  ++FrameCounters.MarkedObjects;
  MapViewOutcalls.RaiseCountExtraC();
}

// Each phase has its own step in Words[2 + p]. The step is an index into the phase's Frames list,
// and the entry there names the picture to show, so a list can repeat pictures or hold FrameNone
// for a pause in which nothing is drawn.
void DrawPhases(const TBauSpritesInfoIndex& b, const TBuildingSpriteRecord& data, int32_t left, int32_t top) {
  const int32_t phases = std::min(data.PhaseCount(), MaxBuildingPhases);
  for (int32_t p = 0; p < phases; ++p) {
    const TBuildingPhase& phase = data.Phases[static_cast<size_t>(p)];
    // AlwaysAnimated overrides both the player's animation switch and a nonzero Words[1].
    const bool shown = (ViewSwitches.Animations && b.Words[1] == 0) || phase.AlwaysAnimated;
    // The test for FrameCount 0 has to stay ahead of the division that finds the frame height.
    if (!shown || phase.FrameCount == 0 || FarPictureOffset(phase.X, phase.Y)) continue;
    const int32_t step = b.Words[2 + p];
    if (step >= PhaseFrameSlots) continue;
    const int32_t frame = phase.Frames[static_cast<size_t>(step)];
    if (frame == FrameNone || frame >= phase.FrameCount) continue;
    TDirectDrawSurface* surface = BuildingPhaseSurface(b.Type, p);
    if (surface == nullptr) continue;
    // The frames lie one below the other: a surface 120 high with 4 frames gives 30 each, and
    // frame 2 starts at row 60.
    const int32_t frameHeight = SurfaceHeight(surface) / phase.FrameCount;
    const int32_t width = SurfaceWidth(surface);
    if (phase.Transparent)
      BlitRectToView(left + phase.X, top + phase.Y, width, surface, frame * frameHeight, 0, frameHeight);
    else
      BlitRectToViewOpaque(left + phase.X, top + phase.Y, width, surface, frame * frameHeight, 0, frameHeight);
  }
}

// Draws in layers over the finished house: flags, then flames, then smoke, and the explosion on
// top of them all.
void DrawFinishedDetails(int32_t slot, const TBuildingSpriteRecord& data, int32_t ax, int32_t top) {
  const TBauSpritesInfoIndex& b = Buildings[slot];
  const TSpriteEntry& flag = SpriteTable[spOwner0 + b.Owner];
  const int32_t flags = std::min<int32_t>(data.FlagCount, MaxFlagPoints);
  for (int32_t i = 0; i < flags; ++i) {
    const TPoint16& point = data.Flags[static_cast<size_t>(i)];
    // The building's screen position is mixed in so that flags on different houses wave out of
    // step: CurrentFrame 4, ax 300 and height 20 give 324 mod 6 = 0. PositiveMod is needed because
    // ax is negative for a house that starts left of the screen.
    DrawSpriteFrame(flag, PositiveMod(flag.CurrentFrame + ax + flag.FrameHeight, 6), ax + point.X, top + point.Y);
  }
  // One counter drives two effects. From 1 to FirePointCount it picks the flame strip and its
  // point, both at index fire - 1; from 5 on it is the explosion's frame plus 5, so 5 shows frame
  // 0.
  const int32_t fire = b.Counters[0];
  if (Weather == 0 && fire >= 1 && fire <= FirePointCount) {
    const TSpriteEntry& flames = SpriteTable[spFire1 + fire - 1];
    const TPoint16& point = data.FirePoints[static_cast<size_t>(fire - 1)];
    DrawSpriteFrame(flames, flames.CurrentFrame, ax + point.X, top + point.Y);
    if (CountingFrame()) MapViewOutcalls.CountAmbientSource(240);
  }
  if (ViewSwitches.Animations && b.OutputRate >= 1 && (ViewState.GroundSet == 1 || ViewState.GroundSet == 4)) {
    for (int32_t i = 0; i < ChimneyCount; ++i) {
      const TChimney& chimney = data.Chimneys[static_cast<size_t>(i)];
      if (chimney.X == NoPoint) continue;
      const TSpriteEntry& smoke = SpriteTable[chimney.Sprite ? spKamin2 : spKamin1];
      // Chimney 0 follows the shared frame and the later ones are shifted by multiples of ax: with
      // 8 frames, CurrentFrame 3 and ax 100, chimney 1 shows 103 mod 8 = 7.
      DrawSpriteFrame(smoke, PositiveMod(smoke.CurrentFrame + i * ax, smoke.FrameCount), ax + chimney.X,
                      top + chimney.Y);
    }
  }
  if (fire >= 5) DrawSpriteFrame(SpriteTable[spHausExp], fire - 5, ax, top);
}

// The visible cannon takes aim: every enemy in reach is marked and offered to the
// shots not yet started, until all three fly.
void AimVisibleCannon(int32_t slot, int32_t x, int32_t y) {
  // A cannon beyond the list's capacity is not listed but still aims.
  if (VisibleCannonCount < MaxVisibleCannons) VisibleCannons[VisibleCannonCount++] = slot;
  Buildings[slot].Counters[1] = 0;
  bool started[CannonShots] = {};
  int32_t startedCount = 0;
  const int32_t owner = Buildings[slot].Owner;
  // The reach is measured from a tile three right of and two above the anchor: a cannon at (50,
  // 60) scans around (53, 58).
  ForEachReachTile(ImageCell("kanonenpower"), x + 3, y - 2, [&](int32_t tx, int32_t ty) {
    // This comes before the early returns so that the whole reach is painted, also on tiles
    // without an enemy and after the third shot has started.
    if (ViewSwitches.CannonRanges) DrawCannonRangeTile(tx, ty, owner);
    if (startedCount == CannonShots) return;
    if (!FindReachTarget(tx, ty, owner).Found()) return;
    SetViewMarkIfEmpty(tx, ty, 10);
    ++FrameCounters.DefenceHits;
    // One target may take several shots, as the loop does not stop at the first success. If shots
    // 0 and 2 accept it, the next target is offered to shot 1 alone.
    for (int32_t shot = 0; shot < CannonShots; ++shot) {
      if (started[shot] || !MapViewOutcalls.AimCannonShot(shot, slot, tx, ty)) continue;
      started[shot] = true;
      ++startedCount;
    }
  });
}

void DrawSelection(int32_t slot, int32_t ax, int32_t top, int32_t width) {
  const TBauSpritesInfoIndex& b = Buildings[slot];
  const TSpriteEntry& bar = SpriteTable[spFrame1p];
  const int32_t y0 = top - bar.FrameHeight / 2;
  // In floating point, so that any condition a saved game holds gives a width in the bar.
  const double fill = static_cast<double>(b.Condition) * width * 0.001;
  // Condition counts in thousandths of the picture's width: 750 on a width of 200 fills 150
  // pixels. The clamp comes before the cast because converting a double outside the int32_t range
  // is undefined.
  const int32_t barWidth = static_cast<int32_t>(std::clamp(fill, 0.0, static_cast<double>(bar.FrameWidth)));
  if (bar.Surface != nullptr && barWidth > 0)
    BlitRectToView(ax + 3, y0 + 3, barWidth, bar.Surface, 0, 0, bar.FrameHeight);
  // The bracket picture holds one row for each player. Its left half goes to the building's left
  // edge and the rest near the right edge; an odd width of 25 splits into 12 and 13.
  const int32_t bracketWidth = SurfaceWidth(BracketPicture);
  const int32_t bracketHeight = SurfaceHeight(BracketPicture) / MaxPlayers;
  if (bracketWidth < 2 || bracketHeight < 1) return;
  const int32_t half = bracketWidth / 2;
  BlitRectToView(ax, y0, half, BracketPicture, b.Owner * bracketHeight, 0, bracketHeight);
  BlitRectToView(ax + width - 12, y0, bracketWidth - half, BracketPicture, b.Owner * bracketHeight, half,
                 bracketHeight);
}

// The sheet stacks the finished house (stage 0) on top and the construction stages below it. With
// a height of 100, stage 2 is cut from row 200 and needs a surface at least 300 high; if it is
// shorter, the picture is left out but the details are still drawn.
void DrawBuilding(int32_t slot, int32_t x, int32_t y) {
  TBauSpritesInfoIndex& b = Buildings[slot];
  const int32_t t = b.Type;
  const TBuildingPictures& pictures = BuildingPictures[t];
  const TBuildingSpriteRecord& data = BuildingSpriteData.Types[static_cast<size_t>(t)];
  const int32_t width = pictures.FrameWidth, height = pictures.FrameHeight;
  const int32_t stage = b.ConstructionStage;
  const int32_t ax = AnchorX(x), ay = AnchorY(y);
  const int32_t top = ay - height;
  TDirectDrawSurface* picture = height > 0 ? BuildingSurface(t) : nullptr;
  if (picture != nullptr && (stage + 1) * height <= SurfaceHeight(picture))
    BlitRectToView(ax, top, width, picture, stage * height, 0, height);
  if (stage == 0) {
    if (ViewSwitches.Shadows && data.Shadow.X != NoShadow)
      DrawBlendedBuildingSprite(ax + data.Shadow.X, top + data.Shadow.Y, t);
    DrawPhases(b, data, ax, top);
    DrawFinishedDetails(slot, data, ax, top);
    // Aiming starts shots and fills the cannon list, so it is tied to the map view's own frames;
    // an overview pass must not do it again.
    if (t == btKanonenstellung && CountingFrame()) AimVisibleCannon(slot, x, y);
  } else {
    if (CountingFrame() && stage >= 2) MapViewOutcalls.CountAmbientSource(1);
    if (data.Scaffold.X != NoPoint && data.ScaffoldPicture < ConstructionPictureCount) {
      const TConstructionPicture& scaffold = ConstructionPictures[data.ScaffoldPicture];
      // A FrameCount of 0 is treated as a single picture, which leaves frame 0 drawable.
      if (scaffold.Surface != nullptr && scaffold.CurrentFrame < std::max<int32_t>(scaffold.FrameCount, 1))
        BlitRectToView(ax + data.Scaffold.X, top + data.Scaffold.Y, scaffold.Width, scaffold.Surface,
                       scaffold.CurrentFrame * scaffold.Height, 0, scaffold.Height);
    }
  }
  // Shown to the owner alone, centred over the roof: a box 40 wide on a picture 200 wide starts at
  // ax + 80.
  if (data.Box && b.OutputRate == 0 && b.State >= 1 && b.Owner == GameState.LocalPlayer) {
    const TSpriteEntry& box = SpriteTable[spBox];
    DrawSpriteFrame(box, box.CurrentFrame, ax + width / 2 - box.FrameWidth / 2, top - box.FrameHeight);
  }
  if (slot == GameState.SelectedBuilding && BuildingPanelShown()) DrawSelection(slot, ax, top, width);
}
}  // namespace

// Later rows paint over earlier ones, so the row order is what makes near things cover far ones.
// Shots and explosions follow after the last row and therefore lie over every building and figure.
void DrawMapObjects() {
  VisibleCannonCount = 0;
  // Rows below the screen's edge are visited too, since pictures reach upward from their anchor
  // and their tops may still show.
  for (int32_t y = ViewState.OriginY - 12; TileTop(y) + 20 <= ScreenHeight + 200 && y < MapSize; ++y) {
    // The test y >= 0 sits in this loop and not in the outer one, because rows above the map hold
    // no objects but still lead to figures: y = -2 draws figure row 0.
    for (int32_t x = ViewState.OriginX - 13; y >= 0 && TileLeft(x) - 32 <= ScreenWidth && x < MapSize; ++x) {
      if (x < 0) continue;
      const int32_t v = GetMapObject(x, y);
      if (v >= 32768) {
        DrawMapObject(x, y, v);
      } else if (const int32_t slot = BuildingSlotOf(v)) {
        DrawBuilding(slot, x, y);
      }
    }
    // Draws the figures of row y + 2: those on row 20 come after the buildings of row 18 and
    // before those of row 19. PointBehindBuilding relies on this same order, so the two must
    // change together.
    DrawRowFigures(y - 1, TileTop(y));
  }
  if (CountingFrame()) {
    // Goes through all slots, not just the cannons in view, so shots of a cannon outside the
    // screen are updated too.
    for (int32_t slot = 0; slot < BuildingSlots; ++slot) {
      const TBauSpritesInfoIndex& b = Buildings[slot];
      if (b.Type == btKanonenstellung && IsPlayerIndex(b.Owner) && b.ConstructionStage == 0) {
        MapViewOutcalls.UpdateCannonShots(slot);
        MapViewOutcalls.DrawCannonExplosions(slot);
      } else {
        MapViewOutcalls.IdleCannonSlot(slot);
      }
    }
  }
  if (ScanDefences()) {
    ++FrameCounters.DefenceHits;
    if (ViewSwitches.AttackAlert) DrawTextOnBuffer(264, 64, AttackAlertText, TextRed, 32);
  }
}

// The figure layer's cell decides what is drawn and on which tile. FigureFrameOnScreen repeats
// these checks and offsets for the mouse; a change to one without the other would make clicks miss
// the figures seen.
void DrawRowFigures(int32_t row, int32_t) {
  const int32_t fr = row + 3;
  if (fr < 0 || fr >= MapSize) return;
  for (int32_t x = ViewState.OriginX - 7; TileLeft(x) - 32 <= ScreenWidth && x < MapSize; ++x) {
    if (x < 0) continue;
    const int32_t f = GetMapFigure(x, fr);
    if (!IsFigureSlot(f)) continue;
    const TFigureRecord& figure = Figures[f];
    if (!IsPlayerIndex(figure.Owner) || !IsFigureType(figure.Type)) continue;
    if (FarPictureOffset(figure.PixelX, figure.PixelY)) continue;
    const int32_t px = FigurePictureX(x, figure.PixelX);
    const int32_t py = FigurePictureY(fr, figure.PixelY);
    const int32_t direction = figure.Direction - 1;
    const int32_t frame = figure.AnimationFrame;
    if (figure.FightingFlag != 0 && CountingFrame()) MapViewOutcalls.RaiseCountExtraB();
    switch (figure.Type) {
      case ftFischerboot:
      case ftHandelsboot:
        DrawBoatFigure(px, py, 0, 0, direction, figure.Type, frame);
        break;
      case ftFrosch:
        if (ViewState.GroundSet == WinterGroundSet) break;  // frogs sleep through the winter
        [[fallthrough]];
      case ftBaer:
      case ftWolf:
        DrawAnimalFigure(px - FigureFrameShift(figure.Type), py, 0, direction, figure.Type, frame);
        break;
      default: {
        DrawPersonFigure(px - FigureFrameShift(figure.Type), py, 0, figure.Owner, direction, figure.Type, frame);
        // Both marks show the bar: 1 for a figure that takes orders and 2 for one that is merely
        // marked, such as another player's.
        if (figure.Selected == 0) break;
        const TSpriteEntry& strip = SpriteTable[spFrame0p];
        // 2000 hit points give 44 pixels; the clamp keeps larger or negative values within the
        // strip.
        const int32_t width = std::clamp(static_cast<int32_t>(figure.HitPoints * 0.0222020386), 0, strip.FrameWidth);
        if (width > 0 && figure.Owner < strip.FrameCount)
          BlitRectToView(px - 15, py - 6, width, strip.Surface, figure.Owner * strip.FrameHeight, 0, strip.FrameHeight);
      }
    }
  }
}

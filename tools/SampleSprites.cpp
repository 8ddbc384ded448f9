/*
 * Paints a complete set of placeholder sprites with simple shapes and text and saves them as
 * bitmap sheets, together with the building data that places lights, flags, smoke and shadows on
 * them. Each group of pictures has a writer that sizes a canvas, lets a drawing helper fill it
 * cell by cell and hands it to the shared output object. Terrain and building shadows are
 * collected in picture streams while their pictures are drawn, so the streams can be written only
 * after those writers have run. The size functions serve the drawing as well as the data records,
 * which keeps frames and offsets in step.
 */
#include "tools/SampleSprites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/SpriteNames.h"
#include "tools/BauSprWriter.h"
#include "tools/DxgWriter.h"
#include "tools/SampleMaps.h"
#include "world/TextTables.h"

namespace tools {

namespace {

constexpr uint32_t Shadow = Rgb(24, 24, 24);  // drawn at alpha 128; 0 would be the key
constexpr uint32_t White = Rgb(250, 250, 250);
constexpr uint32_t Ink = Rgb(30, 20, 16);

uint32_t Hue(int32_t i, int32_t of, int32_t light = 170) {
  // A colour wheel in steps; never near black.
  const double a = 6.2831853 * double(i % of) / double(of);
  // The three channels are cosines a third of a turn apart, each between 5% and 95% of light.
  // Hue(0, 40, 200) gives 190, 55, 55. The index wraps at of, so type numbers beyond the wheel
  // only repeat colours.
  const auto ch = [&](double shift) { return int(light * 0.5 + light * 0.45 * std::cos(a + shift)); };
  return Visible(Rgb(ch(0), ch(2.094), ch(4.189)));
}

// Takes a lead byte and then its continuation bytes (10xxxxxx) as one character, so an umlaut is
// never cut in half: two characters of "Über" are three bytes. A shorter name comes back whole.
std::string Short(std::string_view name, size_t n) {
  // The first n characters of a UTF-8 name.
  size_t bytes = 0, chars = 0;
  while (bytes < name.size() && chars < n) {
    ++bytes;
    while (bytes < name.size() && (uint8_t(name[bytes]) & 0xC0) == 0x80) ++bytes;
    ++chars;
  }
  return std::string(name.substr(0, bytes));
}

// ---- Ground sheets ---------------------------------------------------------------------

struct TSeason {
  uint32_t grass, grass2, forest, sand, stone, water;
};
// WriteGround reads Seasons[set - 1], so the rows must stay in the order of the set numbers. If
// GroundSets grew without a new row here, the added set would get zeroed colours, and 0 is the
// key.
const TSeason Seasons[GroundSets] = {
    {Rgb(236, 240, 248), Rgb(214, 222, 236), Rgb(190, 204, 214), Rgb(226, 226, 232), Rgb(178, 180, 190),
     Rgb(70, 110, 170)},
    {Rgb(96, 186, 72), Rgb(120, 200, 90), Rgb(48, 120, 52), Rgb(214, 196, 130), Rgb(140, 134, 120), Rgb(40, 110, 200)},
    {Rgb(110, 170, 50), Rgb(140, 180, 60), Rgb(50, 110, 40), Rgb(226, 206, 140), Rgb(150, 140, 120), Rgb(30, 100, 190)},
    {Rgb(176, 150, 60), Rgb(190, 120, 50), Rgb(140, 80, 40), Rgb(206, 180, 120), Rgb(130, 120, 110), Rgb(40, 90, 160)},
};

// The ghost's blocked mark, drawn keyed over ground and over the ghost alike: a
// frame and a cross in full red, edged dark, so that it stands out on snow, grass,
// autumn ground and on red houses too.
void BlockedMark(TCanvas24& c, int32_t x, int32_t y) {
  // Clears the cell to the key colour first, so that the ground or the ghost shows between the
  // strokes.
  c.FillRect(x, y, TileWidth, TileHeight, 0);
  c.FrameRect(x + 1, y + 1, TileWidth - 2, TileHeight - 2, BlockedMarkEdge, 4);
  // The red frame, two pixels thick, lies one pixel inside the dark one, four thick, which leaves
  // a dark line on both sides of the red.
  c.FrameRect(x + 2, y + 2, TileWidth - 4, TileHeight - 4, BlockedMarkRed, 2);
  for (int32_t d = -2; d <= 2; ++d) {  // the cross three pixels wide, its edges dark
    const uint32_t ink = (d == -2 || d == 2) ? BlockedMarkEdge : BlockedMarkRed;
    c.Line(x + 4 + d, y + 3, x + 23 + d, y + 16, ink);
    c.Line(x + 23 + d, y + 3, x + 4 + d, y + 16, ink);
  }
  for (int32_t d = -1; d <= 1; ++d) {  // where the two edges cross the other stroke
    c.Line(x + 4 + d, y + 3, x + 23 + d, y + 16, BlockedMarkRed);
    c.Line(x + 23 + d, y + 3, x + 4 + d, y + 16, BlockedMarkRed);
  }
}

// Draws tile n of a sheet in one season's colours. The number alone picks the kind of ground, from
// the highest special ranges down; everything below 1750 is grass.
void GroundTile(TCanvas24& c, int32_t n, const TSeason& s) {
  // Tiles are numbered row by row, 20 to a row: tile 1785 is column 5 of row 89. The fixed 20 has
  // to match GroundSheetWidth / TileWidth, from which WriteGround takes its tile count.
  const int32_t x = (n % 20) * TileWidth, y = (n / 20) * TileHeight;
  const auto speckle = [&](uint32_t base, uint32_t dot, int32_t seed) {
    c.FillRect(x, y, TileWidth, TileHeight, base);
    // The dots come from the tile number and not from a random source, so the sheet is the same on
    // every run. Tile 1 starts at (7, 3) and goes on to (18, 10). The steps 11 and 7 share no
    // factor with 28 and 20, so the nine dots do not fall on each other.
    for (int32_t k = 0; k < 9; ++k) c.SetPixel(x + (seed * 7 + k * 11) % 28, y + (seed * 3 + k * 7) % 20, dot);
  };
  if (n >= 1780 && n <= 1794) {  // animated water, two cycles of 10 and 5 phases
    // Tiles 1780 to 1789 are phases 0 to 9 of the long cycle, 1790 to 1794 phases 0 to 4 of the
    // short one.
    const int32_t phase = n < 1790 ? n - 1780 : n - 1790, period = n < 1790 ? 10 : 5;
    c.FillRect(x, y, TileWidth, TileHeight, s.water);
    for (int32_t row = 2; row < TileHeight; row += 6)
      for (int32_t i = 0; i < TileWidth; ++i) {
        // A wave is 14 pixels long, so two fit into 28 pixels and the pattern joins with the next
        // tile. A full cycle moves it by 28 pixels, hence the last phase leads back into the
        // first. Phase 1 of 10 moves it by 28 / 10 = 2 pixels. The cast cuts the height to -1..1.
        const int32_t wave = int32_t(2.0 * std::sin(6.2831853 * (i + phase * 28 / period) / 14.0));
        c.SetPixel(x + i, y + row + wave, Mix(s.water, White, 2, 5));
      }
  } else if (n == 1779) {
    // This case must stay ahead of the one for 1770 and up, which would otherwise draw tile 1779
    // as stone.
    BlockedMark(c, x, y);
  } else if (n >= 1795) {
    speckle(n % 2 ? s.grass : s.grass2, Mix(s.grass, White, 1, 4), n);
  } else if (n >= 1770) {
    speckle(s.stone, Mix(s.stone, Ink, 1, 3), n);
  } else if (n >= 1760) {
    speckle(s.sand, Mix(s.sand, Ink, 1, 6), n);
  } else if (n >= 1750) {
    speckle(s.forest, Mix(s.forest, s.grass, 1, 2), n);
  } else {
    // The remainder gives five steps between the two grass colours, from 0/4 to 4/4, so that
    // neighbouring tiles differ slightly.
    speckle(Mix(s.grass, s.grass2, n % 5, 4), Mix(s.grass, Ink, 1, 5), n);
  }
}

bool WriteGround(TSampleOutput& out) {
  for (int32_t set = 1; set <= GroundSets; ++set) {
    TCanvas24 c(GroundSheetWidth, GroundSheetHeight);
    for (int32_t n = 0; n < (GroundSheetWidth / TileWidth) * (GroundSheetHeight / TileHeight); ++n)
      GroundTile(c, n, Seasons[set - 1]);
    out.Save("GRAPH\\" + GroundSheetFile(set), c);
  }
  // The single saves are not checked; the result is what the output object reports after the last
  // one. The other writers here do the same.
  return out.Ok();
}

// ---- Map objects, mountains, coasts --------------------------------------------------------

void MapObject(TCanvas24& c, int32_t kind, uint32_t body, uint32_t trunk) {
  const int32_t w = c.Width(), h = c.Height();
  if (kind >= 17 && kind <= 39) {  // trees
    // The trunk starts at h - 14 while the crown reaches down to about h - 10. The crown is drawn
    // later and covers the overlap, so no gap opens between them at any tree size.
    c.FillRect(w / 2 - 2, h - 14, 5, 14, trunk);
    if (kind % 2) {
      c.Triangle(w / 2, 0, 2, h - 10, w - 3, h - 10, body);
    } else {
      c.Ellipse(w / 2, (h - 10) / 2, w / 2 - 2, (h - 10) / 2, body);
      c.Ellipse(w / 2 - 3, (h - 10) / 2 - 3, w / 4, (h - 10) / 4, Mix(body, White, 1, 4));
    }
  } else if (kind >= 1 && kind <= 8) {  // rocks
    c.Ellipse(w / 2, h - h / 3, w / 2 - 1, h / 3, body);
    c.Ellipse(w / 2 - 3, h - h / 3 - 3, w / 4, h / 6, Mix(body, White, 1, 3));
  } else {  // bushes, stumps, stones
    c.Ellipse(w / 2, h - h / 3, w / 2 - 1, h / 3 - 1, body);
    c.Text(2, 1, std::to_string(kind), 9, trunk);
  }
}

uint32_t ObjectColor(int32_t kind) {
  // The ranges 17..39 for trees and 1..8 for rocks are repeated in MapObject and
  // SampleTerrainSize. A change in one place must be made in the others, or a kind gets the shape
  // of one group with the size or colour of another.
  if (kind >= 17 && kind <= 39) return Visible(Rgb(30 + kind * 3, 110 + kind * 2, 40));
  if (kind >= 1 && kind <= 8) return Rgb(120 + kind * 8, 118 + kind * 6, 110 + kind * 5);
  return Hue(kind, 48, 150);
}

bool WriteTerrain(TSampleOutput& out, TPictureStreamContents& shadows) {
  for (int32_t k = 0; k < TerrainSpriteCount; ++k) {
    const TSampleSize s = SampleTerrainSize(k);
    // Picture and shadow share one size and are drawn by the same call with different colours, so
    // their outlines match.
    TCanvas24 c(s.Width, s.Height), sh(s.Width, s.Height);
    MapObject(c, k, ObjectColor(k), Rgb(110, 70, 30));
    MapObject(sh, k, Shadow, Shadow);
    out.Save("GRAPH\\" + TerrainSpriteFile(k), c);
    // Items are added in the order of k to a stream that starts empty, so an item's position
    // equals its kind, as the number in its name does.
    TPictureStreamItem& item = shadows.Items.emplace_back();
    item.Name = "LSpr" + std::to_string(k);
    item.GraphicClass = "TBitmap";
    item.GraphicData = sh.BmpBytes();
  }
  for (int32_t i = 0; i < MountainSpriteCount; ++i) {
    TCanvas24 c(56, 40);
    const uint32_t rock = Rgb(130 + (i % 6) * 10, 120 + (i % 5) * 8, 112);
    // The remainders by 5, 6 and 7 repeat together only after 210 pictures, which keeps the
    // mountains varied. Picture 8 has rock (150, 144, 112) and its peak at (26, 5).
    c.Triangle(28 + (i % 7) - 3, 2 + i % 5, 2, 39, 53, 39, rock);
    c.Triangle(28 + (i % 7) - 3, 2 + i % 5, 20 + i % 7, 14, 36 - i % 5, 14, White);
    out.Save("GRAPH\\" + MountainSpriteFile(i), c);
  }
  for (int32_t i = 0; i < CoastSpriteCount; ++i) {
    TCanvas24 c(TileWidth, TileHeight);
    // Bits of i: sand along the top, right, bottom, left edge (and a corner variant).
    const uint32_t sand = Rgb(220, 200, 130);
    // The bits are tested one by one and add up: 3 gives sand along the top and the right edge, 15
    // along all four, and 0 leaves the canvas as it was created.
    if (i & 1) c.FillRect(0, 0, TileWidth, 5, sand);
    if (i & 2) c.FillRect(TileWidth - 6, 0, 6, TileHeight, sand);
    if (i & 4) c.FillRect(0, TileHeight - 5, TileWidth, 5, sand);
    if (i & 8) c.FillRect(0, 0, 6, TileHeight, sand);
    if (i & 16) c.Ellipse(TileWidth / 2, TileHeight / 2, 6, 4, sand);
    out.Save("GRAPH\\" + CoastSpriteFile(i), c);
  }
  return out.Ok();
}

// ---- Buildings -------------------------------------------------------------------------------

void BuildingShape(TCanvas24& c, int32_t top, TSampleSize s, uint32_t wall, uint32_t roof, int32_t built6) {
  // built6: 6 = finished, 1..5 = how far a construction stage has come.
  const int32_t roofH = s.Height / 3, wallTop = top + roofH, wallH = s.Height - roofH;
  // The walls grow upward from a fixed base line. With a height of 120 the roof takes 40 rows and
  // the walls 80, so built6 = 3 raises 40 rows; 6 reaches the eaves, and only then is the roof
  // drawn.
  const int32_t up = wallH * built6 / 6;
  c.FillRect(4, top + s.Height - up, s.Width - 8, up, wall);
  if (built6 == 6) c.Triangle(s.Width / 2, top, 0, wallTop, s.Width - 1, wallTop, roof);
  (void)wallTop;
}

// Fills a one-column sheet: the finished house in frame 0 and the construction stages below it.
// The canvas must be s.Width wide and BuildingStageFrames times s.Height high.
void BuildingPicture(TCanvas24& c, int32_t type, TSampleSize s) {
  const uint32_t wall = Hue(type, 40, 200), roof = Visible(Mix(Hue(type + 13, 40, 150), Ink, 1, 3));
  BuildingShape(c, 0, s, wall, roof, 6);
  const int32_t doorW = 12, doorH = std::min(20, s.Height / 4);
  c.FillRect(s.Width / 2 - doorW / 2, s.Height - doorH, doorW, doorH, Rgb(90, 60, 30));
  c.FrameRect(4, s.Height / 3, s.Width - 8, s.Height - s.Height / 3, Mix(wall, Ink, 1, 2));
  // The name in light letters on a dark plate: the snow's flakes are light, so a
  // flake over the name can fleck the plate between the letters but never cut a
  // stroke of them.
  const std::string_view name = BuildingTypeNames[size_t(type)];
  // The size is worked out before the text is drawn because the plate depends on the text's width.
  // Box, starting size and bold flag must be the same as in the TextIn call for the name below, or
  // plate and lettering would no longer fit.
  const int32_t nameTop = s.Height / 3 + 3, size = c.FittedSize(s.Width - 12, 14, name, 12, true);
  const int32_t plateW = std::min(s.Width - 8, c.TextWidth(name, size, true) + 8);
  c.FillRect((s.Width - plateW) / 2, nameTop - 1, plateW, 16, NamePlate);
  c.FrameRect((s.Width - plateW) / 2, nameTop - 1, plateW, 16, Mix(wall, Ink, 1, 2));
  c.TextIn(6, nameTop, s.Width - 12, 14, name, 12, Parchment, true);
  c.TextIn(s.Width / 2 - 14, s.Height / 6, 28, 12, std::to_string(type), 10, White, true);
  for (int32_t stage = 1; stage < BuildingStageFrames; ++stage) {
    const int32_t top = stage * s.Height;
    // Stage 1 is the one nearest to completion, and each later frame has one sixth less wall. With
    // seven stage frames, stage 1 would pass 6 and get a roof like a finished house.
    BuildingShape(c, top, s, Mix(wall, White, 1, 3), roof, BuildingStageFrames - stage);
    for (int32_t x = 6; x < s.Width - 6; x += 14)
      c.FillRect(x, top + s.Height / 4, 2, s.Height * 3 / 4, Rgb(150, 110, 60));
    c.FillRect(4, top + s.Height / 4, s.Width - 8, 2, Rgb(150, 110, 60));
    c.TextIn(4, top + s.Height - 16, s.Width - 8, 14, "Baustelle " + std::to_string(stage), 11, Ink, true);
  }
}

constexpr TSampleSize LightFrame{16, 12};
constexpr int32_t LightFrames = 4;
constexpr TSampleSize BladeFrame{48, 48};
constexpr int32_t BladeFrames = 8;

void Lights(TCanvas24& c) {
  for (int32_t f = 0; f < LightFrames; ++f) {
    c.FillRect(0, f * LightFrame.Height, LightFrame.Width, LightFrame.Height, Rgb(60, 50, 40));
    // The window brightens by 40 with each frame, up to a red of 240 in the fourth. A fifth frame
    // would come to 280, more than a colour byte holds.
    c.FillRect(2, f * LightFrame.Height + 2, LightFrame.Width - 4, LightFrame.Height - 4,
               Rgb(120 + 40 * f, 100 + 40 * f, 40));
  }
}

void Blades(TCanvas24& c) {
  for (int32_t f = 0; f < BladeFrames; ++f) {
    const int32_t cx = BladeFrame.Width / 2, cy = f * BladeFrame.Height + BladeFrame.Height / 2;
    for (int32_t k = 0; k < 4; ++k) {
      // The eight frames turn the cross by 8/32, a quarter turn. With four equal blades a ninth
      // frame would look like the first, so the loop runs without a jump.
      const double a = 6.2831853 * (k / 4.0 + f / 32.0);
      const int32_t x = cx + int32_t(22 * std::cos(a)), y = cy + int32_t(22 * std::sin(a));
      c.Line(cx, cy, x, y, Rgb(200, 190, 170));
      c.Line(cx + 1, cy, x + 1, y, Rgb(200, 190, 170));
    }
    c.Ellipse(cx, cy, 3, 3, Rgb(120, 80, 40));
  }
}

// Asked by the picture writer and by the record builder alike, so that a second phase picture is
// saved for exactly those types whose record announces two phases.
bool IsWindmill(int32_t type) { return type == btWindmuehle; }

}  // namespace

// The build menu group stored in a building's record. Types not listed fall into group 2, so a
// newly added type lands there unless it gets a case of its own.
uint8_t SampleGroup(int32_t type) {
  switch (type) {
    case btBuergerhaus:
    case btBibliothek:
    case btTheater:
    case btBadehaus:
    case btKrankenhaus:
    case btSicherheitshaus:
    case btWasserreservoir:
    case btArena:
      return 0;
    case btAusbildungshaus:
    case btKornlager:
    case btStall:
    case btGasthaus:
    case btHandelszentrum:
    case btMarkt:
    case btHafen:
      return 1;
    case btWaffenmeisterei:
    case btArmeehuette:
    case btKanonenstellung:
    case btWachturm:
      return 3;
    case btKloster:
    case btKirche:
    case btKathedrale:
      return 4;
    case btHaupthaus:
      return NoBuildMenuGroup;
    default:
      return 2;
  }
}

namespace {

bool HasBox(int32_t type) {
  // Plain type numbers, not the named constants used in SampleGroup: if the building types are
  // renumbered, this list has to be changed by hand.
  static const int32_t types[] = {1, 2, 5, 6, 7, 8, 9, 11, 14, 16, 17, 19, 24, 25, 30, 31, 32, 34, 35};
  return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// Where a building's shadow falls, relative to its finished frame.
struct TShadowOffset {
  int32_t X, Y;
};
// Used for cutting the shadow and for the offset in the building record. Both must use the same
// value, or the cut-out would no longer lie under the house.
constexpr TShadowOffset BuildingShadowOffset{12, 8};

// The renderer lays the shadow over the building, so the shadow is keyed out
// wherever the building's own frame (rows 0.., offset back by the shadow's place)
// is not transparent: a building never darkens its own body.
void KeyOutBody(TCanvas24& shadow, const TCanvas24& body, TShadowOffset offset) {
  for (int32_t y = 0; y < shadow.Height(); ++y)
    for (int32_t x = 0; x < shadow.Width(); ++x) {
      // Converts a shadow pixel into the building's coordinates: with the offset (12, 8), the
      // shadow's corner (0, 0) lies over the building's pixel (12, 8).
      const int32_t bx = x + offset.X, by = y + offset.Y;
      // The lower limit is the shadow's height because body is the whole sheet. With body.Height()
      // the construction stage below frame 0 would also cut holes into the shadow.
      if (bx >= 0 && by >= 0 && bx < body.Width() && by < shadow.Height() && body.Pixel(bx, by) != 0)
        shadow.SetPixel(x, y, 0);
    }
}

bool WriteBuildings(TSampleOutput& out, TPictureStreamContents& shadows) {
  const TBuildingSpriteFile data = SampleBuildingSpriteFile();
  TCanvas24 lights(LightFrame.Width, LightFrame.Height * LightFrames);
  Lights(lights);
  TCanvas24 blades(BladeFrame.Width, BladeFrame.Height * BladeFrames);
  Blades(blades);
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    const TSampleSize s = SampleBuildingSize(t);
    // The sheet has to be painted before the shadow is cut, since KeyOutBody reads its first
    // frame.
    TCanvas24 c(s.Width, s.Height * BuildingStageFrames);
    BuildingPicture(c, t, s);
    out.Save("GRAPH\\" + BuildingSpriteFile(t), c);
    // The same light sheet is saved under every type's name; only the position in the record
    // differs from house to house.
    out.Save("GRAPH\\" + BuildingPhaseFile(t, 0), lights);
    if (IsWindmill(t)) out.Save("GRAPH\\" + BuildingPhaseFile(t, 1), blades);
    TCanvas24 sh(s.Width, s.Height);
    BuildingShape(sh, 0, s, Shadow, Shadow, 6);
    KeyOutBody(sh, c, BuildingShadowOffset);
    TPictureStreamItem& item = shadows.Items.emplace_back();
    item.Name = "BAUSP" + std::to_string(t);
    item.GraphicClass = "TBitmap";
    item.GraphicData = sh.BmpBytes();
  }
  out.SaveBytes("BAUSPR.DAT", WriteBuildingSpriteFile(data));
  return out.Ok();
}

// ---- Figures -------------------------------------------------------------------------------

// A direction index 0..7 as a unit step (up, up-right, right, ..., up-left).
void DirectionStep(int32_t d, int32_t& dx, int32_t& dy) {
  static const int32_t xs[8] = {0, 1, 1, 1, 0, -1, -1, -1}, ys[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  // Masking with 7 wraps the index, so 8 is up again and -1 is up-left.
  dx = xs[d & 7];
  dy = ys[d & 7];
}

void Person(TCanvas24& c, int32_t x, int32_t y, int32_t type, uint32_t coat, int32_t dir, int32_t frame, bool work) {
  // Over four frames the step is 0, 3, 0, -3. It is added to one leg and subtracted from the
  // other, so the legs cross and part again.
  const int32_t step = (frame % 4 == 1) ? 3 : (frame % 4 == 3) ? -3 : 0;
  int32_t dx = 0, dy = 0;
  // Work sheets have a row for every second direction only, so the row number is doubled: row 1
  // faces right, which is direction 2.
  DirectionStep(work ? dir * 2 : dir, dx, dy);
  c.FillRect(x + 11 + step, y + 23, 4, 9, Rgb(90, 60, 36));
  c.FillRect(x + 17 - step, y + 23, 4, 9, Rgb(90, 60, 36));
  c.FillRect(x + 8, y + 10, 16, 14, coat);
  c.FillRect(x + 8, y + 21, 16, 2, Hue(type, 24, 220));
  // The head shifts by two pixels and the small face mark by four, which makes the heading
  // readable in so small a figure.
  c.Ellipse(x + 16 + dx * 2, y + 6, 4, 4, Rgb(236, 190, 150));
  c.FillRect(x + 16 + dx * 4 - 1, y + 5 + dy * 2, 2, 2, Rgb(90, 40, 30));
  if (work) {
    // The tool sinks by two pixels per frame, eight in all, and jumps back up on every fifth
    // frame.
    const int32_t lift = frame % 5;
    c.Line(x + 23, y + 13, x + 29, y + 4 + lift * 2, Rgb(170, 130, 80));
    c.FillRect(x + 27, y + 2 + lift * 2, 4, 3, Rgb(190, 190, 200));
  }
  // Two letters of the type's name tell the figures apart, since the coat shows the owner and not
  // the trade.
  c.TextIn(x + 8, y + 11, 16, 10, Short(FigureTypeNames[size_t(type)], 2), 8, White, true);
}

void Animal(TCanvas24& c, int32_t y, int32_t type, int32_t dir, int32_t frame) {
  int32_t dx = 0, dy = 0;
  DirectionStep(dir, dx, dy);
  const int32_t bob = frame % 2;
  switch (type) {
    case ftFischerboot:
    case ftHandelsboot: {
      const uint32_t hull = type == ftFischerboot ? Rgb(140, 90, 40) : Rgb(110, 60, 30);
      c.Ellipse(16, y + 22 + bob, 13, 5, hull);
      c.FillRect(15, y + 4, 2, 18, Rgb(90, 60, 30));
      // When the boat heads straight up or down, dx is 0 and the sail would collapse into a line;
      // it is then drawn to the right.
      c.Triangle(17, y + 4, 17, y + 18, 17 + 10 * (dx ? dx : 1), y + 16, White);
      break;
    }
    case ftBaer:
      c.Ellipse(16, y + 20 - bob, 12, 8, Rgb(120, 80, 40));
      break;
    case ftWolf:
      c.Ellipse(16, y + 21 - bob, 11, 6, Rgb(140, 140, 150));
      break;
    default:
      c.Ellipse(16, y + 24 - 3 * bob, 6, 4, Rgb(60, 170, 60));
      break;
  }
  // A dark spot at the front end shows the heading, drawn last so that the body does not cover it.
  c.Ellipse(16 + dx * 10, y + 18 + dy * 6 - bob, 3, 3, Ink);
}

bool WriteFigures(TSampleOutput& out) {
  const int32_t f = SampleFigureFrame;
  for (int32_t t = 0; t < FigureTypeCount; ++t) {
    // The second argument of the sheet name changes its meaning here. For persons it is the owner,
    // and one sheet holds frames across and directions down; for animals and boats it is the
    // direction, and each sheet is a single column of frames.
    if (IsPersonFigure(t)) {
      for (int32_t o = 0; o < MaxPlayers; ++o) {
        TCanvas24 walk(FigureFramesPerRow * f, WalkDirections * f), work(FigureFramesPerRow * f, WorkDirections * f);
        for (int32_t fr = 0; fr < FigureFramesPerRow; ++fr) {
          for (int32_t d = 0; d < WalkDirections; ++d) Person(walk, fr * f, d * f, t, OwnerColor(o), d, fr, false);
          for (int32_t d = 0; d < WorkDirections; ++d) Person(work, fr * f, d * f, t, OwnerColor(o), d, fr, true);
        }
        out.Save("GRAPH\\" + FigureWalkSheetFile(t, o), walk);
        out.Save("GRAPH\\" + FigureWorkSheetFile(t, o), work);
      }
    } else {
      for (int32_t d = 0; d < WalkDirections; ++d) {
        TCanvas24 strip(f, FigureFramesPerRow * f);
        for (int32_t fr = 0; fr < FigureFramesPerRow; ++fr) Animal(strip, fr * f, t, d, fr);
        out.Save("GRAPH\\" + FigureWalkSheetFile(t, d), strip);
      }
    }
  }
  return out.Ok();
}

// ---- Effect sprites --------------------------------------------------------------------------

void EffectFrame(TCanvas24& c, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame, int32_t row,
                 int32_t frames) {
  // The arguments x, y, w and h describe one cell of the sheet. The frame drives the animation,
  // while row is the direction and stays 0 for sprites without direction rows.
  const int32_t cx = x + w / 2, cy = y + h / 2;
  // The chain tests upper limits, so it relies on the ascending order of the sprite numbers: each
  // case takes what the earlier ones left. A new sprite number needs its place here and in
  // SampleEffectFrame.
  if (id < esKamin1) {  // owner flags
    c.FillRect(x, y, 1, h, Rgb(90, 70, 50));
    for (int32_t i = 1; i < w; ++i) {
      // The cut-off wave is -1, 0 or 1, so with the added 1 the cloth never rises above its cell.
      const int32_t wave = int32_t(1.5 * std::sin((i + frame * 2) * 0.8));
      c.FillRect(x + i, y + 1 + wave, 1, h / 2 + 1, OwnerColor(id - esOwner0));
    }
  } else if (id < esFire1) {  // chimney smoke
    // Three puffs five pixels apart rise two pixels per frame and start again from below. In a
    // cell 16 high they stand at rows 13, 8 and 3 in frame 0.
    for (int32_t k = 0; k < 3; ++k)
      c.Ellipse(cx + (k - 1) * (frame % 3 - 1), y + h - 3 - ((frame * 2 + k * 5) % h), 3, 3, Rgb(200, 200, 205));
  } else if (id < esSnow1) {  // fire
    c.Triangle(x + 2, y + h - 1, x + w - 3, y + h - 1, cx + frame % 3 - 1, y + 2 + frame % 4, Rgb(240, 120, 20));
    c.Triangle(x + 6, y + h - 1, x + w - 7, y + h - 1, cx, y + h / 2 - frame % 3, Rgb(250, 220, 60));
  } else if (id < esRain1) {  // snow flakes: small crystals, twinkling, a few pixels each
    // The arms are one pixel shorter in odd frames, which makes the flake twinkle; the lower limit
    // 0 leaves the smallest flake as its bare 2 x 2 core. The third size has an 8 x 8 cell and
    // arms of 2 and 1.
    const int32_t arm = std::max(0, id - esSnow1 - (frame & 1));
    c.FillRect(cx - 1, cy - 1, 2, 2, White);
    for (int32_t k = 1; k <= arm; ++k) {
      c.SetPixel(cx - 1 - k, cy - 1, White), c.SetPixel(cx + k, cy, White);
      c.SetPixel(cx, cy - 1 - k, White), c.SetPixel(cx - 1, cy + k, White);
    }
  } else if (id < esRainA) {  // rain drops
    c.Line(x + w - 1, y, x, y + h - 1, Rgb(170, 190, 240));
  } else if (id == esRainA) {  // splash
    c.Ellipse(cx, cy, 1 + frame, 1 + frame / 2, Rgb(180, 200, 250));
  } else if (id < esCannonB) {  // muzzle flash
    // The radius grows from 2 to 10 in frames 0 to 4 and shrinks back to 2 in frames 5 to 9, so
    // the case expects ten frames.
    const int32_t r = 2 + (frame < 5 ? frame : 9 - frame) * 2;
    c.Ellipse(cx, cy, r, r, Rgb(250, 230, 120));
  } else if (id == esCannonB) {
    c.Ellipse(cx, cy, w / 2 - 1, h / 2 - 1, Rgb(56, 56, 60));
  } else if (id == esCannonE || id == esHausExp) {  // explosions
    // The growth is scaled by the number of frames and the cell's shorter side, so both explosions
    // fill their cells towards the end whatever their length. The height follows the cell's
    // proportions.
    const int32_t r = 2 + frame * std::min(w, h) / (2 * frames);
    c.Ellipse(cx, cy, r, r * h / w, Rgb(230, 100, 20));
    c.Ellipse(cx, cy, r / 2, r * h / (2 * w), Rgb(250, 230, 80));
  } else if (id == esPfeil1) {
    c.Line(x + 2, cy, x + w - 3, cy, Rgb(200, 200, 80));
    c.Triangle(x + w - 1, cy, x + w - 6, cy - 4 + frame % 2, x + w - 6, cy + 4 - frame % 2, Rgb(250, 250, 120));
  } else if (id == esBird) {
    int32_t dx = 0, dy = 0;
    DirectionStep(row, dx, dy);
    // Wings up for two frames and down for two. MoveShadows uses the same rhythm, so bird and
    // shadow beat together.
    const int32_t flap = (frame % 4 < 2) ? -4 : 2;
    c.Line(cx - 10, cy + flap, cx, cy, Rgb(60, 50, 46));
    c.Line(cx + 10, cy + flap, cx, cy, Rgb(60, 50, 46));
    c.Ellipse(cx + dx * 3, cy + dy * 2, 2, 2, Rgb(80, 60, 50));
  } else if (id == esFrame0p) {
    // The frame number serves as the player number here: the frames are colours, not an animation.
    c.FillRect(x, y, w, h, OwnerColor(frame));
  } else if (id == esFrame1p) {
    c.Gradient(x, y, w, h, Rgb(60, 220, 60), Rgb(30, 140, 30));
  } else if (id == esHausDest) {
    for (int32_t k = 0; k < 12; ++k)
      c.Ellipse(x + 6 + (k * 13) % (w - 12), y + h - 6 - (k * 7) % (h / 2), 5, 3, Rgb(110 + k * 5, 100, 90));
  } else if (id < esHai) {  // fish jumping an arc
    // Frame 0 starts at the lower left, frame 6 is the top of the arc and frame 12 the landing. In
    // a 24 x 20 cell, frame 6 puts the fish at (11, 5).
    const int32_t px = x + 2 + frame * (w - 6) / 12,
                  py = y + h - 4 - int32_t((h - 8) * std::sin(3.14159 * frame / 12.0));
    c.Ellipse(px, py, 3, 2, Rgb(170, 180, 200));
  } else if (id == esHai) {
    int32_t dx = 0, dy = 0;
    DirectionStep(row, dx, dy);
    c.Triangle(cx - 4, cy + 4, cx + 4, cy + 4, cx + dx * 2, cy - 6 + frame % 2, Rgb(90, 100, 120));
    c.Line(cx - 8, cy + 5, cx + 8, cy + 5, Rgb(200, 220, 240));
  } else if (id == esWood1 || id == esWood2) {
    // The remainders by w - 3 and h - 2 leave room for a chip of 3 x 2 pixels, so none sticks out
    // of the cell.
    for (int32_t k = 0; k < 3; ++k)
      c.FillRect(x + (frame * 3 + k * 5) % (w - 3), y + (frame * 2 + k * 4) % (h - 2), 3, 2, Rgb(190, 140, 70));
  } else if (id == esKartoffel || id == esKorn) {
    const uint32_t plant = id == esKorn ? Rgb(220, 190, 60) : Rgb(70, 150, 50);
    // Each plant gets one pixel taller per frame and starts half as much higher: in frame 4 it is
    // 5 pixels tall and begins 2 rows up.
    for (int32_t row2 = 3; row2 < h; row2 += 5)
      for (int32_t col = 2; col < w; col += 6) c.FillRect(x + col, y + row2 - frame / 2, 2, 1 + frame, plant);
  } else if (id == esBox) {
    c.FillRect(x + 2, y + 2, w - 4, h - 4, frame % 2 ? Rgb(220, 60, 40) : Rgb(200, 150, 80));
    c.Text(x + 5, y + 2, "!", h - 4, White, true);
  } else {  // deposit markers, gold .. stone
    // Looked up by the distance from esBodenGold, held to the six entries. A sprite number without
    // a case above therefore ends here with the first or last colour and does not read past the
    // table.
    static const uint32_t ore[6] = {Rgb(250, 210, 40), Rgb(170, 90, 70),  Rgb(190, 200, 210),
                                    Rgb(64, 64, 70),   Rgb(200, 120, 80), Rgb(160, 160, 150)};
    // A lump of the raw material with a dark rim, so that it reads as a find on
    // grass, rock and snow alike (bare coloured dots looked like faults on the snow).
    const uint32_t col = ore[std::clamp(id - esBodenGold, 0, 5)];
    c.Ellipse(cx, cy, 6 + frame / 2, 4 + frame / 3, Ink);
    c.Ellipse(cx, cy - 1, 4 + frame / 2, 2 + frame / 3, col);
    c.SetPixel(cx - 1, cy - 2, White);
    c.SetPixel(cx, cy - 2, White);
  }
}

bool WriteEffects(TSampleOutput& out) {
  for (int32_t id = 0; id < EffectSpriteCount; ++id) {
    const TEffectSpriteInfo& info = EffectSpriteInfo[size_t(id)];
    const TSampleSize f = SampleEffectFrame(id);
    // Sprites with several rows get frames across and directions down. Those with one row are
    // stacked in a single column, so there the sheet row r is passed as the frame and the
    // direction is 0.
    const bool grid = info.Rows > 1;
    const int32_t cols = grid ? info.Frames : 1, rows = grid ? info.Rows : info.Frames;
    TCanvas24 c(f.Width * cols, f.Height * rows);
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t k = 0; k < cols; ++k)
        EffectFrame(c, id, k * f.Width, r * f.Height, f.Width, f.Height, grid ? k : r, grid ? r : 0, info.Frames);
    out.Save("GRAPH\\" + EffectSpriteFile(id), c);
  }
  return out.Ok();
}

// ---- Scaffolds, frames, markers, overview ------------------------------------------------------

bool WriteExtras(TSampleOutput& out) {
  for (int32_t n = 0; n < ScaffoldPictureCount; ++n) {
    TCanvas24 c(32, 40 * ScaffoldFrames);
    for (int32_t f = 0; f < ScaffoldFrames; ++f) {
      const uint32_t wood = Rgb(160 - n * 10, 120, 70);
      for (int32_t x = 2; x < 32; x += 9) c.FillRect(x, f * 40 + 4, 2, 36, wood);
      for (int32_t y = 8; y < 40; y += 10) c.FillRect(0, f * 40 + y, 32, 2, wood);
      // The bucket moves six pixels per frame and ends at column 31 in the fifth; a sixth frame
      // would put it outside the 32-pixel picture.
      c.FillRect(4 + f * 6, f * 40 + 2, 4, 4, Rgb(220, 200, 60));  // a bucket moving along
    }
    out.Save("GRAPH\\" + ExtraSpriteFile(n), c);
  }
  TCanvas24 bracket(24, 16 * MaxPlayers);
  for (int32_t p = 0; p < MaxPlayers; ++p) {
    const uint32_t col = OwnerColor(p);
    bracket.FillRect(0, p * 16, 8, 2, col);
    bracket.FillRect(0, p * 16, 2, 12, col);
    bracket.FillRect(16, p * 16, 8, 2, col);
    bracket.FillRect(22, p * 16, 2, 12, col);
  }
  out.Save("GRAPH\\" + FrameSpriteFile(0), bracket);
  for (int32_t m = 1; m <= 2; ++m) {
    TCanvas24 c(27, 17 * MarkerFrames);
    const uint32_t col = m == 1 ? Rgb(60, 230, 60) : Rgb(240, 50, 40);
    for (int32_t f = 0; f < MarkerFrames; ++f) {
      // The ring shrinks by one pixel per frame. The inner ellipse is painted in the key colour
      // and leaves a rim two wide: frame 3 is 10 by 6 with a hole of 8 by 4. The lower limits keep
      // the radii from turning negative in long animations.
      const int32_t r = 13 - f;
      c.Ellipse(13, f * 17 + 8, std::max(r, 1), std::max(r * 8 / 13, 1), col);
      c.Ellipse(13, f * 17 + 8, std::max(r - 2, 0), std::max(r * 8 / 13 - 2, 0), 0);
    }
    out.Save("GRAPH\\" + FrameSpriteFile(m), c);
  }
  TCanvas24 box(137, 52, Rgb(60, 50, 40));
  box.FrameRect(0, 0, 137, 26, Rgb(200, 180, 120));
  box.FrameRect(0, 26, 137, 26, Rgb(200, 180, 120));
  out.Save("GRAPH\\MPlayers.bmp", box);
  TCanvas24 icons(12, 12 * MaxPlayers);
  for (int32_t p = 0; p < MaxPlayers; ++p) icons.Ellipse(6, p * 12 + 6, 5, 5, OwnerColor(p));
  out.Save("GRAPH\\MPlayers2.bmp", icons);
  TCanvas24 big(294, 270);
  big.Gradient(0, 0, 294, 270, Rgb(80, 70, 50), Rgb(40, 34, 26));
  big.TextIn(0, 120, 294, 30, "Übersichtskarte", 20, Rgb(220, 200, 150), true);
  out.Save("GRAPH\\BIGMBKGR.bmp", big);
  TCanvas24 small(180, 180);
  small.Gradient(0, 0, 180, 180, Rgb(80, 70, 50), Rgb(40, 34, 26));
  small.TextIn(0, 80, 180, 20, "Karte", 16, Rgb(220, 200, 150), true);
  out.Save("GRAPH\\BIGMBKGR2.bmp", small);
  return out.Ok();
}

// The moving sprites' shadows: picture 0 the bird (frames across, directions down),
// pictures 1..3 one column of rows.
void MoveShadows(TPictureStreamContents& c) {
  const TSampleSize bird = SampleEffectFrame(esBird);
  for (int32_t n = 0; n < 4; ++n) {
    // Only picture 0 has several frames across; in the others k stays 0, so their wings keep the
    // raised position.
    const int32_t cols = n == 0 ? EffectSpriteInfo[esBird].Frames : 1;
    TCanvas24 pic(bird.Width * cols, bird.Height * WalkDirections);
    for (int32_t r = 0; r < WalkDirections; ++r)
      for (int32_t k = 0; k < cols; ++k) {
        const int32_t cx = k * bird.Width + bird.Width / 2, cy = r * bird.Height + bird.Height / 2;
        const int32_t flap = (k % 4 < 2) ? -3 : 2;
        pic.Line(cx - 9, cy + flap, cx, cy, Shadow);
        pic.Line(cx + 9, cy + flap, cx, cy, Shadow);
        pic.Ellipse(cx, cy, 2 + n, 2, Shadow);
      }
    TPictureStreamItem& item = c.Items.emplace_back();
    item.Name = "Schatten" + std::to_string(n);
    // These pictures hold several cells, so the size of one cell is given. The terrain and
    // building shadows are single pictures and leave both fields at their defaults.
    item.PatternWidth = bird.Width;
    item.PatternHeight = bird.Height;
    item.GraphicClass = "TBitmap";
    item.GraphicData = pic.BmpBytes();
  }
}

}  // namespace

TSampleSize SampleBuildingSize(int32_t type) {
  // As wide as the footprint of the sample maps, two rows taller than it.
  const TFootprintSize f = SampleFootprint(type);
  return {f.Width * TileWidth, f.Height * TileHeight + 40};
}

// The cell size for each effect, found by the same ascending chain as in EffectFrame. Several
// drawings there use fixed pixel distances, so a smaller cell here can push them into the
// neighbouring one.
TSampleSize SampleEffectFrame(int32_t id) {
  if (id < esKamin1) return {16, 12};
  if (id < esFire1) return {12, 16};
  if (id < esSnow1) return {24, 24};
  if (id < esRain1) return {4 + 2 * (id - esSnow1), 4 + 2 * (id - esSnow1)};
  if (id < esRainA) return {3, 8 + 2 * (id - esRain1)};
  if (id == esRainA) return {12, 6};
  if (id < esCannonB) return {24, 24};
  if (id == esCannonB) return {8, 8};
  if (id == esCannonE) return {32, 32};
  if (id == esPfeil1) return {16, 16};
  if (id == esBird) return {24, 16};
  if (id == esFrame0p) return {22, 3};
  if (id == esFrame1p) return {224, 6};
  if (id == esHausExp) return {84, 80};
  if (id == esHausDest) return {84, 60};
  if (id < esHai) return {24, 20};
  if (id == esHai) return {32, 20};
  if (id == esWood1 || id == esWood2) return {16, 16};
  if (id == esKartoffel || id == esKorn) return {TileWidth, TileHeight};
  if (id == esBox) return {16, 16};
  return {TileWidth, TileHeight};
}

TSampleSize SampleTerrainSize(int32_t kind) {
  // Widths of 28, 42 or 56 and heights of 40 to 70 mix by the remainders of 3 and 4: kind 17 is 56
  // x 50.
  if (kind >= 17 && kind <= 39) return {28 + (kind % 3) * 14, 40 + (kind % 4) * 10};
  if (kind >= 1 && kind <= 8) return {20 + kind * 2, 14 + kind};
  return {24, 18};
}

// Builds the records that go with the painted sheets. Positions are derived from
// SampleBuildingSize, so they move along when a building's size changes.
TBuildingSpriteFile SampleBuildingSpriteFile() {
  TBuildingSpriteFile file;
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    const TSampleSize s = SampleBuildingSize(t);
    TBuildingSpriteRecord& r = file.Types[t];
    r.PhaseCountMinus1 = IsWindmill(t) ? 1 : 0;
    TBuildingPhase& light = r.Phases[0];
    light.FrameCount = LightFrames;
    light.X = 10;
    light.Y = s.Height / 3 + 18;
    light.Delay = 6;
    light.Transparent = 1;
    // The list is filled with the end mark before the frames are copied in, so it stops right
    // after the last one.
    light.Frames.fill(FrameListEnd);
    // Six steps play the four pictures up and down again. The end pictures 0 and 3 appear once per
    // round, so the light does not pause there.
    const uint16_t cycle[] = {0, 1, 2, 3, 2, 1};
    std::copy(std::begin(cycle), std::end(cycle), light.Frames.begin());
    if (IsWindmill(t)) {
      TBuildingPhase& blades = r.Phases[1];
      blades.FrameCount = BladeFrames;
      blades.X = s.Width / 2 - BladeFrame.Width / 2;
      blades.Y = 0;
      blades.Delay = 2;
      blades.Transparent = 1;
      blades.AlwaysAnimated = 1;
      blades.Frames.fill(FrameListEnd);
      for (uint16_t f = 0; f < BladeFrames; ++f) blades.Frames[f] = f;
    }
    r.Group = SampleGroup(t);
    r.Shadow = {int16_t(BuildingShadowOffset.X), int16_t(BuildingShadowOffset.Y)};
    // The scaffold picture is 32 x 40: half its width to the left of the middle and its full
    // height above the base line, so it stands centred on the ground.
    r.Scaffold = {int16_t(s.Width / 2 - 16), int16_t(s.Height - 40)};
    r.ScaffoldPicture = uint8_t(t % ScaffoldPictureCount);
    r.FlagCount = 1;
    r.Flags[0] = {int16_t(s.Width - 20), 2};
    // The points run from left to right, with every second one 12 rows lower. For a width of 100
    // the first three are at x = 8, 28 and 48.
    for (int32_t i = 0; i < FirePointCount; ++i)
      r.FirePoints[i] = {int16_t(8 + i * (s.Width - 40) / 3), int16_t(s.Height / 3 + (i % 2) * 12)};
    r.Chimneys[0] = {int16_t(s.Width / 4), int16_t(s.Height / 6), 0};
    r.Chimneys[1] = {int16_t(s.Width * 3 / 4 - 12), int16_t(s.Height / 6 + 4), 1};
    // The third chimney is switched off by NoPoint; the two before it smoke.
    r.Chimneys[2] = {NoPoint, 0, 0};
    r.Box = HasBox(t) ? 1 : 0;
  }
  // Markers sparkle slowly; the poorest deposits show every other step.
  for (int32_t c = 0; c < bauspr::DepositClasses; ++c)
    for (int32_t s = 0; s < bauspr::DepositSteps; ++s)
      file.DepositFrames[size_t(c)][size_t(s)] =
          c == 0 && s % 2 ? NoDepositMarker : uint16_t((s / 8) % DepositMarkerFrames);
  for (int32_t n = 0; n < bauspr::Block2Records; ++n) {
    // Records 1 to 39 get a shadow shifted by (6, 4); record 0 and those from 40 on have none.
    const bool shadow = n >= 1 && n < 40;
    file.Anchors[n] = {n, shadow ? 6 : NoShadow, shadow ? 4 : 0};
  }
  return file;
}

bool WriteSampleSprites(TSampleOutput& out) {
  TPictureStreamContents buildings, objects, moving;
  WriteGround(out);
  WriteTerrain(out, objects);
  WriteBuildings(out, buildings);
  WriteFigures(out);
  WriteEffects(out);
  WriteExtras(out);
  MoveShadows(moving);
  // The streams are packed only now, when the terrain and building writers and MoveShadows have
  // filled them. Written earlier, they would lack shadows.
  out.SaveBytes("GRAPH\\BauSprSh.dxg", WriteDxg(buildings));
  out.SaveBytes("GRAPH\\LndSprSh.dxg", WriteDxg(objects));
  out.SaveBytes("GRAPH\\ExtraSpr\\LandMovS.dxg", WriteDxg(moving));
  return out.Ok();
}

}  // namespace tools

// The sample pictures: every file the loaders ask for exists with the geometry
// its table expects, the data files decode, and sprite content keeps clear of
// the colour key.
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "SampleSetFixture.h"
#include "graphics/BuildingSpriteFile.h"
#include "graphics/SpriteNames.h"
#include "graphics/dx/DXPatternLayout.h"
#include "graphics/dx/DXPictureStream.h"
#include "platform/ByteStream.h"
#include "platform/Paths.h"
#include "shell/InterfaceBitmaps.h"
#include "tools/SampleCanvas.h"
#include "tools/SampleScreens.h"
#include "tools/SampleSprites.h"
#include "world/TextTables.h"

namespace {

// Read in one piece: the pictures are megabytes, and this test's code is built
// without optimisation.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  const std::string text = ReadTextFile(path);
  std::vector<uint8_t> bytes(text.size());
  if (!bytes.empty()) std::memcpy(bytes.data(), text.data(), text.size());
  return bytes;
}

std::vector<uint8_t> ReadFile(const std::string& winPath) {
  return ReadBytes(platform::ResolvePath(SampleSet::Folder() + "/" + winPath));
}

struct TBmpSize {
  int32_t Width = 0, Height = 0;
};
TBmpSize BmpSize(const std::vector<uint8_t>& bytes) {
  platform::TByteReader r(bytes);
  r.Seek(18);
  TBmpSize s;
  s.Width = r.I32();
  s.Height = r.I32();
  return s;
}
TBmpSize BmpSizeOf(const std::string& winPath) {
  const std::vector<uint8_t> bytes = ReadFile(winPath);
  EXPECT_GT(bytes.size(), 54u) << winPath;
  return bytes.size() > 54 ? BmpSize(bytes) : TBmpSize{};
}

void ExpectStrips() {
  for (const TInterfaceBitmap& b : InterfaceBitmaps) {
    SCOPED_TRACE(b.File);
    const TBmpSize s = BmpSizeOf(std::string("GRAPH\\") + b.File);
    ASSERT_GT(s.Width, 0);
    EXPECT_EQ(s.Height % std::max<int32_t>(b.Rows, 1), 0);
    EXPECT_EQ(s.Width % std::max<int32_t>(b.Columns, 1), 0);
  }
  EXPECT_EQ(BmpSizeOf("GRAPH\\LOAD600.bmp").Width, 800);
}

void ExpectMapSprites() {
  for (int32_t set = 1; set <= GroundSets; ++set) {
    const TBmpSize s = BmpSizeOf("GRAPH\\" + GroundSheetFile(set));
    EXPECT_EQ(s.Width, 560);
    EXPECT_EQ(s.Height, 1800);
  }
  for (int32_t id = 0; id < EffectSpriteCount; ++id) {
    SCOPED_TRACE(EffectSpriteInfo[size_t(id)].Name);
    const TBmpSize s = BmpSizeOf("GRAPH\\" + EffectSpriteFile(id));
    const tools::TSampleSize f = tools::SampleEffectFrame(id);
    const TEffectSpriteInfo& info = EffectSpriteInfo[size_t(id)];
    EXPECT_EQ(s.Height, f.Height * (info.Rows > 1 ? info.Rows : info.Frames));
    EXPECT_EQ(s.Width, f.Width * (info.Rows > 1 ? info.Frames : 1));
  }
  const TBuildingSpriteFile data = tools::SampleBuildingSpriteFile();
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(BmpSizeOf("GRAPH\\" + BuildingSpriteFile(t)).Height, tools::SampleBuildingSize(t).Height * 6);
    for (int32_t p = 0; p < data.Types[t].PhaseCount(); ++p)
      EXPECT_EQ(BmpSizeOf("GRAPH\\" + BuildingPhaseFile(t, p)).Height % data.Types[t].Phases[p].FrameCount, 0);
  }
  for (int32_t t = 0; t < FigureTypeCount; ++t) {
    SCOPED_TRACE(t);
    const TBmpSize walk = BmpSizeOf("GRAPH\\" + FigureWalkSheetFile(t, 3));
    EXPECT_EQ(walk.Width, IsPersonFigure(t) ? 320 : 32);
    EXPECT_EQ(walk.Height, IsPersonFigure(t) ? 256 : 320);
    if (IsPersonFigure(t)) {
      EXPECT_EQ(BmpSizeOf("GRAPH\\" + FigureWorkSheetFile(t, 0)).Height, 128);
    }
  }
  for (int32_t n = 0; n < TerrainSpriteCount; ++n) EXPECT_GT(BmpSizeOf("GRAPH\\" + TerrainSpriteFile(n)).Width, 0);
  for (int32_t n = 0; n < MountainSpriteCount; ++n) EXPECT_GT(BmpSizeOf("GRAPH\\" + MountainSpriteFile(n)).Width, 0);
  for (int32_t n = 0; n < CoastSpriteCount; ++n) EXPECT_GT(BmpSizeOf("GRAPH\\" + CoastSpriteFile(n)).Width, 0);
  for (int32_t n = 0; n < ScaffoldPictureCount; ++n) EXPECT_GT(BmpSizeOf("GRAPH\\" + ExtraSpriteFile(n)).Width, 0);
  for (int32_t n = 0; n < FrameSpriteCount; ++n) EXPECT_GT(BmpSizeOf("GRAPH\\" + FrameSpriteFile(n)).Width, 0);
}

void ExpectDataFiles() {
  const TBuildingSpriteFile data = ParseBuildingSpriteFile(ReadFile("BAUSPR.DAT"), "BAUSPR.DAT");
  EXPECT_EQ(data.Types[btWindmuehle].PhaseCount(), 2);
  const struct {
    const char* file;
    size_t items;
  } collections[] = {{"GRAPH\\BauSprSh.dxg", 40}, {"GRAPH\\LndSprSh.dxg", 48}, {"GRAPH\\ExtraSpr\\LandMovS.dxg", 4}};
  for (const auto& c : collections) {
    SCOPED_TRACE(c.file);
    const TPictureStreamContents dxg = ReadPictureStream(ReadFile(c.file), c.file);
    ASSERT_EQ(dxg.Items.size(), c.items);
    for (const TPictureStreamItem& item : dxg.Items) {
      // Shadows stay within one 512-pixel block.
      const TBmpSize s = BmpSize(item.GraphicData);
      EXPECT_EQ(CheckPatternGeometry({s.Width, s.Height, item.PatternWidth, item.PatternHeight, 0, 0, false}), "");
      EXPECT_LE(s.Width, 512);
      EXPECT_LE(s.Height, 512);
    }
  }
}

void ExpectHelpAndEndPictures() {
  for (const char* name : {"HLPPAUSE", "HLPNET", "KEYHELP", "HLPBAUO1", "HLPBAUO2", "HLPBAU00", "HLPBAU39"}) {
    const TBmpSize s = BmpSizeOf(std::string("GRAPH\\HELP\\") + name + ".bmp");
    EXPECT_EQ(s.Width, 600) << name;
    EXPECT_EQ(s.Height, 552) << name;
  }
  EXPECT_EQ(BmpSizeOf("GRAPH\\ende\\end111-2.bmp").Height, 120);
  EXPECT_EQ(BmpSizeOf("GRAPH\\ende\\end1-8.bmp").Height, 600);
}

// Pixels of one colour in a rectangle of a 24-bit bottom-up BMP.
int32_t CountColour(const std::vector<uint8_t>& bmp, int32_t x0, int32_t y0, int32_t w, int32_t h, uint32_t rgb) {
  const TBmpSize s = BmpSize(bmp);
  platform::TByteReader r(bmp);
  r.Seek(10);
  const uint32_t pixels = r.U32();
  const size_t rowBytes = size_t(s.Width * 3 + 3) / 4 * 4;
  int32_t n = 0;
  for (int32_t y = y0; y < y0 + h; ++y)
    for (int32_t x = x0; x < x0 + w; ++x) {
      const size_t at = pixels + size_t(s.Height - 1 - y) * rowBytes + size_t(x) * 3;
      if ((uint32_t(bmp[at + 2]) << 16 | uint32_t(bmp[at + 1]) << 8 | bmp[at]) == rgb) ++n;
    }
  return n;
}

void ExpectLabels() {
  // The label of the first map button is drawn in the parchment colour.
  EXPECT_GT(CountColour(ReadFile("GRAPH\\MapPanbtn.bmp"), 0, 0, 54, 19, tools::Rgb(236, 222, 186)), 20);
  // Figure frames carry their type's initials in white on the coat.
  EXPECT_GT(CountColour(ReadFile("GRAPH\\" + FigureWalkSheetFile(0, 0)), 8, 10, 16, 12, tools::Rgb(250, 250, 250)), 4);
}

// The renderer lays a building's shadow over the building: the shadow picture
// must be transparent wherever the building's finished frame stands.
void ExpectShadowsKeyedOutOnTheirBuilding() {
  const TBuildingSpriteFile data = ParseBuildingSpriteFile(ReadFile("BAUSPR.DAT"), "BAUSPR.DAT");
  const TPictureStreamContents dxg = ReadPictureStream(ReadFile("GRAPH\\BauSprSh.dxg"), "BauSprSh.dxg");
  for (const int32_t t : {int32_t(btHaupthaus), int32_t(btBauernhof), int32_t(btKathedrale)}) {
    SCOPED_TRACE(t);
    const std::vector<uint8_t> body = ReadFile("GRAPH\\" + BuildingSpriteFile(t));
    const std::vector<uint8_t>& shadow = dxg.Items[size_t(t)].GraphicData;
    const TBmpSize s = BmpSize(shadow);
    const int32_t dx = data.Types[size_t(t)].Shadow.X, dy = data.Types[size_t(t)].Shadow.Y;
    int32_t overlapping = 0, cast = 0;
    for (int32_t y = 0; y + dy < s.Height; ++y)
      for (int32_t x = 0; x + dx < s.Width; ++x) {
        if (CountColour(shadow, x, y, 1, 1, 0) == 1) continue;
        ++cast;
        if (CountColour(body, x + dx, y + dy, 1, 1, 0) == 0) ++overlapping;
      }
    EXPECT_GT(cast, 0);
    EXPECT_EQ(overlapping, 0);
  }
}

void ExpectSameOnEveryRun() {
  TTempFolder again;
  ASSERT_TRUE(WriteSamplePictures(again.Path()));
  for (const std::string name : {"GRAPH/Map3.bmp", "BAUSPR.DAT", "GRAPH/BauSprSh.dxg", "GRAPH/HandWare.bmp"}) {
    EXPECT_EQ(ReadFile(name), ReadBytes(again.Path() + "/" + name)) << name;
  }
}

// The colour of pixel (x, y) of a 24-bit picture, as 0xRRGGBB.
uint32_t PixelOf(const std::vector<uint8_t>& bmp, int32_t x, int32_t y) {
  platform::TByteReader r(bmp);
  r.Seek(10);
  const uint32_t data = r.U32();
  r.Seek(18);
  const int32_t width = r.I32(), height = r.I32();
  r.Seek(28);
  if (r.U16() != 24 || x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
  const size_t pitch = (size_t(width) * 3 + 3) / 4 * 4;
  const size_t at = data + size_t(height - 1 - y) * pitch + size_t(x) * 3;
  return at + 2 < bmp.size() ? uint32_t(bmp[at + 2]) << 16 | uint32_t(bmp[at + 1]) << 8 | bmp[at] : 0xFFFFFFFF;
}
int32_t ColourDistance(uint32_t a, uint32_t b) {
  int32_t d = 0;
  for (int32_t shift : {0, 8, 16}) d += std::abs(int32_t((a >> shift) & 255) - int32_t((b >> shift) & 255));
  return d;
}

// The face of a button cell (inside its rim, clear of its text).
uint32_t Face(const std::vector<uint8_t>& bmp, int32_t cellX, int32_t cellY) { return PixelOf(bmp, cellX + 3, cellY + 3); }

// The detail buttons and the save slots show their chosen cell (the second row)
// plainly apart from the others, and the save button its three states apart.
void ExpectChosenCellsStandOut() {
  const struct {
    const char* File;
    int32_t Columns, Width, Height;
  } chosenRow[] = {{"GRAPH\\OptDetBt.bmp", 3, 60, 24}, {"GRAPH\\SaveBank.bmp", 16, 24, 20}};
  for (const auto& strip : chosenRow) {
    SCOPED_TRACE(strip.File);
    const std::vector<uint8_t> bmp = ReadFile(strip.File);
    for (int32_t k = 0; k < strip.Columns; ++k) {
      const uint32_t plain = Face(bmp, k * strip.Width, 0), chosen = Face(bmp, k * strip.Width, strip.Height);
      EXPECT_EQ(plain, Face(bmp, 0, 0)) << k;  // every plain cell alike
      EXPECT_GE(ColourDistance(plain, chosen), 60) << k << std::hex << " " << plain << " " << chosen;
    }
  }
  const std::vector<uint8_t> save = ReadFile("GRAPH\\SavokBtn.bmp");
  const uint32_t notReady = Face(save, 0, 0), ready = Face(save, 0, 24), pressed = Face(save, 0, 48);
  EXPECT_GE(ColourDistance(ready, notReady), 60) << std::hex << ready << " " << notReady;
  EXPECT_GE(ColourDistance(ready, pressed), 40) << std::hex << ready << " " << pressed;
}

double Luminance(uint32_t c) { return 0.2126 * (c >> 16 & 255) + 0.7152 * (c >> 8 & 255) + 0.0722 * (c & 255); }

// The ink box of a house's name in its picture, from the list of the pictures' words.
bool NameBox(const std::string& winPath, std::string_view name, int32_t box[4]) {
  std::istringstream list(ReadTextFile(SampleSet::Folder() + "/" + tools::PictureWordsFile));
  for (std::string line; std::getline(list, line);) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    if (f.size() < 8 || f[0] != winPath || f[7] != name) continue;
    for (int32_t k = 0; k < 4; ++k) box[k] = std::atoi(f[size_t(3 + k)].c_str());
    return true;
  }
  return false;
}

// The houses' names stay readable in the snow, which the map draws over them: each
// name's letters are lighter than what lies around them, so that a flake, light as
// well, cannot cut a stroke; and each flake is a small crystal of a few light
// pixels, so that the field (1,024 flakes over the 600 x 552 view, about 320 pixels
// each) flecks at most one pixel in twenty of a name's ground.
void ExpectNamesReadableUnderSnow() {
  double lightestFlake = 255;
  for (int32_t id = esSnow1; id < esSnow1 + 3; ++id) {
    SCOPED_TRACE(EffectSpriteInfo[size_t(id)].Name);
    const std::vector<uint8_t> flakes = ReadFile("GRAPH\\" + EffectSpriteFile(id));
    const tools::TSampleSize f = tools::SampleEffectFrame(id);
    for (int32_t frame = 0; frame < EffectSpriteInfo[size_t(id)].Frames; ++frame) {
      int32_t lit = 0;
      for (int32_t y = 0; y < f.Height; ++y)
        for (int32_t x = 0; x < f.Width; ++x) {
          const uint32_t c = PixelOf(flakes, x, frame * f.Height + y);
          if (c == 0) continue;  // the colour key
          ++lit;
          lightestFlake = std::min(lightestFlake, Luminance(c));
        }
      EXPECT_GT(lit, 0) << frame;
      EXPECT_LE(lit, 16) << frame;
    }
  }
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    const std::string file = "GRAPH\\" + BuildingSpriteFile(t);
    SCOPED_TRACE(file);
    int32_t b[4];
    ASSERT_TRUE(NameBox(file, BuildingTypeNames[size_t(t)], b));
    const std::vector<uint8_t> bmp = ReadFile(file);
    // The ground around the name: the ring of pixels just outside its ink box.
    double ground = 0;
    for (int32_t x = b[0] - 1; x <= b[2]; ++x)
      for (const int32_t y : {b[1] - 1, b[3]}) ground = std::max(ground, Luminance(PixelOf(bmp, x, y)));
    for (int32_t y = b[1]; y < b[3]; ++y)
      for (const int32_t x : {b[0] - 1, b[2]}) ground = std::max(ground, Luminance(PixelOf(bmp, x, y)));
    // The letters: the box's pixels of another colour than the ring's lightest.
    double darkestLetter = 255;
    int32_t letters = 0;
    for (int32_t y = b[1]; y < b[3]; ++y)
      for (int32_t x = b[0]; x < b[2]; ++x) {
        const double l = Luminance(PixelOf(bmp, x, y));
        if (l > ground + 1) darkestLetter = std::min(darkestLetter, l), ++letters;
      }
    ASSERT_GT(letters, 0) << "the name's letters are no lighter than their ground";
    EXPECT_GT(darkestLetter, ground + 60) << "the name's letters do not stand out light from their ground";
    EXPECT_GE(lightestFlake, darkestLetter) << "a flake is darker than the letters it may cover";
  }
}

}  // namespace

// One test case, as the set is written once per test process.
TEST_F(SampleSet, EveryPictureTheLoadersAskForIsThere) {
  ExpectStrips();
  ExpectMapSprites();
  ExpectDataFiles();
  ExpectHelpAndEndPictures();
  ExpectLabels();
  ExpectShadowsKeyedOutOnTheirBuilding();
  ExpectChosenCellsStandOut();
  ExpectNamesReadableUnderSnow();
  ExpectSameOnEveryRun();
}

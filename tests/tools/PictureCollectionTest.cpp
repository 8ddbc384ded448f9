// Picture collections on real (software) surfaces: loading before and after the
// display starts, cutting into blocks, colour keys, restore after a loss, blended
// drawing from any block, and refused files.
#include "DXDrawFixture.h"
#include "fixtures/TempFolder.h"
#include "graphics/dx/DXImageList.h"
#include "graphics/dx/DXPictureStream.h"
#include "tools/BmpWriter.h"
#include "tools/DxgWriter.h"
#include "tools/SampleCanvas.h"

using platform::RECT;

namespace {

// A picture of `columns` x `rows` patterns, pattern k filled with colour (k + 1) * 8 in
// red and a 2-pixel frame of colour 0 (the key) around each.
std::vector<uint8_t> Patterns(int32_t pw, int32_t ph, int32_t columns, int32_t rows) {
  tools::TCanvas24 c(pw * columns, ph * rows);
  for (int32_t k = 0; k < columns * rows; ++k)
    c.FillRect((k % columns) * pw + 2, (k / columns) * ph + 2, pw - 4, ph - 4, tools::Rgb((k + 1) * 8, 200, 40));
  return c.BmpBytes();
}

TPictureStreamItem Item(std::vector<uint8_t> bmp, int32_t pw = 0, int32_t ph = 0) {
  TPictureStreamItem item;
  item.PatternWidth = pw;
  item.PatternHeight = ph;
  item.GraphicClass = "TBitmap";
  item.GraphicData = std::move(bmp);
  return item;
}

std::string WriteFile(const TTempFolder& folder, const std::string& name, const TPictureStreamContents& c) {
  const std::vector<uint8_t> bytes = WriteDxg(c);
  return folder.Write(name, std::string(bytes.begin(), bytes.end()));
}

uint32_t Key(TDirectDrawSurface* s) {
  platform::DDCOLORKEY key{};
  EXPECT_EQ(s->SurfaceInterface()->GetColorKey(platform::DDCKEY_SRCBLT, &key), platform::DD_OK);
  return key.dwColorSpaceLowValue;
}

uint32_t Rgb565(int r, int g, int b) { return uint32_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

}  // namespace

using PictureCollection = DXDrawFixture;

TEST_F(PictureCollection, SurfacesComeWithTheDisplayAndAfterALoss) {
  TTempFolder folder;
  TPictureStreamContents c;
  c.Items = {Item(Patterns(100, 100, 10, 1), 100, 100), Item(Patterns(20, 10, 3, 2))};
  c.Items[1].SystemMemory = true;
  const std::string file = WriteFile(folder, "graph/Sprites.dxg", c);

  TDXImageList list;
  list.SetDXDraw(&Draw);
  list.Items().LoadFromFile(folder.Path() + "\\GRAPH\\SPRITES.DXG");  // any spelling
  ASSERT_EQ(list.Items().Count(), 2);
  TPictureCollectionItem* strip = list.Items().Items(0);
  EXPECT_EQ(strip->SurfaceCount(), 0);  // the display is not there yet
  EXPECT_EQ(strip->PatternWidth(), 100);

  Draw.Initialize();
  ASSERT_TRUE(list.Items().Initialized());
  ASSERT_EQ(strip->SurfaceCount(), 2);  // blocks of 600 and 400
  EXPECT_EQ(strip->Surfaces(0)->Width(), 600);
  EXPECT_EQ(strip->Surfaces(1)->Width(), 400);
  ASSERT_EQ(strip->PatternCount(), 10);
  EXPECT_EQ(strip->Patterns(7).Surface, strip->Surfaces(1));
  EXPECT_EQ(strip->Patterns(7).Rect, (RECT{100, 0, 200, 100}));
  EXPECT_EQ(strip->Surfaces(1)->Pixels(150, 50), Rgb565(64, 200, 40));  // pattern 7's colour
  EXPECT_EQ(Key(strip->Surfaces(0)), 0u);
  TPictureCollectionItem* whole = list.Items().Items(1);
  EXPECT_EQ(whole->SurfaceCount(), 1);
  EXPECT_EQ(whole->PatternCount(), 1);  // pattern 0 = the whole picture

  strip->SetTransparentColor(0x00FF00);  // lime
  platform::LoseAllSurfaces();
  Draw.Restore();
  EXPECT_EQ(strip->Surfaces(1)->Pixels(150, 50), Rgb565(64, 200, 40));
  EXPECT_EQ(Key(strip->Surfaces(0)), Rgb565(0, 255, 0));  // rebuilt with the item's key

  strip->SetTransparentColor(0x0000FF);  // red
  EXPECT_EQ(Key(strip->Surfaces(1)), Rgb565(255, 0, 0));

  Draw.Finalize();
  EXPECT_EQ(strip->SurfaceCount(), 0);
  EXPECT_FALSE(list.Items().Initialized());
}

TEST_F(PictureCollection, DrawAlphaRectTakesThePatternFromItsBlock) {
  TTempFolder folder;
  TPictureStreamContents c;
  c.Items = {Item(Patterns(100, 100, 10, 1), 100, 100)};
  Draw.Initialize();
  TDXImageList list;
  list.SetDXDraw(&Draw);
  list.Items().LoadFromFile(WriteFile(folder, "a.dxg", c));  // made at once: the display is up
  ASSERT_EQ(list.Items().Items(0)->SurfaceCount(), 2);
  TDirectDrawSurface* back = Draw.Surface();
  back->Fill(0);
  // Pattern 7 lies at x 700 of the picture, inside the second block.
  list.Items().Items(0)->DrawAlphaRect(back, RECT{10, 10, 110, 110}, RECT{700, 0, 800, 100}, 255);
  EXPECT_EQ(back->Pixels(60, 60), Rgb565(64, 200, 40));
  EXPECT_EQ(back->Pixels(10, 10), 0u);  // the key stays out
}

TEST_F(PictureCollection, RefusedFilesNameTheFileAndLeaveTheCollectionEmpty) {
  TTempFolder folder;
  TPictureStreamContents wide;
  wide.Items = {Item(Patterns(30, 30, 1, 1)), Item(Patterns(30, 30, 1, 1), 40, 10)};
  TPictureStreamContents broken;
  broken.Items = {Item({'B', 'M', 0, 0, 1})};
  TPictureStreamContents gap;
  gap.Items = {Item(Patterns(30, 30, 1, 1), 10, 10)};
  gap.Items[0].SkipWidth = -10;
  // Five pictures of 2048 x 2048 in a few bytes of run-length data each: 20 million pixels.
  tools::BmpImage blank;
  blank.width = 2048, blank.height = 1, blank.bitCount = 8;
  blank.pixels.assign(2048, 0);
  blank.palette.resize(2);
  std::vector<uint8_t> rle = tools::WriteBmp(blank, {.compression = tools::BmpCompression::Rle8});
  rle[22] = 0, rle[23] = 8;  // height 2048: the rows not in the data stay blank
  TPictureStreamContents huge;
  huge.Items.assign(5, Item(rle));
  const struct {
    const char* name;
    const TPictureStreamContents* contents;
    const char* message;
  } cases[] = {
      {"wide.dxg", &wide, "Eintrag 1: Muster 40 x 10 größer als sein Bild 30 x 30"},
      {"broken.dxg", &broken, "Eintrag 0"},
      {"gap.dxg", &gap, "negativer Abstand"},
      {"huge.dxg", &huge, "Eintrag 4: die Bilder haben mehr als 16777216 Bildpunkte"},
  };
  TPictureCollection pc;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string path = WriteFile(folder, k.name, *k.contents);
    try {
      pc.LoadFromFile(path);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(pc.Count(), 0);
  }
  try {
    pc.LoadFromFile(folder.Path() + "/missing.dxg");
    ADD_FAILURE();
  } catch (const EReadError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.dxg"), std::string::npos);
  }
}

TEST_F(PictureCollection, InitializeNeedsAnInitialisedDisplay) {
  TPictureCollection pc;
  try {
    pc.Initialize(&Draw);
    ADD_FAILURE();
  } catch (const EPictureCollectionError& e) {
    EXPECT_STREQ(e.what(), "TPictureCollection cannot be initialized");
  }
  EXPECT_THROW(pc.Initialize(nullptr), EPictureCollectionError);
}

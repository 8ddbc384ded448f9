// Picture collections (.dxg) as the game reads them: the component stream into an
// image list whose display is running, so every picture is decoded and cut into
// its surfaces and patterns at once, then every pattern drawn once.
#include <cstdlib>
#include <exception>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "graphics/dx/DXDrawsComponent.h"
#include "graphics/dx/DXImageList.h"
#include "platform/DDraw.h"
#include "tools/BmpWriter.h"
#include "tools/DxgWriter.h"
#include "tools/SampleCanvas.h"

namespace {

// The draw component needs a parent that takes window messages; this one drops them all.
class TPlainForm : public platform::WndProcHost {
 protected:
  void WndProc(platform::TMessage&) override {}
};

// The order of the constructor matters: drivers, memory budget, parent, size and colour depth are
// set before Initialize, and the list is attached only to a display already initialized. Members
// are destroyed in reverse, so the list would go before the display it points to.
struct TDisplay {
  TDisplay() {
    // The last argument replaces a value already in the environment, so the dummy drivers are
    // chosen whatever the caller has set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SetVideoMemoryBudget(64u << 20);
    draw.SetParent(&form);
    draw.SetBounds(0, 0, 800, 600);
    draw.Display().SetWidth(800);
    draw.Display().SetHeight(600);
    draw.Display().SetBitCount(16);
    draw.Initialize();
    list.SetDXDraw(&draw);
  }
  TPlainForm form;
  TDXDraw draw;
  TDXImageList list;
};

// Built on first use and kept for all later inputs, because setting up a display for each would be
// slow. It is never deleted, so no destructor runs at exit.
TDisplay& Display() {
  static TDisplay* display = new TDisplay;
  return *display;
}

// Cells are numbered row by row and filled inside a border one pixel wide, each with its own red
// value. With 6x5 cells in 4 columns, cell 5 is column 1, row 1: its fill starts at (7, 6) and is
// 4x3.
std::vector<uint8_t> Strip(int32_t pw, int32_t ph, int32_t columns, int32_t rows) {
  tools::TCanvas24 c(pw * columns, ph * rows);
  for (int32_t k = 0; k < columns * rows; ++k)
    c.FillRect((k % columns) * pw + 1, (k / columns) * ph + 1, pw - 2, ph - 2, tools::Rgb((k + 1) * 8, 200, 40));
  return c.BmpBytes();
}

TPictureStreamItem Item(const std::string& name, std::vector<uint8_t> bmp, int32_t pw, int32_t ph) {
  TPictureStreamItem item;
  item.Name = name;
  item.PatternWidth = pw;
  item.PatternHeight = ph;
  item.GraphicClass = "TBitmap";
  item.GraphicData = std::move(bmp);
  return item;
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  TPictureStreamContents one;
  one.Items = {Item("Strip", Strip(6, 5, 4, 2), 6, 5)};
  seeds.Add("one-strip.dxg", WriteDxg(one));

  TPictureStreamContents several;
  several.ColorTable[4] = 200;
  several.Items = {Item("Bird", Strip(7, 4, 3, 2), 7, 4), Item("Whole", Strip(5, 5, 1, 1), 0, 0),
                   Item("Gaps", Strip(4, 3, 3, 3), 3, 2)};
  several.Items[1].SystemMemory = true;
  several.Items[1].Transparent = false;
  // The strip has 4x3 cells but the patterns are 3x2; a skip of 1 each way makes up the
  // difference, so the patterns keep in step with the cells.
  several.Items[2].SkipWidth = 1;
  several.Items[2].SkipHeight = 1;
  several.Items[2].TransparentColor = 0x00FF00;
  // The bitmap body alone, as the "TDIB" class keeps it.
  TPictureStreamItem dib = Item("Body", {}, 2, 2);
  tools::BmpImage image{.width = 6, .height = 4, .bitCount = 8};
  // Indices stay within 0..2, matching the three palette entries below.
  for (int32_t i = 0; i < 24; ++i) image.pixels.push_back(uint32_t(i % 3));
  image.palette = {{0, 0, 0}, {200, 10, 10}, {10, 200, 10}};
  const std::vector<uint8_t> file = tools::WriteBmp(image, {.compression = tools::BmpCompression::Rle8});
  dib.GraphicClass = "TDIB";
  // The first 14 bytes are the BMP file header, which a bare body does not have.
  dib.GraphicData.assign(file.begin() + 14, file.end());
  several.Items.push_back(dib);
  seeds.Add("several.dxg",
            WriteDxg(several, {{.Index = 0, .ColorIdent = "clFuchsia"}, {}, {.NameAsLongString = true}}));

  TPictureStreamContents empty;
  seeds.Add("empty.dxg", WriteDxg(empty));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDisplay& display = Display();
  TPictureCollection& items = display.list.Items();
  // A refusal can come after some items are loaded or drawn; the Clear below stands outside the
  // try so that it runs then too.
  try {
    TMemoryStream stream(std::vector<uint8_t>(data, data + size));
    items.LoadFromStream(stream, "fuzz.dxg");
    TDirectDrawSurface* target = display.draw.Surface();
    for (int32_t i = 0; i < items.Count(); ++i) {
      TPictureCollectionItem* item = items.Items(i);
      for (int32_t p = 0; p < item->PatternCount(); ++p) {
        const TPictureCollectionItemPattern& pattern = item->Patterns(p);
        // The target rectangle is 40x40 whatever the pattern's size, so patterns of other sizes
        // are scaled, and 128 asks for blending at about half strength.
        item->DrawAlphaRect(target, platform::RECT{0, 0, 40, 40}, pattern.Rect, 128);
      }
    }
  } catch (const std::exception&) {
    // refused
  }
  items.Clear();  // the next input starts from an empty list
  return 0;
}

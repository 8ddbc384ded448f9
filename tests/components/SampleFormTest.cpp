// A form of every control kind, built from its description and composed over a
// display picture; the picture is written into the test's folder ("frames/") for a
// person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScreenFixture.h"
#include "components/FormLoader.h"
#include "components/StdControls.h"
#include "components/uiextcS.h"
#include "components/uiobj.h"
#include "tools/BmpWriter.h"

using platform::RGB;

namespace {

constexpr int32_t W = 400, H = 300;

// Three buttons of two looks each: raised and pressed, in three colours.
void ButtonStrip(TBitmap& b) {
  // Two rows of three cells, 40 by 30 each, counted row by row: cells 0 to 2 are the raised looks,
  // 3 to 5 the pressed ones.
  b.SetSize(120, 60);
  const TColor faces[] = {clRed, clLime, clBlue};
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t k = 0; k < 3; ++k) {
      TCanvas* c = b.Canvas();
      const platform::RECT r{k * 40, row * 30, k * 40 + 40, row * 30 + 30};
      c->Brush.Color = faces[k];
      c->FillRect(r);
      c->Brush.Color = row == 0 ? clWhite : clBlack;
      c->FrameRect(r);
      // Clear for the text only; without the return to bsSolid below, the next cell's face would
      // not be filled.
      c->Brush.Style = TBrushStyle::bsClear;
      c->Font.Color = clWhite;
      c->TextOut(r.left + 12, r.top + 8, row == 0 ? "An" : "Aus");
      c->Brush.Style = TBrushStyle::bsSolid;
    }
}

void Tile(TBitmap& b) {
  b.SetSize(16, 16);
  b.Canvas()->Brush.Color = TColor(0x406080);
  b.Canvas()->FillRect(platform::RECT{0, 0, 16, 16});
  b.Canvas()->Brush.Color = TColor(0x5080A0);
  b.Canvas()->FillRect(platform::RECT{0, 0, 8, 8});
  b.Canvas()->FillRect(platform::RECT{8, 8, 16, 16});
}

// A picture with a black background that a transparent image leaves out.
void Coin(TBitmap& b) {
  b.SetSize(24, 24);
  b.Canvas()->Brush.Color = clBlack;
  b.Canvas()->FillRect(platform::RECT{0, 0, 24, 24});
  b.Canvas()->Brush.Color = clYellow;
  // The rim is not black, or the transparent colour would remove it too.
  b.Canvas()->Pen.Color = TColor(0x0080C0);
  b.Canvas()->Ellipse(2, 2, 22, 22);
}

// The display's picture: bands of green, as a map view would be.
void DisplayPicture(std::vector<uint16_t>& pixels) {
  // Squares of 25 pixels alternate between green 100 and 140. At (160, 5) the sum is 6 + 0, even,
  // so 100: the value the display check below expects.
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      pixels[size_t(y * W + x)] =
          uint16_t(platform::DisplayFormat().Encode(RGB(40, uint8_t(100 + (x / 25 + y / 25) % 2 * 40), 50)));
}

}  // namespace

TEST(SampleForm, EveryControlKindPaintsOverTheDisplay) {
  TForm form;
  form.SetName("SampleForm");
  int32_t paints = 0;
  const THandlerTable handlers = {
      {"BoxPaint", TNotifyEvent([&](TObject* sender) {
         auto* box = dynamic_cast<TPaintBox*>(sender);
         ++paints;
         box->Canvas()->Brush.Color = clWhite;
         box->Canvas()->Pen.Color = clRed;
         box->Canvas()->Ellipse(0, 0, box->Width(), box->Height());
       })},
  };
  // The first entry bears the form's own name and sets the form itself. Parents come before their
  // children here, and a page is named as in Book:Eins. Bitmaps, list items and the current page
  // are not in the description; the code below supplies them through the components' setters.
  LoadForm(
      form,
      {{"SampleForm", "SampleForm", "", {{"Width", W}, {"Height", H}, {"ShowsDisplay", true}}},
       {"TUiPicClip", "Buttons", "", {}},
       {"TUiPanel",
        "Side",
        "",
        {{"Left", 0}, {"Top", 0}, {"Width", 150}, {"Height", H}, {"Background", Ident("tmTile")}}},
       {"TUiPanel",
        "Title",
        "Side",
        {{"Left", 5},
         {"Top", 5},
         {"Width", 140},
         {"Height", 30},
         {"Caption", "Zavrana"},
         {"Bevel.StyleOuter", Ident("bvRaised")},
         {"Bevel.WidthOuter", 2},
         {"Font.Height", -16}}},
       {"TUiImage", "Red", "Side", {{"Left", 5}, {"Top", 45}, {"ClipControl", Ref("Buttons")}}},
       {"TUiImage", "Green", "Side", {{"Left", 55}, {"Top", 45}, {"ClipControl", Ref("Buttons")}}},
       {"TUiImage",
        "Wide",
        "Side",
        {{"Left", 5}, {"Top", 80}, {"Width", 140}, {"Height", 20}, {"Style", Ident("sbStretch")}}},
       {"TUiImage",
        "Coin",
        "Side",
        {{"Left", 110},
         {"Top", 45},
         {"Style", Ident("sbAutosize")},
         {"Transparent.Mode", Ident("tpRBTranspColor")},
         {"Transparent.Color", 0}}},
       {"TUiSimpleLabel",
        "Money",
        "Side",
        {{"Left", 5}, {"Top", 108}, {"Width", 140}, {"Caption", "Geld: 12.500 Taler"}, {"Font.Color", 0xFFFFFF}}},
       {"TUiLabel",
        "Boxed",
        "Side",
        {{"Left", 5},
         {"Top", 128},
         {"AutoSize", false},
         {"Width", 140},
         {"Height", 44},
         {"MultiLine", true},
         {"Alignment", Ident("agCenter")},
         {"Transparent", false},
         {"Color", 0xC0C0C0},
         {"Bevel.StyleOuter", Ident("bvLowered")},
         {"Bevel.WidthOuter", 1},
         {"Caption", "Mehrzeilig\nin der Mitte"}}},
       {"TUiLabelFill",
        "Filled",
        "Side",
        {{"Left", 5}, {"Top", 178}, {"Caption", "F\xFCllung"}, {"Font.Height", -24}, {"Font.Style", 1}}},
       {"TNotebook",
        "Book",
        "Side",
        {{"Left", 5}, {"Top", 215}, {"Width", 140}, {"Height", 80}, {"Pages", "Eins\nZwei\n"}}},
       {"TUiSimpleLabel", "OnOne", "Book:Eins", {{"Width", 130}, {"Caption", "Seite eins"}}},
       {"TUiSimpleLabel", "OnTwo", "Book:Zwei", {{"Width", 130}, {"Caption", "Seite zwei"}, {"Font.Color", 0xFFFFFF}}},
       {"TEdit", "Name", "Book:Zwei", {{"Top", 20}, {"Width", 130}, {"Text", "Spieler 1"}}},
       {"TPaintBox",
        "Box",
        "",
        {{"Left", 170}, {"Top", 20}, {"Width", 80}, {"Height", 50}, {"OnPaint", On("BoxPaint")}}},
       {"TListBox", "List", "", {{"Left", 270}, {"Top", 20}, {"Width", 110}, {"Height", 70}}},
       {"TUiPanel",
        "Picture",
        "",
        {{"Left", 170},
         {"Top", 110},
         {"Width", 210},
         {"Height", 90},
         {"Background", Ident("tmCenter")},
         {"Color", 0x303030},
         {"Hint", "Ein Bild in der Mitte"},
         {"ShowHint", true}}}},
      handlers);
  TBitmap strip, tile, coin;
  ButtonStrip(strip);
  Tile(tile);
  Coin(coin);
  auto* buttons = dynamic_cast<TUiPicClip*>(form.FindComponent("Buttons"));
  // Picture first, then the grid: a row count set while there is no picture is ignored.
  buttons->Clip.SetBitmap(&strip);
  buttons->Clip.SetRows(2);
  buttons->Clip.SetColumns(3);
  // Cell 4 is row 1, column 1: green, pressed. It needs the grid of six above, since in a strip of
  // one cell it would become 0.
  dynamic_cast<TUiImage*>(form.FindComponent("Green"))->SetCell(4);
  auto* wide = dynamic_cast<TUiImage*>(form.FindComponent("Wide"));
  // Wide names no ClipControl, so it shows a strip of its own, one cell of 120 by 60 stretched to
  // 140 by 20.
  wide->Clip.SetBitmap(&strip);
  dynamic_cast<TUiImage*>(form.FindComponent("Coin"))->Clip.SetBitmap(&coin);
  dynamic_cast<TUiPanel*>(form.FindComponent("Side"))->SetBitmap(&tile);
  auto* filled = dynamic_cast<TUiLabelFill*>(form.FindComponent("Filled"));
  filled->FillObject.Gradient().SetColor(clYellow);
  filled->FillObject.Gradient().SetEndColor(clRed);
  filled->FillObject.SetStyle(sfGradient);
  auto* list = dynamic_cast<TListBox*>(form.FindComponent("List"));
  list->SetItems({"Holz", "Stein", "Eisenerz", "Gold"});
  list->SetItemIndex(2);
  // Brings page Zwei to the front, which holds the edit field that gets the focus below.
  dynamic_cast<TNotebook*>(form.FindComponent("Book"))->SetPageIndex(1);
  auto* picture = dynamic_cast<TUiPanel*>(form.FindComponent("Picture"));
  TBitmap centre;
  // Centred in the 210 by 90 panel this leaves 45 pixels left and right and 15 above and below, so
  // it covers x 215 to 334 and y 125 to 184 on the form.
  centre.SetSize(120, 60);
  centre.Canvas()->Brush.Color = TColor(0x2080FF);
  centre.Canvas()->FillRect(platform::RECT{0, 0, 120, 60});
  picture->SetBitmap(&centre);
  picture->SetCaption("Mitte");
  form.Show();
  dynamic_cast<TWinControl*>(form.FindComponent("Name"))->SetFocus();

  // Hover the picture panel long enough for its hint.
  TWindowInput input;
  Screen().Idle(5000);
  // The point lies inside Picture, which has ShowHint set; between the two idle calls the value
  // passed moves on by 1000, and the hint comes up.
  input.Move(300, 150);
  Screen().Idle(6000);

  std::vector<uint16_t> pixels(size_t(W * H));
  // Filled before composing, because what no control covers has to keep the display's pixels.
  DisplayPicture(pixels);
  Screen().Compose(pixels.data(), W, H, W);
  EXPECT_GT(paints, 0);
  const auto px = [&](int32_t x, int32_t y) { return uint32_t(pixels[size_t(y * W + x)]); };
  // Both button points lie 25 rows down in a 30-row cell and inside its one-pixel frame, so they
  // show the face colour.
  EXPECT_EQ(px(8, 70), Px(RGB(255, 0, 0))) << "the red button's first look";
  EXPECT_EQ(px(75, 70), Px(RGB(0, 255, 0))) << "the green button's pressed look";
  // The corner falls at 110 % 16 = 14 and 45 % 16 = 13 of the tile, in its second light square.
  // 0x5080A0 has red in the lowest byte, hence red A0, green 80, blue 50.
  EXPECT_EQ(px(110, 45), Px(RGB(0xA0, 0x80, 0x50))) << "the coin's black corner shows the tiles beneath";
  EXPECT_EQ(px(260, 150), Px(RGB(0xFF, 0x80, 0x20))) << "the centred picture";
  EXPECT_EQ(px(160, 5), Px(RGB(40, 100, 50))) << "the display between the controls";
  ASSERT_TRUE(Screen().HintShowing());

  tools::BmpImage image;
  image.width = W;
  image.height = H;
  image.bitCount = 16;
  // Five bits of red on top, six of green, five of blue; the pixels are copied as they are, so the
  // masks must match the display's format.
  image.masks[0] = 0xF800, image.masks[1] = 0x07E0, image.masks[2] = 0x001F;
  for (uint16_t p : pixels) image.pixels.push_back(p);
  std::filesystem::create_directories("frames");
  EXPECT_TRUE(tools::SaveBmp("frames/sample-form.bmp", image));
  // The bitmaps were declared after the form and are destroyed before it, so the form is hidden
  // while they still exist.
  form.Hide();
}

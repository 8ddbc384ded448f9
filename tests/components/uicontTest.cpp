/*
 * Checks that lists of bitmaps, image strips, strings and waves keep their content through
 * records, streams and files, and that damaged input is refused without losing what they held.
 * Fill builds two items of known content, Describe flattens an item into a string, and two lists
 * count as equal when these strings match. Round trips run over the four kinds through
 * ForAllKinds; list files, drawing, change links and loading on demand have tests of their own.
 */
#include "components/uicont.h"

#include <gtest/gtest.h>

#include "components/CompressedStream.h"
#include "fixtures/TempFolder.h"
#include "platform/ByteStream.h"
#include "platform/Paths.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ItemRecord(const TUiListItem& item) {
  TMemoryStream s;
  item.WriteData(s);
  return s.Bytes();
}

// A RIFF WAVE file of `samples` 8-bit mono samples.
Bytes Wave(uint32_t samples) {
  // The RIFF size leaves out the file's first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for
  // the data header and the samples. The whole file is 44 + samples bytes, so Wave(10) has 54.
  platform::TByteWriter w;
  w.Bytes("RIFF", 4);
  w.U32(36 + samples);
  w.Bytes("WAVEfmt ", 8);
  w.U32(16);
  w.U16(1);
  w.U16(1);
  w.U32(8000);
  w.U32(8000);
  w.U16(1);
  w.U16(8);
  w.Bytes("data", 4);
  w.U32(samples);
  for (uint32_t i = 0; i < samples; ++i) w.U8(uint8_t(i * 3));
  return w.Take();
}

// Gives each place a colour that can be worked out: x adds 8 per step to the low byte, y adds 8
// per step to the second. With base 0x50, pixel (2, 1) is 0x50 + 16 + 0x800 = 0x860.
void Paint(TBitmap& b, int32_t w, int32_t h, TColor base) {
  b.SetSize(w, h, 24);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.Canvas()->SetPixel(x, y, TColor(base + x * 8 + (y * 8 << 8)));
}

// One list of each kind with two items, every field set.
void Fill(TUiCustomContainer& list, bool compressed) {
  for (int n = 0; n < 2; ++n) {
    TUiListItem* item = list.Add();
    item->SetCompressed(compressed);
    item->SetDescription(n == 0 ? "Kornlager" : "");
    // The first item has a description and ident 0, the second no description and ident 700, so
    // both the written and the left-out form of these fields occur.
    item->SetIdent(uint16_t(n * 700));
    // The content depends on n here and below, so items read back in the wrong order show up.
    if (auto* s = dynamic_cast<TUiStringListItem*>(item)) s->Items = {"Größe", "", "Ende " + std::to_string(n)};
    if (auto* w = dynamic_cast<TUiWaveListItem*>(item)) {
      TMemoryStream wave(Wave(3000 + n));
      w->Wave.LoadFromStream(wave);
    }
    if (auto* b = dynamic_cast<TUiBitmapListItem*>(item)) Paint(b->OwnBitmap(), 6 + n, 5, 0x102030);
    if (auto* i = dynamic_cast<TUiImageListItem*>(item)) {
      // The size has to be set before adding, because Add refuses a picture of another size.
      i->SetSize(4, 3);
      i->SetMasked(n == 1);
      TBitmap image;
      for (int k = 0; k < 3; ++k) {
        Paint(image, 4, 3, 0x40 * k);
        i->Add(image);
      }
    }
  }
}

// What a reader can compare of an item.
std::string Describe(TUiListItem& item) {
  std::string d = item.Description() + "|" + std::to_string(item.Ident()) + "|" + std::to_string(item.Compressed());
  if (auto* s = dynamic_cast<TUiStringListItem*>(&item))
    for (auto& line : s->Items) d += "|" + line;
  if (auto* w = dynamic_cast<TUiWaveListItem*>(&item)) d += "|" + std::to_string(w->Wave.Size());
  if (auto* b = dynamic_cast<TUiBitmapListItem*>(&item)) {
    // The sampled pixel is the last one of row 4, the bottom row of what Fill paints, so the
    // bitmap needs at least five rows.
    TBitmap& p = b->OwnBitmap();
    d += "|" + std::to_string(p.Width()) + "x" + std::to_string(p.Height()) + "|" +
         std::to_string(p.Canvas()->Pixel(p.Width() - 1, 4));
  }
  // Samples corner (3, 2) of the third picture, which needs a strip of three or more pictures of
  // at least 4 by 3.
  if (auto* i = dynamic_cast<TUiImageListItem*>(&item))
    d += "|" + std::to_string(i->Count()) + "|" + std::to_string(i->Masked()) + "|" +
         std::to_string(i->PixelColor(2, 3, 2));
  return d;
}

std::vector<std::string> DescribeAll(const TUiCustomContainer& list) {
  std::vector<std::string> all;
  for (int32_t i = 0; i < list.Count(); ++i) all.push_back(Describe(*list.Item(i)));
  return all;
}

// run sees only the base class and cannot create a second list of the same kind, so it gets a
// factory along with the empty list.
template <class List>
void ForEachKind(
    const std::function<void(TUiCustomContainer&, const std::function<std::unique_ptr<TUiCustomContainer>()>&)>& run) {
  List list;
  run(list, [] { return std::make_unique<List>(); });
}

void ForAllKinds(
    const std::function<void(TUiCustomContainer&, const std::function<std::unique_ptr<TUiCustomContainer>()>&)>& run) {
  ForEachKind<TUiBitmapList>(run);
  ForEachKind<TUiImageList>(run);
  ForEachKind<TUiStringList>(run);
  ForEachKind<TUiWaveList>(run);
}

}  // namespace

TEST(UiCont, ItemHeaderFlags) {
  TUiStringListItem empty;
  EXPECT_EQ(ItemRecord(empty), Bytes{0});
  TUiBitmapListItem bitmap;
  EXPECT_EQ(ItemRecord(bitmap), Bytes{0});

  TUiStringListItem item;
  item.SetDescription("ab");
  item.SetIdent(0x1234);
  item.SetCompressed(true);
  // 0x07 joins 0x01 for compressed, 0x02 for a description and 0x04 for an ident. The length byte
  // 2, the letters, and 0x1234 as four bytes, low byte first, follow.
  EXPECT_EQ(ItemRecord(item), (Bytes{0x07, 2, 'a', 'b', 0x34, 0x12, 0, 0}));

  TUiBitmapListItem mono;
  mono.PixelFormat = spf8bit;
  EXPECT_EQ(ItemRecord(mono), Bytes{0x40});
  // Descriptions are cut to what the length byte can hold.
  item.SetDescription(std::string(300, 'd'));
  EXPECT_EQ(item.Description().size(), 255u);
}

TEST(UiCont, ListsRoundTripThroughStreamsWithAndWithoutIndex) {
  ForAllKinds([](TUiCustomContainer& list, const auto& make) {
    for (bool compressed : {false, true}) {
      // Both rounds share the list and Fill appends, so without this the second round would have
      // four items.
      list.Clear();
      Fill(list, compressed);
      for (bool withIndex : {false, true}) {
        SCOPED_TRACE(std::string(ListSignature(list.Kind())) + (compressed ? " compressed" : "") +
                     (withIndex ? " indexed" : ""));
        TMemoryStream s;
        list.SaveToStream(s, withIndex);
        s.SetPosition(0);
        auto back = make();
        back->LoadFromStream(s, withIndex);
        EXPECT_EQ(DescribeAll(*back), DescribeAll(list));
        // Reading has to end exactly behind the last item, or whatever follows the list in a
        // stream would be misread.
        EXPECT_EQ(s.Remaining(), 0);
        if (withIndex) {
          // The index holds each item's position.
          platform::TByteReader r(s.Bytes());
          // The count and two positions of 4 bytes each put the first item at 12.
          ASSERT_EQ(r.U32(), 2u);
          const uint32_t first = r.U32(), second = r.U32();
          EXPECT_EQ(first, 12u);
          TMemoryStream at(s.Bytes());
          at.SetPosition(second);
          auto one = make();
          one->Add()->ReadData(at);
          EXPECT_EQ(Describe(*one->Item(0)), Describe(*list.Item(1)));
        }
      }
    }
  });
}

TEST(UiCont, IndexFlagMustMatchTheStream) {
  TUiStringList list;
  Fill(list, false);
  TMemoryStream s;
  list.SaveToStream(s, true);
  s.SetPosition(0);
  TUiStringList back;
  // Filled compressed, unlike the items in the stream, so that items taken over from it would show
  // in the comparison.
  Fill(back, true);
  const auto before = DescribeAll(back);
  // Read as a stream without index, the index bytes are taken for items: refused,
  // and the list keeps what it had.
  EXPECT_ANY_THROW(back.LoadFromStream(s, false));
  EXPECT_EQ(DescribeAll(back), before);
}

TEST(UiCont, HostileItemRecordsAreRefused) {
  // The first byte announces what follows: 0x02 a description, 0x04 an ident, 0x08 data, 0x09
  // compressed data. The ident bytes 0, 0, 1, 0 make 65536, one more than 16 bits hold; the string
  // count claims 65535 with a single byte left.
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"description cut short", {0x02, 5, 'a'}},
      {"ident wider than 16 bits", {0x04, 0, 0, 1, 0}},
      {"string data count past the end", {0x08, 0xFF, 0xFF, 0, 0, 'x'}},
      {"compressed string data damaged", {0x09, 9, 0, 0, 0, 5, 0, 0, 0, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TUiStringListItem item;
    // Has to survive the failed read, so new data must be decoded completely before it replaces
    // the old.
    item.Items = {"bleibt"};
    TMemoryStream s(c.bytes);
    EXPECT_ANY_THROW(item.ReadData(s));
    EXPECT_EQ(item.Items, std::vector<std::string>{"bleibt"});
  }
  // A wave record whose bytes are no RIFF WAVE file.
  TUiWaveListItem wave;
  TMemoryStream good(Wave(10));
  wave.Wave.LoadFromStream(good);
  TMemoryStream noWave(Bytes{0, 4, 0, 0, 0, 'a', 'b', 'c', 'd'});
  EXPECT_ANY_THROW(wave.ReadData(noWave));
  EXPECT_EQ(wave.Wave.Size(), 54);

  // Image records whose sizes cannot be a strip.
  for (Bytes sizes : {Bytes{0, 0, 0, 0, 4, 0, 0, 0}, Bytes{3, 0, 0, 0, 0xFF, 0xFF, 0, 0}}) {
    // The sizes are 0 and 4 in the first round, 3 and 65535 in the second. The width stays at the
    // 16 of a new item, so refused sizes are not taken over.
    platform::TByteWriter w;
    w.U8(0x08);
    w.Bytes(sizes.data(), sizes.size());
    w.U32(4);
    w.U8(0);
    w.U32(1);
    TMemoryStream s(w.Take());
    TUiImageListItem item;
    EXPECT_THROW(item.ReadData(s), EUiContainerError);
    EXPECT_EQ(item.Width(), 16);
  }
}

TEST(UiCont, ListFiles) {
  TTempFolder folder;
  const std::string path = folder.Path() + "\\Strings.lst";
  TUiStringList strings;
  Fill(strings, true);
  strings.SaveToFile(path);
  {
    // TFileStream gets a resolved path here, while SaveToFile and LoadFromFile take the backslash
    // form as it is.
    TFileStream f(platform::ResolvePath(path), TFileStream::fmOpenRead);
    const TUiListFileHeader header = TUiCustomContainer::OpenListFile(f, true);
    EXPECT_EQ(header.Kind, lkStringList);
    EXPECT_EQ(header.Count, 2);
    EXPECT_EQ(header.Index.size(), 2u);
    // Positions count from the start of the file: 9 bytes before the count, 4 for the count and
    // two positions of 4 bytes put the first item at 21.
    EXPECT_EQ(header.Index[0], 9u + 4 + 8);
  }
  TUiStringList back;
  back.LoadFromFile(path);
  EXPECT_EQ(DescribeAll(back), DescribeAll(strings));

  TUiStringListItem second;
  back.LoadItemFromFile(path, 1, second);
  EXPECT_EQ(Describe(second), Describe(*strings.Item(1)));

  const std::string refused = "Datei " + path + " kann nicht geöffnet werden";
  TUiWaveList waves;
  // Caught by hand because the message is compared too: it has to name the path as the caller gave
  // it.
  try {
    waves.LoadFromFile(path);
    FAIL();
  } catch (const EUiContainerError& e) {
    EXPECT_EQ(e.Message(), refused);
  }
  // Item numbers start at 0, so with two items 2 is the first one past the end.
  for (int32_t number : {-1, 2, 1000}) EXPECT_THROW(back.LoadItemFromFile(path, number, second), EUiContainerError);
  EXPECT_ANY_THROW(back.LoadFromFile(folder.Path() + "\\fehlt.lst"));

  for (TUiListKind kind : {lkImageList, lkBitmapList, lkWaveList, lkStringList, lkRichTextList})
    EXPECT_EQ(std::string(ListSignature(kind)).size(), 8u);
  EXPECT_EQ(ListExtension(lkRichTextList, true), ".rtf");
  EXPECT_EQ(ListExtension(lkImageList, false), "iml");
}

TEST(UiCont, HostileListFilesAreRefused) {
  TTempFolder folder;
  TUiStringList strings;
  Fill(strings, false);
  const std::string good = folder.Path() + "/good.lst";
  strings.SaveToFile(good);
  Bytes bytes;
  {
    TFileStream f(good, TFileStream::fmOpenRead);
    bytes.resize(size_t(f.Size()));
    f.Read(bytes.data(), f.Size());
  }
  // Each variant changes its own copy of the good file. The count lies in bytes 9 to 12 and the
  // first position in bytes 13 to 16, low byte first: 0x7F in byte 12 makes the count 0x7F000002,
  // 0x80 sets its sign bit, and 0x7F in byte 14 moves position 21 to 0x7F15.
  auto variant = [&](std::function<void(Bytes&)> change) {
    Bytes b = bytes;
    change(b);
    return std::string(b.begin(), b.end());
  };
  // A whole list is read item after item, past the index; only reading one item
  // goes through the index.
  struct Case {
    const char* what;
    std::string content;
    bool listReadable;
  } cases[] = {
      {"empty", "", false},
      {"unknown signature", variant([](Bytes& b) { b[1] = 'X'; }), false},
      {"truncated", variant([](Bytes& b) { b.resize(b.size() - 3); }), false},
      {"huge count", variant([](Bytes& b) { b[12] = 0x7F; }), false},
      {"negative count", variant([](Bytes& b) { b[12] = 0x80; }), false},
      {"index past the end", variant([](Bytes& b) { b[14] = 0x7F; }), true},
      {"index inside the index", variant([](Bytes& b) { b[13] = 2; }), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.Write("bad.lst", c.content);
    TUiStringList list;
    Fill(list, true);
    const auto before = DescribeAll(list);
    if (c.listReadable) {
      TUiStringList whole;
      EXPECT_NO_THROW(whole.LoadFromFile(path));
      EXPECT_EQ(whole.Count(), 2);
    } else {
      EXPECT_ANY_THROW(list.LoadFromFile(path));
    }
    TUiStringListItem item;
    // In the two index cases the damaged position is that of item 0, yet reading item 1 is refused
    // as well: the index has to hold as a whole.
    EXPECT_ANY_THROW(list.LoadItemFromFile(path, 1, item));
    EXPECT_EQ(DescribeAll(list), before);
  }
}

TEST(UiCont, ImageStrips) {
  TUiImageListItem item;
  item.SetSize(4, 3);
  item.SetMasked(true);
  TBitmap image, mask, wrong;
  Paint(image, 4, 3, 0x000050);
  mask.SetSize(4, 3, 24);
  mask.Canvas()->Brush.Color = clBlack;
  mask.Canvas()->FillRect(platform::RECT{0, 0, 4, 3});
  mask.Canvas()->SetPixel(1, 1, clWhite);  // one transparent pixel
  item.Add(image, &mask);
  Paint(wrong, 5, 3, 0);
  try {
    item.Add(wrong);
    FAIL();
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_EQ(e.Message(), "Ungültige Bildgröße");
  }
  EXPECT_EQ(item.Count(), 1);
  // The colour comes from the bottom-left pixel (0, 2): 0x50 + 0x1000 = 0x1050. A picture number
  // that does not exist gives white.
  EXPECT_EQ(item.TransparentColor(0), TColor(0x000050 + (2 * 8 << 8)));
  EXPECT_EQ(item.TransparentColor(5), clWhite);

  TBitmap canvas;
  canvas.SetSize(8, 6, 24);
  canvas.Canvas()->Brush.Color = clRed;
  canvas.Canvas()->FillRect(platform::RECT{0, 0, 8, 6});
  item.Draw(*canvas.Canvas(), platform::RECT{0, 0, 4, 3}, 0);
  EXPECT_EQ(TColor(canvas.Canvas()->Pixel(1, 1)), clRed);  // through the mask
  EXPECT_EQ(TColor(canvas.Canvas()->Pixel(2, 1)), TColor(0x000050 + 16 + (8 << 8)));

  // An unmasked strip leaves out its bottom-left colour.
  TUiImageList list;
  auto* plain = dynamic_cast<TUiImageListItem*>(list.Add());
  ASSERT_NE(plain, nullptr);
  plain->SetSize(4, 3);
  plain->Add(image);
  EXPECT_EQ(list.SubImageCount(0), 1);
  EXPECT_EQ(list.EntryWidth(0), 4);
  EXPECT_EQ(list.EntryWidth(1), 0);
  EXPECT_EQ(list.TransparentColor(1), clWhite);
  // Drawn at (4, 3), the bottom-left pixel falls on (4, 5), which stays red. Its neighbour (1, 2)
  // falls on (5, 5) with 0x50 + 8 + 0x1000 = 0x1058.
  list.Draw(*canvas.Canvas(), 4, 3, 0);
  EXPECT_EQ(TColor(canvas.Canvas()->Pixel(4, 5)), clRed);
  EXPECT_EQ(TColor(canvas.Canvas()->Pixel(5, 5)), TColor(0x000050 + 8 + (16 << 8)));
  TBitmap copy;
  EXPECT_TRUE(list.CopyEntry(0, copy));
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_FALSE(list.CopyEntry(0, copy, 1));

  // Appending another item: same size only, and never past the widest strip.
  TUiImageListItem more;
  more.SetSize(4, 3);
  for (int i = 0; i < 3; ++i) more.Add(image);
  plain->AddImages(more);
  EXPECT_EQ(plain->Count(), 4);
  TUiImageListItem other;
  other.SetSize(3, 3);
  EXPECT_THROW(plain->AddImages(other), EInvalidGraphicOperation);
  TUiImageListItem wide;
  // One picture already fills the widest strip, so the second is refused and the count stays at 1.
  wide.SetSize(TUiImageListItem::MaxStripWidth, 1);
  TBitmap line;
  Paint(line, TUiImageListItem::MaxStripWidth, 1, 0);
  wide.Add(line);
  try {
    wide.Add(line);
    FAIL();
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_EQ(e.Message(), "Zu viele Bilder");
  }
  EXPECT_EQ(wide.Count(), 1);

  // The older "Bitmap" form: the image part alone, read for the item's size.
  TMemoryStream old;
  WriteInteger(old, 2);
  TBitmap two;
  Paint(two, 8, 3, 0x11);
  WriteBitmap(old, two, false);
  old.SetPosition(0);
  TUiImageListItem legacy;
  // This form carries no picture size, so it must be set before reading: a width of 8 at 4 each
  // makes two pictures. Picture 1 starts at strip column 4, hence 0x11 + 4 * 8.
  legacy.SetSize(4, 3);
  legacy.ReadBitmapProperty(old);
  EXPECT_EQ(legacy.Count(), 2);
  EXPECT_EQ(legacy.PixelColor(1, 0, 0), TColor(0x11 + 32));
}

TEST(UiCont, ChangeLinksAndNotification) {
  auto container = std::make_unique<TUiContainer>();
  TUiChangeLink link, other;
  int fired = 0, own = 0;
  link.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &link);
    ++fired;
  };
  container->OnChange = [&](TObject*) { ++own; };
  container->Attach(link);
  // This link has no handler; notifying must cope with that.
  container->Attach(other);
  TUiListItem* item = container->StringList.Add();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(own, 1);
  item->SetDescription("neu");
  EXPECT_EQ(fired, 2);
  container->Detach(link);
  // Clear reports a change although the bitmap list is already empty: own reaches 3, while fired
  // stays at 2 because the link is detached.
  container->BitmapList.Clear();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(own, 3);
  // A container that goes first leaves its links detached.
  container->Attach(link);
  // The link outlives the container, so its pointer back has to be cleared or it would point at a
  // destroyed object.
  container.reset();
  EXPECT_EQ(link.Container(), nullptr);

  TUiStringList a, b;
  Fill(a, true);
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  // Copying two items with all their fields is reported as one change.
  b.Assign(a);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(DescribeAll(b), DescribeAll(a));
}

TEST(UiCont, DefaultListMarkers) {
  EXPECT_EQ(ListFromMarker("UICBML30"), &DefaultContainer().BitmapList);
  EXPECT_EQ(ListFromMarker("UICIML30"), &DefaultContainer().ImageList);
  EXPECT_EQ(ListFromMarker("UICWVL30"), nullptr);
  EXPECT_EQ(DefaultListMarker(&DefaultContainer().ImageList), "UICIML30");
  // A default list is known by its identity, not its kind: another bitmap list has no marker.
  TUiBitmapList mine;
  EXPECT_EQ(DefaultListMarker(&mine), "");
  EXPECT_TRUE(IsDefaultList(&DefaultContainer().BitmapList));
  EXPECT_FALSE(IsDefaultList(&mine));
}

TEST(UiCont, BitmapsOnDemand) {
  TTempFolder home;
  // Makes the temporary folder the place where the files named without a folder below are found.
  TScopedEnv env("ZAV_HOME", home.Path());
  TUiBitmapList source;
  Fill(source, true);
  source.SaveToFile(home.Path() + "\\Bilder.lst");
  TBitmap numbered;
  Paint(numbered, 9, 2, 0x2000);
  // Saved in capitals, while the name looked up is written differently, so the search has to
  // ignore case.
  numbered.SaveToFile(home.Path() + "/BIL700.BMP");

  TUiBitmapList list;
  list.FileName = "Bilder.lst";
  auto* item = dynamic_cast<TUiBitmapListItem*>(list.Add());
  ASSERT_NE(item, nullptr);
  item->SetIdent(1);
  EXPECT_TRUE(item->Bitmap().Empty());  // mode 0: own data only

  list.LoadMode = lmListFile;
  // Ident 1 picks the second item, counting from 0, which Fill paints 6 + 1 = 7 wide.
  EXPECT_EQ(item->Bitmap().Width(), 7);  // picture number 1 of the list file

  // Drops the picture loaded before, so that the width of 9 has to come from the numbered file.
  item->Clear();
  item->SetIdent(700);
  list.LoadMode = lmNumberedFile;  // "Bil" + 700 + ".bmp" in the program folder
  EXPECT_EQ(item->Bitmap().Width(), 9);

  // In these modes asking for the picture throws instead of handing back an empty bitmap.
  for (TUiLoadMode mode : {lmResource, lmLibrary}) {
    item->Clear();
    list.LoadMode = mode;
    EXPECT_THROW(item->Bitmap(), EUiContainerError);
  }
}

// List files of the component library's containers: a whole list of each kind, and
// one item through the file's index.
#include <exception>
#include <vector>

#include "components/uicont.h"
#include "fuzz/FuzzTarget.h"
#include "tools/FileBytes.h"
#include "tools/WaveWriter.h"

namespace {

// The list can only be saved to a path here, so its bytes take the way through a scratch file.
// Every call uses the same path; the result is a copy and outlives the next call.
std::vector<uint8_t> ListFile(TUiCustomContainer& list) {
  const std::string path = FuzzScratchFolder() + "/seed.lst";
  list.SaveToFile(path);
  TFileStream file(path, TFileStream::fmOpenRead);
  std::vector<uint8_t> bytes(size_t(file.Size()));
  file.Read(bytes.data(), file.Size());
  return bytes;
}

// Each reading starts with a new list inside its own try, so neither a refusal nor a half-filled
// list carries over to the next one.
template <class List>
void Load(const std::string& path) {
  try {
    List list;
    list.LoadFromFile(path);
  } catch (const std::exception&) {}
  // The seeds hold two items each, so both numbers exist in them; a damaged index is tried at both
  // places.
  for (int32_t number : {0, 1}) {
    try {
      List list;
      // The item comes from the list itself, so it has the kind that belongs to List.
      TUiListItem* item = list.Add();
      list.LoadItemFromFile(path, number, *item);
    } catch (const std::exception&) {}
  }
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  for (bool compressed : {false, true}) {
    const std::string form = compressed ? "-compressed" : "";
    TUiStringList strings;
    TUiWaveList waves;
    TUiBitmapList bitmaps;
    TUiImageList images;
    for (int n = 0; n < 2; ++n) {
      // Add returns the base item type; the cast holds because each list makes items of its own
      // kind.
      auto* s = static_cast<TUiStringListItem*>(strings.Add());
      s->SetCompressed(compressed);
      s->SetDescription("Text " + std::to_string(n));
      s->Items = {"Größe", "Ende"};
      auto* w = static_cast<TUiWaveListItem*>(waves.Add());
      w->SetCompressed(compressed);
      // The samples are constant: 100 zeros for item 0, 100 times 900 for item 1.
      TMemoryStream sound(tools::WriteWave(tools::WaveFrom16(11025, 1, std::vector<int16_t>(100, int16_t(n * 900)))));
      w->Wave.LoadFromStream(sound);
      auto* b = static_cast<TUiBitmapListItem*>(bitmaps.Add());
      b->SetCompressed(compressed);
      b->SetIdent(uint16_t(n + 1));
      b->OwnBitmap().SetSize(5, 4, 24);
      auto* i = static_cast<TUiImageListItem*>(images.Add());
      i->SetCompressed(compressed);
      i->SetSize(4, 4);
      // Only the second item is masked, so one file holds both forms.
      i->SetMasked(n == 1);
      TBitmap image;
      image.SetSize(4, 4, 24);
      i->Add(image);
    }
    seeds.Add("strings" + form + ".lst", ListFile(strings));
    seeds.Add("waves" + form + ".lst", ListFile(waves));
    seeds.Add("bitmaps" + form + ".lst", ListFile(bitmaps));
    seeds.Add("images" + form + ".lst", ListFile(images));
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FuzzScratchFolder() + "/input.lst";
  // Without this return, a failed save could leave the previous input's file to be read in place
  // of this one.
  if (!tools::SaveFileBytes(path, std::vector<uint8_t>(data, data + size))) return 0;
  // The input does not say which kind of list it is, so all four readers get the same file, and a
  // seed of one kind also tests how the others take it.
  Load<TUiStringList>(path);
  Load<TUiWaveList>(path);
  Load<TUiBitmapList>(path);
  Load<TUiImageList>(path);
  return 0;
}

/*
 * Fills the main window's panels and strips with their pictures and puts the buttons and notebooks
 * into their starting state. LoadInterfaceBitmaps walks the picture table by index; LoadEntry
 * finds each row's target on the form, and ReadPicture reads the file and checks it against the
 * grid. The sprite collections and the redraw of the option bars are hooked in at fixed positions
 * of that walk. The form must already be built, since targets are found by component name.
 */
#include "shell/InterfaceBitmaps.h"

#include <string>

#include "graphics/dx/DIB.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "shell/MainForm.h"
#include "shell/OptionsPage.h"
#include "shell/ResourceLoaders.h"
#include "shell/Support.h"
#include "world/DataPaths.h"

namespace {

// The strip the picture goes into: a shared strip, or an image's own.
TUiClip* StripOf(TMainForm& form, const TInterfaceBitmap& b) {
  // The component's real class decides here, not the row's Kind. An unknown name gives nullptr,
  // and LoadEntry then skips the row without reading its file.
  TComponent* c = form.FindComponent(b.Target);
  if (auto* clip = dynamic_cast<TUiPicClip*>(c)) return &clip->Clip;
  if (auto* image = dynamic_cast<TUiImage*>(c)) return &image->Clip;
  return nullptr;
}

// The picture as the display's format, which the window composes fastest.
void ReadPicture(TBitmap& picture, const char* file, uint16_t rows, uint16_t columns) {
  PumpMessages(9);
  const std::string path = ExistingPicturePath(file);
  const std::unique_ptr<TDIB> read = LoadInterfacePicture(path);
  // Rows and columns must be at least 1, as they are divisors below. With 3 rows a height of 90
  // passes as cells of 30, while 100 is refused.
  const int32_t w = read->Width(), h = read->Height();
  // A grid that does not divide the picture is refused, as the strip would cut
  // cells of different sizes.
  if (w < 1 || h < 1 || w % columns != 0 || h % rows != 0)
    throw EResourceError(path + ": " + std::to_string(w) + " x " + std::to_string(h) + " Pixel, nicht in " +
                         std::to_string(rows) + " x " + std::to_string(columns) + " gleiche Felder teilbar");
  picture.SetSize(w, h);
  picture.Canvas()->Draw(0, 0, read.get());
}

void LoadEntry(TMainForm& form, const TInterfaceBitmap& b) {
  // A grid of 0 keeps the one cell a fresh picture has.
  const uint16_t rows = b.Rows ? b.Rows : 1, columns = b.Columns ? b.Columns : 1;
  if (b.Kind == TInterfaceTarget::Panel) {
    TBitmap picture;
    ReadPicture(picture, b.File, rows, columns);
    if (auto* panel = dynamic_cast<TUiPanel*>(form.FindComponent(b.Target))) panel->SetBitmap(&picture);
  } else if (TUiClip* strip = StripOf(form, b)) {
    LoadStripPicture(*strip, b.File, rows, columns);
  }
}

void SetCell(TMainForm& form, const char* name, uint16_t cell) { form.Image(name).SetCell(cell); }

void ShowPage(TNotebook* book, const char* page) {
  if (book) book->SetPageIndex(book->FindPage(page));
}

}  // namespace

void LoadStripPicture(TUiClip& strip, const char* file, uint16_t rows, uint16_t columns) {
  TBitmap picture;
  ReadPicture(picture, file, rows, columns);
  // The grid is set after the picture because the new picture starts as one cell.
  strip.SetBitmap(&picture);  // a grid of one cell
  strip.SetRows(rows);
  strip.SetColumns(columns);
}

void LoadInterfaceBitmaps(TMainForm& form) {
  for (int32_t i = 0; i < InterfaceBitmapCount; ++i) {
    // Both hooks run before entry i is loaded, so the collections follow entries 0 to 23.
    if (i == InterfaceBitmapsBeforeCollections) {
      LoadInterfaceCollections();
    }
    if (i == InterfaceBitmapsBeforeBars) {
      ShowGameSpeedBar();
      ShowScrollSpeedBar();
      ShowMusicVolumeBar();
      ShowSoundVolumeBar();
      ShowDetailBar();
    }
    LoadEntry(form, InterfaceBitmaps[size_t(i)]);
    // Held as a std::string so that == compares the text and not the pointers.
    const std::string file = InterfaceBitmaps[size_t(i)].File;
    if (file == "MapPanbtn.bmp") {
      // These are the off and closed cells, all within the 6 cells (0 to 5) of the 3 x 2 grid just
      // loaded.
      SetCell(form, "SEKImage", 3);
      SetCell(form, "GeoImage", 5);
      SetCell(form, "BigMapImage", 1);
    } else if (file == "SavokBtn.bmp") {
      SetCell(form, "SaveOkBtn", 0);
      // Slot 1 shows cell 0 and slot 16 cell 15.
      for (int32_t n = 1; n <= 16; ++n)
        if (TUiImage* slot = form.SaveBank(n)) slot->SetCell(uint16_t(n - 1));
    } else if (file == "SavExOk.bmp") {
      SetCell(form, "GameExitOk", 0);
    } else if (file == "SavExNo.bmp") {
      SetCell(form, "GameExitNo", 0);
    }
  }
  ShowPage(form.AAOptionsNotebook, "Speed");
  ShowPage(form.AABauObjPanel, "StartView");
}

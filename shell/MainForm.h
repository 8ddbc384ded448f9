#pragma once
// The game's main window as the game code sees it: its named controls with their
// state (image cells, label texts, visibility, notebook pages), the game timer,
// the music device and the status line text. The controls are built from the
// window's description (the layout table of MainFormLayout.cpp and its events).
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "components/FormLoader.h"
#include "components/MPlayer.h"
#include "components/uimmS.h"
#include "components/uiobj.h"
#include "components/uistdcS.h"
#include "world/GameFlags.h"  // StatusText

class TMainForm : public TForm {
 public:
  TMainForm();

  // Side panel, its inner notebooks, the top bar.
  TNotebook* AABauObjPanel = nullptr;       // pages: 3 info, 6 building, 8 figure, 9 start view
  TNotebook* AAGebaeudeNoteBook = nullptr;  // one page per building type, 40 under construction, 41 foreign
  TNotebook* AAOptionsNotebook = nullptr;
  TNotebook* AATopNotebook = nullptr;
  TUiPanel* MapPanel = nullptr;
  TUiPanel* BigMapPanel = nullptr;
  TUiPanel* AABottomPanel = nullptr;
  TControl* DXDraw = nullptr;  // the drawing surface under everything: the map's mouse

  // Images whose cells are game settings or states.
  TUiImage* gv04steuer = nullptr;     // tax level 0..3
  TUiImage* Zollimage = nullptr;      // customs level 0..3
  TUiImage* topversorgung = nullptr;  // trend arrows: 0 level, 1 rising, 2 falling
  TUiImage* topeeinwohner = nullptr;
  TUiImage* Verk2mengei = nullptr;  // trade-page levels
  TUiImage* verk2preisi = nullptr;
  TUiImage* verkmenge = nullptr;
  TUiImage* verk1preis = nullptr;
  TUiImage* GebaeudeImage = nullptr;  // type of the building last clicked
  TUiImage* Kaufen_alle_Image = nullptr;
  // Buttons. Their on/off cells differ per button:
  //   SEKImage 2 on / 3 off, GeoImage 4 on / 5 off, BigMapImage 0 open / 1 closed,
  //   mvbaubutton 0 found-building view / 1 deposit view.
  TUiImage* mvbaubutton = nullptr;
  TUiImage* SEKImage = nullptr;
  TUiImage* GeoImage = nullptr;
  TUiImage* BigMapImage = nullptr;
  TUiImage* Subventionenimage = nullptr;
  TUiImage* hafeneinkaufweiter = nullptr;
  TUiImage* hafeneinkaufweiterverkauf = nullptr;
  TUiImage* HafenImage28 = nullptr;
  TUiImage* HandelszentrumImage22 = nullptr;
  TUiImage* Subimage = nullptr;
  TUiImage* Hvimage = nullptr;
  TUiImage* OptionsImage = nullptr;
  TUiImage* InfoImage = nullptr;
  TUiImage* StatistikImage = nullptr;
  TUiImage* HandelsImage = nullptr;
  TUiImage* BauImage = nullptr;
  TUiImage* BauGrImage = nullptr;
  // Church page markers: their left edge is the church setting.
  TUiImage* Lehre1 = nullptr;
  TUiImage* Hilfe1 = nullptr;
  TUiImage* Mission1 = nullptr;
  TUiImage* Pflege1 = nullptr;

  // Numbered rows of buttons, index 1..n as their names count.
  TUiImage* vt(int32_t n) const { return Numbered(vt_, n); }                    // 1..10
  TUiImage* toph(int32_t n) const { return Numbered(toph_, n); }                // 1..9
  TUiImage* hgut(int32_t n) const { return Numbered(hgut_, n); }                // 1..8
  TUiImage* hverkaufgut(int32_t n) const { return Numbered(hverkaufgut_, n); }  // 1..6
  TUiImage* SaveBank(int32_t n) const { return Numbered(saveBank_, n); }        // 1..16
  TUiImage* BauObj(int32_t n) const { return Numbered(bauObj_, n); }            // 1..7, the build menu

  TUiHiTimer* UiGameTimer = nullptr;
  TMediaPlayer* MP = nullptr;

  // A control the program names, by name (without regard to case). A name the
  // window has not (or not of that kind) is a fault of the program: EUnknownControl.
  TUiImage& Image(std::string_view name) const;
  TUiBaseLabel& Label(std::string_view name) const;
  TNotebook& Notebook(std::string_view name) const;
  TControl& Control(std::string_view name) const;

  // Probing lookups: nullptr when there is none or it is of another kind.
  TUiImage* FindImage(std::string_view name) const;
  TUiBaseLabel* FindLabel(std::string_view name) const;
  TNotebook* FindNotebook(std::string_view name) const;
  TControl* FindControl(std::string_view name) const;

 private:
  template <size_t N>
  static TUiImage* Numbered(const std::array<TUiImage*, N>& row, int32_t n) {
    return n >= 1 && n <= static_cast<int32_t>(N) ? row[static_cast<size_t>(n - 1)] : nullptr;
  }
  void BindMembers();

  std::array<TUiImage*, 10> vt_{};
  std::array<TUiImage*, 9> toph_{};
  std::array<TUiImage*, 8> hgut_{};
  std::array<TUiImage*, 6> hverkaufgut_{};
  std::array<TUiImage*, 16> saveBank_{};
  std::array<TUiImage*, 7> bauObj_{};
};

// The main window has no control of that name and kind.
class EUnknownControl : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

extern TMainForm* MainForm;

// Makes MainForm (once) / frees it.
TMainForm& CreateMainForm();
void FreeMainForm();

// --- The layout table (MainFormLayout.cpp)

enum class TControlKind : uint8_t { Image, SimpleLabel, Notebook, Panel, Surface, Edit };

struct TStripLayout {
  const char* name;
  uint16_t cells;  // one column of cells
  int32_t cellWidth, cellHeight;
};

// The ink of the window's labels: parchment (236, 222, 186, as 0x00BBGGRR), light on
// the pages' dark wood.
constexpr int32_t PageLabelInk = 0x00BADEEC;

// The goods' pictures: each place shows a cell's middle, as large as the place is.
constexpr const char* GoodsStrip = "HandelsWaren";

struct TControlLayout {
  const char* name;  // "vt#" with count 10 stands for vt1..vt10 (from `first`)
  TControlKind kind;
  int32_t left, top, width, height;
  const char* parent;  // "" = the form
  int32_t page;        // page of a parent notebook, -1 = none
  const char* strip;   // shared strip, "" = an own strip
  uint16_t cells;      // own strip: cells of the control's size (0 = none)
  int32_t count = 1;   // numbered controls: how many
  int32_t step = 0;    // numbered controls: the horizontal distance between them
  bool visible = true;
  int32_t first = 1;    // numbered controls: the number of the first
  int32_t tag = 0;      // the Tag of the (first) control
  int32_t tagStep = 0;  // numbered controls: what the Tag grows by from one to the next
  int32_t down = 0;     // numbered controls: the vertical distance between their lines
  int32_t across = 0;   // numbered controls: how many stand in one line (0: each in a line of its own)
};

struct TNotebookPages {
  const char* notebook;
  std::initializer_list<const char*> pages;
  int32_t numberedPages;  // when no names are given: pages "0".."n-1"
};

// A control's event bound to a handler of the window by name.
struct TMainFormEvent {
  const char* control;  // "hgut#": every control of the numbered row hgut1, hgut2, ...
  const char* event;    // "OnClick", "OnMouseDown", ...
  const char* handler;  // a name of MainFormHandlers()
};

extern const std::initializer_list<TStripLayout> MainFormStrips;
extern const std::initializer_list<TMainFormEvent> MainFormEvents;
extern const std::initializer_list<TControlLayout> MainFormControls;
extern const std::initializer_list<TNotebookPages> MainFormNotebooks;

// The window's description: the layout rows with their strips, pages and events.
TFormDescription MainFormDescription();
// The window's event handlers by name (MainFormHandlers.cpp).
THandlerTable MainFormHandlers();

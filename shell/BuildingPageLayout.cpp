// The controls of the building pages (one page of "AAGebaeudeNoteBook" per
// building type) and their events: each page's background picture, demolish
// button, goods picture, labels, gauges and level buttons. The page layout step
// at the start of a game moves the producing pages' controls to their places.
#include <algorithm>
#include <string>

#include "shell/BuildingPageButtons.h"
#include "shell/InfoPages.h"
#include "shell/MainForm.h"
#include "simulation/PageButtons.h"
#include "world/WorldTypes.h"

namespace {

constexpr const char* Book = "AAGebaeudeNoteBook";
constexpr int32_t PageWidth = 200, PageHeight = 245;

// The background picture of each page, in type order.
constexpr const char* Backgrounds[BuildingTypeCount] = {
    "AusbildungslagerImage0", "PelzjaegerImage1",       "BauernhofImage2",       "KornlagerImage3",
    "HauptHausImage4",        "ToepferreiImage5",       "HolzfaellerImage6",     "ErzbergwerkImage7",
    "SchmiedeImage8",         "SteinbruchImage9",       "BuergerhausImage10",    "ZinnbergwerkImage11",
    "StallImage12",           "GasthausImage13",        "Priesterimage14",       "KircheImage15",
    "BibliothekImage16",      "WaffenmeistereiImage17", "TheaterImage18",        "GoldschuerfanlageImage19",
    "BadehausImage20",        "ArmeehuetteImage21",     "HandelszentrumImage22", "MarktImage23",
    "FischereiImage24",       "HospitalImage25",        "ErfinderhuetteImage26", "KathedraleImage27",
    "HafenImage28",           "SicherheitshausImage29", "WeinbauerImage30",      "SeidenplantageImage31",
    "SpinnereiImage32",       "KanonenstellungImage33", "KohleImage34",          "LehmImage35",
    "WindmuehleImage36",      "WasserreservoirImage37", "WachturmImage38",       "ArenaImage39",
};

// Blue and yellow differ by 14, 16 and 25, which carry no yellow gauge; AddProducingPage leaves
// the red-green one off the same three.
constexpr int32_t BluePages[] = {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 14, 16, 17, 19, 24, 25, 30, 31, 32, 34, 35, 36, 37};
constexpr int32_t YellowPages[] = {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 17, 19, 24, 30, 31, 32, 34, 35, 36, 37};

template <size_t N>
bool In(const int32_t (&list)[N], int32_t n) {
  return std::find(list, list + N, n) != list + N;
}

TComponentDesc Desc(const char* cls, std::string name, int32_t page, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The parent names book and page together, as in "AAGebaeudeNoteBook:7", where 7 is also the
  // building type.
  TComponentDesc c{cls, std::move(name), std::string(Book) + ":" + std::to_string(page), {}};
  c.props = {{"Left", x}, {"Top", y}, {"Width", w}, {"Height", h}};
  return c;
}

// Cells are stacked: the clip size is that of the whole picture, so four cells of 110x26 give
// "110x104" with four rows.
TComponentDesc Image(std::string name, int32_t page, int32_t x, int32_t y, int32_t w, int32_t h, int32_t cells) {
  TComponentDesc c = Desc("TUiImage", std::move(name), page, x, y, w, h);
  c.props.push_back({"Clip.Size", std::to_string(w) + "x" + std::to_string(h * cells)});
  c.props.push_back({"Clip.Rows", cells});
  return c;
}

// A gauge only shows: the mouse passes through it to what lies below.
TComponentDesc Gauge(std::string name, int32_t page, int32_t x, int32_t y, int32_t w, int32_t h) {
  TComponentDesc c = Image(std::move(name), page, x, y, w, h, 1);
  c.props.push_back({"Enabled", false});
  return c;
}

TComponentDesc OnStrip(std::string name, int32_t page, int32_t x, int32_t y, int32_t w, int32_t h, const char* strip) {
  TComponentDesc c = Desc("TUiImage", std::move(name), page, x, y, w, h);
  c.props.push_back({"ClipControl", Ref(strip)});
  // Compared as a string, because two char pointers would compare addresses. Only pictures on the
  // goods strip are centred.
  if (std::string(strip) == GoodsStrip) c.props.push_back({"Style", "sbCenter"});
  return c;
}

TComponentDesc Label(std::string name, int32_t page, int32_t x, int32_t y) {
  TComponentDesc label = Desc("TUiSimpleLabel", std::move(name), page, x, y, 44, 14);
  label.props.push_back({"Font.Color", PageLabelInk});
  return label;
}

// Names end in the type number, and AddEvents and LevelButtons build the same names, so a prefix
// changed here must change there too.
void AddProducingPage(TFormDescription& d, int32_t n) {
  const std::string s = std::to_string(n);
  // The two store pages get no production label and no level button, so LevelButtons lists no
  // PowerImage for 3 or 36 either.
  const bool store = n == 3 || n == 36;
  // Page 37 has no goods picture or price label and takes just the three gauges below.
  if (n != 37) {
    d.push_back(OnStrip("Gutimage" + s, n, 72, 25, 64, 24, "HandelsWaren"));
    d.push_back(Label("MarktPreisLabel" + s, n, 27, 53));
    if (!store) {
      d.push_back(Label("ProduktionLabel" + s, n, 145, 53));
      d.push_back(OnStrip("PowerImage" + s, n, 46, 192, 110, 53, "Powerclip"));
    }
  }
  // The blue gauge sits at 90 on pages 14 and 25, at 91 on 16 and at 108 on the others.
  const int32_t blueTop = n == 14 || n == 25 ? 90 : n == 16 ? 91 : 108;
  if (In(BluePages, n)) d.push_back(Gauge("Kugelimageblau" + s, n, 16, blueTop, 38, 38));
  if (In(YellowPages, n)) d.push_back(Gauge("Kugelimagegelb" + s, n, 145, 108, 38, 38));
  // Page 25 gets its red-green gauge from AddSpecialControls, at another place.
  if (n != 14 && n != 16 && n != 25) d.push_back(Gauge("Kugelimagerotgruen" + s, n, 75, 91, 49, 48));
}

void AddSpecialControls(TFormDescription& d) {
  // The three helpers fix one size per kind: gauges of 49x48, balls of 38x38 and level buttons of
  // 110x26 with cells 0 to 3.
  const auto gauge48 = [&](const char* name, int32_t page, int32_t x, int32_t y) {
    d.push_back(Gauge(name, page, x, y, 49, 48));
  };
  const auto ball = [&](const char* name, int32_t page, int32_t x, int32_t y) {
    d.push_back(Gauge(name, page, x, y, 38, 38));
  };
  const auto level = [&](const char* name, int32_t page, int32_t x, int32_t y) {
    d.push_back(Image(name, page, x, y, 110, 26, 4));
  };
  gauge48("hauptbeliebtheit", btHaupthaus, 126, 22);
  // Four cells match the tax steps 0 to 3, and the three of the levy selector match LevyChoices; a
  // changed count has to change in the click handlers as well.
  d.push_back(Image("gv04steuer", btHaupthaus, 10, 90, 110, 26, 4));
  d.push_back(Image("gv04sonderabgabe", btHaupthaus, 10, 130, 110, 26, 3));
  d.push_back(Image("gv04sonderabgabeerheben", btHaupthaus, 124, 130, 66, 26, 2));
  level("buergerhausfoerdergelder", btBuergerhaus, 46, 110);
  gauge48("Sektorimage", btBuergerhaus, 75, 22);
  ball("Bestand13", btGasthaus, 39, 104);
  ball("Verbrauch13", btGasthaus, 123, 104);
  gauge48("besucher13", btGasthaus, 76, 23);
  d.push_back(Label("Anzahldermoencheimage", btKloster, 150, 90));
  gauge48("Gemeinde15", btKirche, 75, 22);
  gauge48("Buchimage16", btBibliothek, 104, 93);
  ball("Lagerimage18", btTheater, 16, 108);
  gauge48("Besucher18", btTheater, 142, 103);
  level("Theathervorstellungen", btTheater, 46, 170);
  gauge48("Besucher20", btBadehaus, 76, 23);
  gauge48("Kugelimagerotgruen25", btKrankenhaus, 105, 92);
  gauge48("Kugelimagerotgruen26", btErfinderhuette, 75, 23);
  gauge48("besucher39", btArena, 75, 24);
  level("sondervorstellung39", btArena, 46, 150);
}

// Finds the control by exact name and gives the event to the first match. An unknown name throws,
// so a misspelling shows when the window is described and not as a dead button.
void AddEvent(TFormDescription& d, const std::string& control, const char* event, const std::string& handler) {
  for (TComponentDesc& c : d)
    if (c.name == control) {
      c.props.push_back({event, On(handler)});
      return;
    }
  throw EFormLoadError("an event for the unknown control " + control);
}

// Some of the controls named here come from the window's own table. The handler names must equal
// the keys that AddBuildingPageHandlers enters.
void AddEvents(TFormDescription& d) {
  for (int32_t n = 0; n < DemolishButtons; ++n) {
    const std::string name = "AbrissImage" + std::to_string(n);
    AddEvent(d, name, "OnMouseDown", name + "MouseDown");
    AddEvent(d, name, "OnMouseMove", "AbrissImage1MouseMove");
  }
  // The handler's name has a small i, unlike the control's, because it is entered that way in the
  // handler table.
  AddEvent(d, "AbrissImage3", "OnClick", "Abrissimage3Click");
  for (int32_t type = 0; type < BuildingTypeCount; ++type)
    if (PageGood(type) >= 0) {
      const std::string name = "Gutimage" + std::to_string(type);
      AddEvent(d, name, "OnMouseDown", name + "MouseDown");
    }
  for (const TLevelButton& b : LevelButtons()) AddEvent(d, b.Control, "OnMouseDown", b.Control + "MouseDown");
  for (const char* name : {"gv04steuer", "gv04sonderabgabe", "gv04sonderabgabeerheben"})
    AddEvent(d, name, "OnMouseDown", std::string(name) + "MouseDown");
  for (const TPageButton& p : AdvisorPageButtons())
    AddEvent(d, std::string(p.Control), "OnMouseDown", std::string(p.Control) + "MouseDown");
}

}  // namespace

const char* BuildingPageBackground(int32_t type) { return IsBuildingType(type) ? Backgrounds[type] : ""; }

void AddBuildingPageControls(TFormDescription& d) {
  // Two cells of 46x55, the size of the demolish buttons that draw from it: cell 0 at rest, 1
  // armed. Added before the search below, since growing the list can invalidate an iterator.
  d.push_back({"TUiPicClip", "Abrissanimclib", "", {{"Clip.Size", "46x110"}, {"Clip.Rows", 2}}});
  // The backgrounds lie under everything else on their pages: right after the book.
  auto book = std::find_if(d.begin(), d.end(), [](const TComponentDesc& c) { return c.name == Book; });
  if (book == d.end()) throw EFormLoadError("the building pages have no notebook");
  // A page whose picture the window's table already places (it takes clicks over
  // its whole area) keeps that one.
  const auto known = [&](const char* name) {
    return std::any_of(d.begin(), d.end(), [&](const TComponentDesc& c) { return c.name == name; });
  };
  // Gathered apart first, because inserting inside the loop would invalidate the iterator to the
  // book.
  std::vector<TComponentDesc> backgrounds;
  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    if (!known(Backgrounds[t])) backgrounds.push_back(Image(Backgrounds[t], t, 0, 0, PageWidth, PageHeight, 1));
  // insert returns the first new entry, or the place after the book when there is none, so one
  // back is the book again.
  book = d.insert(book + 1, backgrounds.begin(), backgrounds.end()) - 1;
  // The header's own background, under the header and the pages.
  if (!known("Hausimage")) {
    TComponentDesc header = Image("Hausimage", 6, 0, 0, PageWidth, 318, 1);
    // Replaces the notebook parent that Image set, so the picture belongs to the panel's page
    // itself.
    header.parent = "AABauObjPanel:6";
    // Before the book, thus below it; book is not used after this, as the insert may invalidate
    // it.
    d.insert(book, header);
  }
  // Type 37 is let in by number, for its gauges.
  for (int32_t t = 0; t < BuildingTypeCount; ++t)
    if (PageGood(t) >= 0 || t == 37) AddProducingPage(d, t);
  // One more button than there are types: number 40 goes to the construction page.
  for (int32_t n = 0; n < DemolishButtons; ++n) {
    // The producing pages' buttons are moved to (0, 190) at the start of a game; the
    // Ausbildungshaus keeps its button inside the page's frame, clear of its lines.
    const bool training = n == btAusbildungshaus;
    d.push_back(
        OnStrip("AbrissImage" + std::to_string(n), n, training ? 2 : 0, training ? 188 : 190, 46, 55, "Abrissanimclib"));
  }
  AddSpecialControls(d);
  // Last, because AddEvent throws for a control that is not yet in the list.
  AddEvents(d);
}

/*
 * Builds the game's main window from the layout tables and gives the game code typed access to its
 * controls. MainFormDescription expands the strip, control and event rows into one flat list of
 * components; the TMainForm constructor passes that list and the handler table to LoadForm, and
 * BindMembers then looks the finished controls up by name and keeps pointers to them. The order is
 * fixed, as the lookups need the loaded controls. CreateMainForm and FreeMainForm manage the one
 * window behind the global MainForm.
 */
#include "shell/MainForm.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "shell/BuildingPageButtons.h"
#include "shell/PanelBitmaps.h"

TMainForm* MainForm = nullptr;

namespace {

template <class T>
T& Named(const TMainForm& form, std::string_view name, const char* kind) {
  // A control of the wrong class fails the cast just like a missing one, so both end in the same
  // exception; kind only words the message.
  if (auto* found = dynamic_cast<T*>(form.FindComponent(name))) return *found;
  throw EUnknownControl("the main window has no " + std::string(kind) + " \"" + std::string(name) + "\"");
}

// The results are class names the form loader has to know; TDisplayPanel is the one registered in
// this file. A new TControlKind needs a case here, or its controls get an empty class name.
const char* ClassName(TControlKind kind) {
  switch (kind) {
    case TControlKind::Image:
      return "TUiImage";
    case TControlKind::SimpleLabel:
      return "TUiSimpleLabel";
    case TControlKind::Notebook:
      return "TNotebook";
    case TControlKind::Panel:
      return "TDisplayPanel";
    case TControlKind::Surface:
      return "TPaintBox";
    case TControlKind::Edit:
      return "TEdit";
  }
  return "";
}

// A panel over the display: the game draws its background into the display's
// picture, so the panel paints none of its own, only its children.
class TDisplayPanel : public TUiPanel {
 public:
  using TUiPanel::TUiPanel;
  bool ShowsNothing() const override { return true; }

 protected:
  void Paint() override {}
};

void RegisterDisplayPanel() {
  TClassRegistry& registry = TClassRegistry::Instance();
  // The registry outlives a single description, and MainFormDescription can run more than once, so
  // the class is registered only the first time.
  if (!registry.Known("TDisplayPanel"))
    registry.RegisterClass("TDisplayPanel", "TUiPanel", [](TComponent* owner) { return new TDisplayPanel(owner); });
}

// Puts n in the place of the first '#': "toph#image" with 3 becomes "toph3image". A pattern
// without '#' comes back unchanged, so such a row should have a count of 1.
std::string NumberedName(const char* pattern, int32_t n) {
  std::string name = pattern;
  const size_t hash = name.find('#');
  if (hash != std::string::npos) name.replace(hash, 1, std::to_string(n));
  return name;
}

// The number `name` has in the place of the pattern's '#' ("" for a pattern
// without one that is the name itself); none when the name does not fit.
std::optional<std::string> PatternNumber(std::string_view pattern, std::string_view name) {
  const size_t hash = pattern.find('#');
  if (hash == std::string_view::npos) return pattern == name ? std::optional<std::string>("") : std::nullopt;
  const std::string_view head = pattern.substr(0, hash), tail = pattern.substr(hash + 1);
  // The name must be longer than head and tail together, so the number has at least one digit and
  // the two ends can't overlap. For "toph#image" they take 4 + 5 characters; "toph3image" has 10
  // and gives "3", while "tophimage" has 9 and doesn't fit.
  if (name.size() <= head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) return {};
  const std::string_view number = name.substr(head.size(), name.size() - head.size() - tail.size());
  for (char ch : number)
    if (ch < '0' || ch > '9') return {};
  return std::string(number);
}

std::string Size(int32_t width, int32_t height) { return std::to_string(width) + "x" + std::to_string(height); }

// One page name per line, the form the Pages property is given in. An empty name list with
// numberedPages 3 gives the pages "0", "1" and "2".
std::string PageLines(const TNotebookPages& book) {
  std::string lines;
  for (const char* page : book.pages) lines += std::string(page) + "\n";
  for (int32_t i = 0; i < book.numberedPages; ++i) lines += std::to_string(i) + "\n";
  return lines;
}

}  // namespace

TFormDescription MainFormDescription() {
  // Has to come before LoadForm creates the controls, because the Panel rows below ask for this
  // class by name.
  RegisterDisplayPanel();
  TFormDescription d;
  d.push_back({"TForm", "MainForm", "", {{"Width", 800}, {"Height", 600}, {"ShowsDisplay", true}}});
  // A strip is one column of cells, so its height is the cell height times the count: 4 cells of
  // 30 x 20 make "30x80" with 4 rows.
  for (const TStripLayout& strip : MainFormStrips)
    d.push_back({"TUiPicClip",
                 strip.name,
                 "",
                 {{"Clip.Size", Size(strip.cellWidth, strip.cellHeight * strip.cells)}, {"Clip.Rows", strip.cells}}});
  for (const TControlLayout& row : MainFormControls) {
    // A control on a notebook page names its parent as "Notebook:2"; with page -1 the parent's
    // name stands alone.
    const std::string parent =
        row.page >= 0 ? std::string(row.parent) + ":" + std::to_string(row.page) : std::string(row.parent);
    for (int32_t i = 0; i < row.count; ++i) {
      TComponentDesc c{ClassName(row.kind), NumberedName(row.name, row.first + i), parent, {}};
      const int32_t column = row.across > 0 ? i % row.across : i, line = row.across > 0 ? i / row.across : i;
      c.props = {{"Left", row.left + column * row.step},
                 {"Top", row.top + line * row.down},
                 {"Width", row.width},
                 {"Height", row.height}};
      if (!row.visible) c.props.push_back({"Visible", false});
      // The pages' pictures are dark wood: their figures and names are written light.
      if (row.kind == TControlKind::SimpleLabel) c.props.push_back({"Font.Color", PageLabelInk});
      // A training's count stands in the middle of its button's foot, clear of the page's edge.
      if (c.name.starts_with("gv0l")) c.props.push_back({"Alignment", "agCenter"});
      // Tags count from the row's first control, whatever number its name starts at: tag 10 and
      // tagStep 2 give 10, 12, 14.
      if (row.tag != 0 || row.tagStep != 0) c.props.push_back({"Tag", row.tag + i * row.tagStep});
      // The map renderer draws the mini map and the overview map into the display's
      // picture where these panels lie; they only hold their buttons.
      if (c.name == "MapPanel" || c.name == "BigMapPanel") c.props.push_back({"Transparent", true});
      if (row.kind == TControlKind::Notebook)
        for (const TNotebookPages& book : MainFormNotebooks)
          if (c.name == book.notebook) c.props.push_back({"Pages", PageLines(book)});
      if (row.kind == TControlKind::Image) {
        // A shared strip wins, and the row's own cells are then ignored. An own strip is sized
        // from the control: 40 x 20 with 3 cells becomes "40x60". With neither, the image gets no
        // strip properties here.
        if (*row.strip != '\0') {
          c.props.push_back({"ClipControl", Ref(row.strip)});
          if (std::string_view(row.strip) == GoodsStrip) c.props.push_back({"Style", "sbCenter"});
        } else if (row.cells > 0) {
          c.props.push_back({"Clip.Size", Size(row.width, row.height * row.cells)});
          c.props.push_back({"Clip.Rows", row.cells});
        }
      }
      // The name is read back from d.back() below because c has been moved from.
      d.push_back(std::move(c));
      // Page backgrounds lie under everything else on their pages.
      for (TComponentDesc& background : PanelBackgroundsOf(d.back().name)) d.push_back(std::move(background));
    }
  }
  // Added before the event loop, which binds only controls already in d.
  AddBuildingPageControls(d);
  d.push_back({"TUiHiTimer", "UiGameTimer", "", {}});
  d.push_back({"TMediaPlayer", "MP", "", {{"Visible", false}}});
  // The events each control hands to the window's handlers.
  // A control named with '#' stands for each numbered control of that pattern (the
  // whole numbered row); a '#' in its handler's name takes the same number, else
  // all are bound to the one handler.
  for (const TMainFormEvent& e : MainFormEvents) {
    bool bound = false;
    for (TComponentDesc& c : d) {
      // For the control "hgut#" and the name "hgut3" the number is "3", which also fills a '#' in
      // the handler's name. The match is case-sensitive, unlike the window's lookups by name. A
      // control row without '#' yields an empty number, which still counts as a match.
      const std::optional<std::string> number = PatternNumber(e.control, c.name);
      if (!number) continue;
      std::string handler = e.handler;
      if (const size_t hash = handler.find('#'); hash != std::string::npos) handler.replace(hash, 1, *number);
      c.props.push_back({e.event, On(handler)});
      bound = true;
    }
    // An event row that fits no control stops the build, so a misspelled name can't leave a button
    // silently dead.
    if (!bound) throw EFormLoadError(std::string("an event for the unknown control ") + e.control);
  }
  return d;
}

TMainForm::TMainForm() {
  SetName("MainForm");
  LoadForm(*this, MainFormDescription(), MainFormHandlers());
  BindMembers();
}

void TMainForm::BindMembers() {
  auto image = [this](const char* name) { return &Image(name); };
  // The timer and the media player are cast directly and stay null if absent; the controls bound
  // after them go through Named, which throws instead.
  UiGameTimer = dynamic_cast<TUiHiTimer*>(FindComponent("UiGameTimer"));
  MP = dynamic_cast<TMediaPlayer*>(FindComponent("MP"));
  AABauObjPanel = &Notebook("AABauObjPanel");
  AAGebaeudeNoteBook = &Notebook("AAGebaeudeNoteBook");
  AAOptionsNotebook = &Notebook("AAOptionsNotebook");
  AATopNotebook = &Notebook("AATopNotebook");
  MapPanel = &Named<TUiPanel>(*this, "MapPanel", "panel");
  BigMapPanel = &Named<TUiPanel>(*this, "BigMapPanel", "panel");
  AABottomPanel = &Named<TUiPanel>(*this, "AABottomPanel", "panel");
  DXDraw = &Named<TControl>(*this, "DXDraw", "surface");
  gv04steuer = image("gv04steuer");
  Zollimage = image("Zollimage");
  topversorgung = image("topversorgung");
  topeeinwohner = image("topeeinwohner");
  Verk2mengei = image("Verk2mengei");
  verk2preisi = image("verk2preisi");
  verkmenge = image("verkmenge");
  verk1preis = image("verk1preis");
  GebaeudeImage = image("GebaeudeImage");
  Kaufen_alle_Image = image("Kaufen_alle_Image");
  mvbaubutton = image("mvbaubutton");
  SEKImage = image("SEKImage");
  GeoImage = image("GeoImage");
  BigMapImage = image("BigMapImage");
  Subventionenimage = image("Subventionenimage");
  hafeneinkaufweiter = image("hafeneinkaufweiter");
  hafeneinkaufweiterverkauf = image("hafeneinkaufweiterverkauf");
  HafenImage28 = image("HafenImage28");
  HandelszentrumImage22 = image("HandelszentrumImage22");
  Subimage = image("Subimage");
  Hvimage = image("Hvimage");
  OptionsImage = image("OptionsImage");
  InfoImage = image("InfoImage");
  StatistikImage = image("StatistikImage");
  HandelsImage = image("HandelsImage");
  BauImage = image("BauImage");
  BauGrImage = image("BauGrImage");
  Lehre1 = image("Lehre1");
  Hilfe1 = image("Hilfe1");
  Mission1 = image("Mission1");
  Pflege1 = image("Pflege1");
  // The array's size in the header decides how many controls must exist: vt_ has 10 places, so vt1
  // to vt10 are looked up and stored at index 0 to 9. A gap in the numbering throws.
  auto row = [&](auto& members, const char* pattern) {
    for (size_t i = 0; i < members.size(); ++i)
      members[i] = image(NumberedName(pattern, static_cast<int32_t>(i + 1)).c_str());
  };
  row(vt_, "vt#");
  row(toph_, "toph#image");
  row(hgut_, "hgut#");
  row(hverkaufgut_, "hverkaufgut#");
  row(saveBank_, "SaveBank#");
  row(bauObj_, "BauObj#Image");  // filled again after every unlock check
}

TUiImage& TMainForm::Image(std::string_view name) const { return Named<TUiImage>(*this, name, "image"); }

TUiBaseLabel& TMainForm::Label(std::string_view name) const { return Named<TUiBaseLabel>(*this, name, "label"); }

TNotebook& TMainForm::Notebook(std::string_view name) const { return Named<TNotebook>(*this, name, "notebook"); }

TControl& TMainForm::Control(std::string_view name) const { return Named<TControl>(*this, name, "control"); }

TControl* TMainForm::FindControl(std::string_view name) const { return dynamic_cast<TControl*>(FindComponent(name)); }

TUiImage* TMainForm::FindImage(std::string_view name) const { return dynamic_cast<TUiImage*>(FindComponent(name)); }

TUiBaseLabel* TMainForm::FindLabel(std::string_view name) const {
  return dynamic_cast<TUiBaseLabel*>(FindComponent(name));
}

TNotebook* TMainForm::FindNotebook(std::string_view name) const {
  return dynamic_cast<TNotebook*>(FindComponent(name));
}

TMainForm& CreateMainForm() {
  // MainForm is set only after the constructor has finished. Code that runs during loading still
  // sees null, and if the constructor throws, the pointer stays null and a later call tries again.
  if (MainForm == nullptr) MainForm = new TMainForm;
  return *MainForm;
}

void FreeMainForm() {
  // Harmless when no window exists. Setting the pointer back to null lets CreateMainForm build a
  // fresh window afterwards.
  delete MainForm;
  MainForm = nullptr;
}

#include "shell/MainForm.h"

#include <map>
#include <stdexcept>

TMainForm* MainForm = nullptr;

namespace {

TControl* MakeControl(TControlKind kind, TComponent* owner) {
  switch (kind) {
    case TControlKind::Image:
      return new TUiImage(owner);
    case TControlKind::SimpleLabel:
      return new TUiSimpleLabel(owner);
    case TControlKind::Notebook:
      return new TNotebook(owner);
    case TControlKind::Panel:
      return new TUiPanel(owner);
  }
  return nullptr;
}

std::string NumberedName(const char* pattern, int32_t n) {
  std::string name = pattern;
  const size_t hash = name.find('#');
  if (hash != std::string::npos) name.replace(hash, 1, std::to_string(n));
  return name;
}

}  // namespace

TMainForm::TMainForm() {
  SetName("MainForm");
  SetLoading(true);
  SetBounds(0, 0, 800, 600);
  std::map<std::string, TUiPicClip*> strips;
  for (const TStripLayout& strip : MainFormStrips) {
    auto* clip = new TUiPicClip(this);
    clip->SetName(strip.name);
    clip->Clip.SetStrip(strip.cellWidth, strip.cellHeight * strip.cells, strip.cells, 1);
    strips[strip.name] = clip;
  }
  for (const TControlLayout& row : MainFormControls) {
    auto* parent = *row.parent != '\0' ? dynamic_cast<TWinControl*>(FindComponent(row.parent)) : this;
    if (parent == nullptr) throw std::logic_error(std::string("layout: no parent ") + row.parent);
    for (int32_t i = 0; i < row.count; ++i) {
      TControl* control = MakeControl(row.kind, this);
      control->SetName(NumberedName(row.name, row.first + i));
      control->SetBounds(row.left + i * row.step, row.top, row.width, row.height);
      control->SetParent(parent);
      control->Tag = row.page;  // the page of the parent notebook it sits on
      control->SetVisible(row.visible);
      if (auto* image = dynamic_cast<TUiImage*>(control)) {
        if (*row.strip != '\0')
          image->SetClipControl(strips.at(row.strip));
        else if (row.cells > 0)
          image->Clip.SetStrip(row.width, row.height * row.cells, row.cells, 1);
      }
    }
  }
  for (const TNotebookPages& book : MainFormNotebooks) {
    std::vector<std::string> pages(book.pages.begin(), book.pages.end());
    for (int32_t i = 0; i < book.numberedPages; ++i) pages.push_back(std::to_string(i));
    FindNotebook(book.notebook)->SetPages(std::move(pages));
  }
  UiGameTimer = new TUiHiTimer(this);
  UiGameTimer->SetName("UiGameTimer");
  MP = new TMediaPlayer(this);
  MP->SetName("MP");
  MP->SetVisible(false);
  BindMembers();
  SetLoading(false);
}

void TMainForm::BindMembers() {
  auto image = [this](const char* name) {
    TUiImage* found = FindImage(name);
    if (found == nullptr) throw std::logic_error(std::string("layout: no image ") + name);
    return found;
  };
  AABauObjPanel = FindNotebook("AABauObjPanel");
  AAGebaeudeNoteBook = FindNotebook("AAGebaeudeNoteBook");
  AAOptionsNotebook = FindNotebook("AAOptionsNotebook");
  AATopNotebook = FindNotebook("AATopNotebook");
  MapPanel = dynamic_cast<TUiPanel*>(FindControl("MapPanel"));
  BigMapPanel = dynamic_cast<TUiPanel*>(FindControl("BigMapPanel"));
  AABottomPanel = dynamic_cast<TUiPanel*>(FindControl("AABottomPanel"));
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
  auto row = [&](auto& members, const char* pattern) {
    for (size_t i = 0; i < members.size(); ++i)
      members[i] = image(NumberedName(pattern, static_cast<int32_t>(i + 1)).c_str());
  };
  row(vt_, "vt#");
  row(toph_, "toph#image");
  row(hgut_, "hgut#");
  row(hverkaufgut_, "hverkaufgut#");
  row(saveBank_, "SaveBank#");
}

TControl* TMainForm::FindControl(std::string_view name) const { return dynamic_cast<TControl*>(FindComponent(name)); }

TUiImage* TMainForm::FindImage(std::string_view name) const { return dynamic_cast<TUiImage*>(FindComponent(name)); }

TUiBaseLabel* TMainForm::FindLabel(std::string_view name) const {
  return dynamic_cast<TUiBaseLabel*>(FindComponent(name));
}

TNotebook* TMainForm::FindNotebook(std::string_view name) const {
  return dynamic_cast<TNotebook*>(FindComponent(name));
}

TMainForm& CreateMainForm() {
  if (MainForm == nullptr) MainForm = new TMainForm;
  return *MainForm;
}

void FreeMainForm() {
  delete MainForm;
  MainForm = nullptr;
}

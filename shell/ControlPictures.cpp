#include "shell/ControlPictures.h"

#include <stdexcept>

#include "shell/InterfaceBitmaps.h"
#include "shell/MainForm.h"

namespace {

// A control, or a numbered row of them ('#' in the name, `first`..`last`); a '#' in
// the file gives each control a picture of its own.
struct TPictureRow {
  const char* Control;
  const char* File;
  uint16_t Cells;
  int32_t First = 0, Last = 0;
};

constexpr TPictureRow Rows[] = {
    // The market pages: order buttons, the ways between the pages, the goods to sell
    // with their stock flags, the amount and price selectors, the offer buttons.
    {"Kaufen_billig_Image", "ctl\\billig.bmp", 2},
    {"Kaufen_wenig_Image", "ctl\\wenig.bmp", 2},
    {"Kaufen_Bedarf_Image", "ctl\\bedarf.bmp", 2},
    {"Kaufen_alle_Image", "ctl\\alle.bmp", 2},
    {"UiImage25", "ctl\\zumverkauf.bmp", 2},
    {"yurueckyumeinkauf", "ctl\\zumeinkauf.bmp", 2},
    {"vk#", "ctl\\vk#.bmp", 2, 1, 20},
    {"fahne#", "ctl\\fahne.bmp", 5, 1, 20},
    {"verkmenge", "ctl\\verkmenge.bmp", 5},
    {"verk1preis", "ctl\\verk1preis.bmp", 5},
    {"verk1go", "ctl\\verk1go.bmp", 2},
    {"Verk2mengei", "ctl\\verk2menge.bmp", 5},
    {"verk2preisi", "ctl\\verk2preis.bmp", 5},
    {"Image3", "ctl\\verk2go.bmp", 2},
    {"Verk2zurueck", "ctl\\verk2zurueck.bmp", 2},
    // The figure page: founding or marking deposits, dismissing.
    {"mvbaubutton", "ctl\\mvbau.bmp", 3},
    {"UiImage1", "ctl\\entlassen.bmp", 3},
    // The harbour pages.
    {"Image4", "ctl\\zumhverkauf.bmp", 2},
    {"Image5", "ctl\\zumheinkauf.bmp", 2},
    {"hafeneinkaufweiter", "ctl\\weiter.bmp", 2},
    {"hafeneinkaufweiterverkauf", "ctl\\weiter.bmp", 2},
    // Subsidies, the trend grid, the trade centre's contract slots.
    {"Subventionenimage", "ctl\\subvention.bmp", 4},
    {"sgimage", "ctl\\sgstufe.bmp", 4},
    {"g#", "ctl\\trend.bmp", 5, 1, 80},
    {"vt#", "ctl\\vertrag.bmp", 3, 1, 10},
    // The building pages' level buttons, each with its own words.
    {"Zollimage", "ctl\\zoll.bmp", 4},
    {"gv04steuer", "ctl\\steuer.bmp", 4},
    {"Tribute", "ctl\\tribut.bmp", 4},
    {"buergerhausfoerdergelder", "ctl\\foerdergeld.bmp", 4},
    {"Theathervorstellungen", "ctl\\vorstellungen18.bmp", 4},
    {"Theathersonder", "ctl\\sonder18.bmp", 4},
    {"sondervorstellung39", "ctl\\sonder39.bmp", 4},
    {"vorstellungen39", "ctl\\vorstellungen39.bmp", 4},
    {"alkoholsteuerimgae", "ctl\\alkoholsteuer.bmp", 4},
    {"Krankenfplegeimage", "ctl\\pflege.bmp", 4},
    {"Preis20", "ctl\\preis20.bmp", 4},
    {"oeffnungsdauer20", "ctl\\oeffnung20.bmp", 4},
    {"technikstand", "ctl\\technik.bmp", 4},
    {"krankenkurse", "ctl\\kurse.bmp", 4},
    {"Krankenforschung", "ctl\\forschung25.bmp", 4},
    {"buecherimage", "ctl\\buecher.bmp", 4},
    {"kanonenpower", "ctl\\reichweite.bmp", 4},
    {"Powerimage38", "ctl\\reichweite.bmp", 4},
    {"ratschlagimage27", "ctl\\ratschlag.bmp", 2},
    {"hilfeimage27", "ctl\\hilfe.bmp", 2},
    {"ti", "ctl\\erfindung.bmp", 46},
    // The top bar: the trends, the jumps to the houses, the ways between its pages.
    {"topversorgung", "ctl\\versorgung.bmp", 3},
    {"topeeinwohner", "ctl\\einwohner.bmp", 3},
    {"toph#image", "ctl\\toph#.bmp", 2, 1, 9},
    {"topstdbutton", "ctl\\zumgeld.bmp", 2},
    {"topgeldbutton", "ctl\\zumstd.bmp", 2},
};

std::string Numbered(const char* pattern, int32_t n) {
  std::string s = pattern;
  if (const size_t hash = s.find('#'); hash != std::string::npos) s.replace(hash, 1, std::to_string(n));
  return s;
}

int32_t Property(const TComponentDesc& c, const char* name) {
  for (const TPropEntry& p : c.props)
    if (p.name == name) return static_cast<int32_t>(p.value.number);
  return 0;
}

std::vector<TControlPicture> MakeControlPictures() {
  const TFormDescription form = MainFormDescription();
  const auto size = [&](const std::string& control, int32_t& w, int32_t& h) {
    for (const TComponentDesc& c : form)
      if (c.name == control) {
        w = Property(c, "Width"), h = Property(c, "Height");
        return;
      }
    throw std::logic_error("the main window has no control " + control);
  };
  std::vector<TControlPicture> pictures;
  for (const TPictureRow& row : Rows)
    for (int32_t n = row.First; n <= row.Last; ++n) {
      TControlPicture p{Numbered(row.Control, n), Numbered(row.File, n), row.Cells, 0, 0};
      size(p.Control, p.Width, p.Height);
      pictures.push_back(std::move(p));
    }
  return pictures;
}

}  // namespace

const std::vector<TControlPicture>& ControlPictures() {
  static const std::vector<TControlPicture> pictures = MakeControlPictures();
  return pictures;
}

void LoadControlPictures() {
  if (MainForm == nullptr) return;
  for (const TControlPicture& p : ControlPictures()) LoadStripPicture(MainForm->Image(p.Control).Clip, p.File.c_str(), p.Cells, 1);
}

/*
 * Turns scripted page visits into a run script, reads back the report and frame that such a run
 * leaves for each page, and checks the page for faults such as undrawn controls, clipped or faint
 * text and overlaps. VisitScript comes first, then ReadScreenPage; AddHelpPictureWords and
 * AddPictureWords can then add the words painted into pictures, so that CheckScreenPage judges
 * them along with the drawn texts. Checks return their faults as messages, and an empty list means
 * none was found. CheckPictureWordBreaks needs no run, only the data set's word list, and WritePng
 * stores a frame as an image without a compression library.
 */
#include "ScreenCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "shell/PanelBitmaps.h"
#include "tools/SampleOutput.h"
#include "tools/WordSeams.h"

namespace screens {

namespace {

// Boxes that do not meet give one whose edges cross: 0,0-10,10 with 20,0-30,10 gives 20,0-10,10.
// Callers therefore ask Empty() before they use the result.
TBox Intersect(const TBox& a, const TBox& b) {
  return TBox{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
}

// Edges may coincide, so a box lies inside itself.
bool Inside(const TBox& inner, const TBox& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

std::string Show(const TBox& b) {
  return std::to_string(b.Left) + "," + std::to_string(b.Top) + "-" + std::to_string(b.Right) + "," +
         std::to_string(b.Bottom);
}

// A last field that is empty is dropped, since getline finds nothing after the final tab; an empty
// line gives no fields. Callers have to allow for the shorter row.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) out.push_back(field);
  return out;
}

// A field that is absent counts as 0, but one that is there must start with a number, or std::stoi
// throws.
int32_t Int(const std::vector<std::string>& f, size_t i) { return i < f.size() ? std::stoi(f[i]) : 0; }

TBox BoxAt(const std::vector<std::string>& f, size_t i) {
  return TBox{Int(f, i), Int(f, i + 1), Int(f, i + 2), Int(f, i + 3)};
}

std::string Lower(std::string s) {
  // The cast matters for letters beyond ASCII: std::tolower is undefined for a negative char.
  for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// ---- PNG without compression: stored deflate blocks ------------------------------

uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Inverting on the way in and out lets a sum be continued: passing the CRC of one part as `crc`
  // for the next gives the CRC of both together.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// PNG stores its numbers with the highest byte first: 0x01020304 becomes 01 02 03 04.
void Be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// The length counts the data alone, while the CRC covers the type and the data; this is why both
// are joined in `body` first. `type` must have at least four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Be32(out, uint32_t(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, Crc(body.data(), body.size()));
}

}  // namespace

// Each action and each page's screen command takes a round of its own, in order. With `first` 2
// and the actions A, "wait 3", B, the script has A at 2, B at 6 and the screen at 7; the next page
// starts at 8.
std::string VisitScript(const std::vector<TPageVisit>& visits, const std::string& dir, int64_t first,
                        const std::vector<std::string>& after) {
  std::ostringstream script;
  int64_t round = first;
  for (const TPageVisit& v : visits) {
    for (const std::string& a : v.Actions) {
      // A wait is not written to the script; it only moves the rounds that follow, on top of the
      // one step each command takes.
      if (a.rfind("wait ", 0) == 0) {
        round += std::stoll(a.substr(5));
        continue;
      }
      script << "at " << round++ << " " << a << "\n";
    }
    script << "at " << round++ << " screen " << dir << " " << v.Name << "\n";
  }
  for (const std::string& a : after) script << "at " << round++ << " " << a << "\n";
  return script.str();
}

// Needs both files of a page, the tab-separated report and the PPM frame, and gives nothing if
// either cannot be used. `error` is written without a test, so it must not be null. Rows of an
// unknown kind or with too few fields are passed over.
std::optional<TScreenPage> ReadScreenPage(const std::string& dir, const std::string& name, std::string* error) {
  TScreenPage page;
  page.Name = name;
  std::ifstream report(dir + "/" + name + ".txt", std::ios::binary);
  if (!report) {
    *error = name + ": no report (the page was not reached)";
    return std::nullopt;
  }
  for (std::string line; std::getline(report, line);) {
    const std::vector<std::string> f = Fields(line);
    if (f.empty()) continue;
    if (f[0] == "frame") {
      page.Width = Int(f, 1), page.Height = Int(f, 2);
    } else if (f[0] == "control" && f.size() >= 16) {
      // The columns are: 1 index, 2 name, 3 class, 4 to 7 bounds, 8 enabled, 9 changed pixels, 10
      // shows nothing, 11 form, 12 to 15 the changed box. The row's writer has to keep this order.
      TPageControl c;
      c.Index = Int(f, 1), c.Name = f[2], c.Class = f[3], c.Bounds = BoxAt(f, 4);
      c.Enabled = f[8] == "1", c.Changed = std::stoll(f[9]), c.ShowsNothing = f[10] == "1", c.Form = f[11] == "1";
      c.ChangedBox = BoxAt(f, 12);
      page.Controls.push_back(c);
    } else if (f[0] == "shown" && f.size() >= 2) {
      page.NotShown = std::stoll(f[1]);
    } else if (f[0] == "text" && f.size() >= 6) {
      // A text row with an empty text arrives with six fields, because Fields drops the empty last
      // one; it is kept as an empty text.
      page.Texts.push_back(TPageText{Int(f, 1), BoxAt(f, 2), f.size() > 6 ? f[6] : ""});
    }
  }
  std::ifstream frame(dir + "/" + name + ".ppm", std::ios::binary);
  std::string magic;
  int32_t w = 0, h = 0, depth = 0;
  frame >> magic >> w >> h >> depth;
  // Exactly one byte separates the PPM header from the pixels, and `>>` leaves it unread. Without
  // this step every colour would be shifted by a byte.
  frame.get();
  page.Rgb.resize(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 3);
  frame.read(reinterpret_cast<char*>(page.Rgb.data()), std::streamsize(page.Rgb.size()));
  // The frame's size must agree with the report's, since the boxes are used as coordinates in
  // these pixels. A file that is too short leaves the stream failed and is refused here as well.
  if (magic != "P6" || w != page.Width || h != page.Height || !frame) {
    *error = name + ": the frame cannot be read";
    return std::nullopt;
  }
  return page;
}

namespace {

// Width and Height are those of the whole picture, repeated with each word; Ink is measured from
// the picture's top left corner.
struct TListedWord {
  int32_t Width, Height;
  TBox Ink;
  std::string Text;
};

// The data set's list of the words in its pictures, by picture (lower case).
const std::map<std::string, std::vector<TListedWord>>& ListedWords(const std::string& dataFolder) {
  // Read once per process, from the folder of the first call; later calls get the same list
  // whatever folder they name. A list that cannot be opened leaves the map empty, so no words are
  // added.
  static const std::map<std::string, std::vector<TListedWord>> words = [&dataFolder] {
    std::map<std::string, std::vector<TListedWord>> byPicture;
    std::ifstream list(dataFolder + "/" + tools::PictureWordsFile, std::ios::binary);
    for (std::string line; std::getline(list, line);) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() >= 8) byPicture[Lower(f[0])].push_back(TListedWord{Int(f, 1), Int(f, 2), BoxAt(f, 3), f[7]});
    }
    return byPicture;
  }();
  return words;
}

}  // namespace

// Returns how many words were added; 0 means that the list has none for this picture, which a
// caller can tell from a page that was checked.
size_t AddHelpPictureWords(TScreenPage& page, const std::string& dataFolder, const std::string& name) {
  constexpr int32_t Left = 200, Top = 48;  // where the game draws its help pictures
  const auto& words = ListedWords(dataFolder);
  const auto found = words.find(Lower("GRAPH\\HELP\\" + name + ".bmp"));
  if (found == words.end()) return 0;
  for (const TListedWord& w : found->second) {
    // No control holds these words, hence the -1: CheckScreenPage then measures them against the
    // whole window.
    TPageText text{-1, TBox{Left + w.Ink.Left, Top + w.Ink.Top, Left + w.Ink.Right, Top + w.Ink.Bottom}, w.Text};
    // Keeps the words in the contrast check, which otherwise leaves out texts without a control,
    // and out of the check for controls that cover a text.
    text.OverAll = true;
    page.Texts.push_back(text);
  }
  return found->second.size();
}

// Matches pictures to controls by name, so a picture's words are added for each control of that
// name whose size equals the picture's.
void AddPictureWords(TScreenPage& page, const std::string& dataFolder) {
  const auto& words = ListedWords(dataFolder);
  for (const TPanelPicture& picture : PanelPictures()) {
    const auto found = words.find(Lower("GRAPH\\" + picture.File));
    if (found == words.end()) continue;
    for (const TPageControl& c : page.Controls) {
      const TBox& b = c.Bounds;
      if (c.Name != picture.Control) continue;
      for (const TListedWord& w : found->second) {
        // Only a picture shown whole at the control's corner puts its words where the list says.
        if (w.Width != b.Right - b.Left || w.Height != b.Bottom - b.Top) break;
        page.Texts.push_back(TPageText{
            c.Index, TBox{b.Left + w.Ink.Left, b.Top + w.Ink.Top, b.Left + w.Ink.Right, b.Top + w.Ink.Bottom}, w.Text,
            true});
      }
    }
  }
}

// Gives the contrast ratio between the ink's colour and the ground around its box, from 1 (no
// difference) to 21 (black on white). The ground is taken from a ring two pixels wide outside the
// box: a box of 10 x 4 has a ring of 14 * 8 - 40 = 72 pixels.
double TextContrast(const TScreenPage& page, const TBox& ink) {
  const TBox box = Intersect(ink, TBox{0, 0, page.Width, page.Height});
  // Nothing of the text lies in the window, so there is nothing to measure; the highest ratio
  // keeps it from being reported as faint.
  if (box.Empty()) return 21.0;
  const auto colour = [&page](int32_t x, int32_t y) {
    const size_t i = (size_t(y) * size_t(page.Width) + size_t(x)) * 3;
    return uint32_t(page.Rgb[i]) << 16 | uint32_t(page.Rgb[i + 1]) << 8 | page.Rgb[i + 2];
  };
  // Relative luminance of an sRGB colour.
  const auto luminance = [](uint32_t c) {
    const auto linear = [](uint32_t v) {
      const double s = double(v & 0xFF) / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c >> 16) + 0.7152 * linear(c >> 8) + 0.0722 * linear(c);
  };
  std::map<uint32_t, int32_t> ring;
  std::vector<double> around;
  for (int32_t y = box.Top - 2; y < box.Bottom + 2; ++y)
    for (int32_t x = box.Left - 2; x < box.Right + 2; ++x) {
      const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
      // Next to the window's edge the ring is cut short, since pixels outside have no colour to
      // read.
      if (inside || x < 0 || y < 0 || x >= page.Width || y >= page.Height) continue;
      ++ring[colour(x, y)];
      around.push_back(luminance(colour(x, y)));
    }
  // The ink is a colour of the box that lies nowhere around it; when every colour
  // of the box lies around it too, one that makes up less than an eighth of the ring
  // (a field's caret beside the text, not its ground).
  const auto inkOf = [&](size_t fewerThan) {
    std::map<uint32_t, int32_t> ink;
    for (int32_t y = box.Top; y < box.Bottom; ++y)
      for (int32_t x = box.Left; x < box.Right; ++x) {
        const auto r = ring.find(colour(x, y));
        if (r == ring.end() || size_t(r->second) < fewerThan) ++ink[colour(x, y)];
      }
    return ink;
  };
  // With 0 no count is small enough, so only colours missing from the ring qualify. The second try
  // relaxes this: with a ring of 72 pixels, a colour found there fewer than 9 times may be ink
  // too.
  std::map<uint32_t, int32_t> inkColours = inkOf(0);
  if (inkColours.empty()) inkColours = inkOf(around.size() / 8);
  // Every colour of the box is common around it, or the box fills the window and has no ring: the
  // text cannot be told from its ground.
  if (inkColours.empty() || around.empty()) return 1.0;
  // The most frequent candidate is taken, so that the blended pixels at the letters' edges do not
  // stand for the ink.
  const uint32_t inkColour =
      std::max_element(inkColours.begin(), inkColours.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  // The median, not the mean, so that a border or a neighbour's pixels in the ring do not move the
  // ground as long as they are the minority.
  std::nth_element(around.begin(), around.begin() + std::ptrdiff_t(around.size() / 2), around.end());
  const double a = luminance(inkColour), b = around[around.size() / 2];
  // The 0.05 keeps a black ground from dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<std::string> CheckPictureWordBreaks(const std::string& dataFolder) {
  std::vector<std::string> faults;
  std::ifstream list(dataFolder + "/" + tools::PictureWordsFile, std::ios::binary);
  if (!list) return {dataFolder + ": no " + tools::PictureWordsFile};
  // Bytes from 0x80 up count as letters, so accented ones are covered. A hyphen alone, or one
  // after a digit or a blank, cuts no word.
  const auto cutsAWord = [](const std::string& t) {
    return t.size() >= 2 && t.back() == '-' &&
           (std::isalpha(static_cast<unsigned char>(t[t.size() - 2])) || static_cast<unsigned char>(t[t.size() - 2]) >= 0x80);
  };
  for (std::string line; std::getline(list, line);) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 8) continue;
    const std::string& text = f[7];
    const std::string where = f[0] + ": \"" + text + "\"";
    // Without a ninth field the text is not part of a longer one, so no next line could carry on a
    // word cut at its end.
    if (f.size() < 9) {
      if (cutsAWord(text)) faults.push_back(where + " ends in a hyphen that cuts the word");
      continue;
    }
    const std::string& whole = f[8];
    // A line of a divided text begins at the text's start, after a blank or a hyphen,
    // or at a seam; it ends at the text's end, before a blank, after a hyphen of its
    // own, or at a seam where it gets a hyphen.
    const std::vector<size_t> seams = tools::WordSeams(whole);
    const auto isSeam = [&seams](size_t at) { return std::find(seams.begin(), seams.end(), at) != seams.end(); };
    bool fine = false;
    // Each place where a line may begin is tried, and one that fits is enough: the same words can
    // occur twice in the whole text and end well only once.
    for (size_t at = 0; at < whole.size() && !fine; ++at) {
      if (at > 0 && whole[at - 1] != ' ' && whole[at - 1] != '-' && !isSeam(at)) continue;
      if (whole.compare(at, text.size(), text) == 0) {
        const size_t end = at + text.size();
        // Here the hyphen belongs to the whole text: "Salz-" out of "Salz-Mine" is fine.
        fine = end == whole.size() || whole[end] == ' ' || text.back() == '-';
      } else if (text.back() == '-' && whole.compare(at, text.size() - 1, text, 0, text.size() - 1) == 0) {
        // Here the hyphen was added by the break: "Salz-" out of "Salzmine" matches without its
        // last character and is fine only if 4 is a seam.
        fine = isSeam(at + text.size() - 1);
      }
    }
    if (!fine) faults.push_back(where + " of \"" + whole + "\" does not end at a blank, a hyphen or a compound's seam");
  }
  return faults;
}

// A page may differ from its forms by a fiftieth of the window, 9600 pixels at 800 x 600. A
// `minimumContrast` of 0 turns the contrast check off. A control's Index must be its position in
// Controls, because it is used to look the control up.
std::vector<std::string> CheckScreenPage(const TScreenPage& page, const TPageVisit& visit, double minimumContrast) {
  std::vector<std::string> faults;
  const std::string& p = page.Name;
  const TBox window{0, 0, page.Width, page.Height};
  const auto controlName = [&page](int32_t index) -> std::string {
    if (index < 0 || size_t(index) >= page.Controls.size()) return "the window";
    const TPageControl& c = page.Controls[size_t(index)];
    return (c.Name.empty() ? "(unnamed)" : c.Name) + " (" + c.Class + ")";
  };
  // An entry of MayOverlap names two texts, two controls or one of each, in either order.
  const auto allowed = [&](const TPageText& a, const TPageText& b) {
    const std::string na = a.Control >= 0 ? page.Controls[size_t(a.Control)].Name : "";
    const std::string nb = b.Control >= 0 ? page.Controls[size_t(b.Control)].Name : "";
    for (const auto& [x, y] : visit.MayOverlap)
      if (((x == a.Text || x == na) && (y == b.Text || y == nb)) || ((x == b.Text || x == nb) && (y == a.Text || y == na)))
        return true;
    return false;
  };

  // The window shows the page (a blinking caret or a clock may differ).
  if (page.NotShown * 50 > int64_t(page.Width) * page.Height)
    faults.push_back(p + ": the window does not show the page (" + std::to_string(page.NotShown) +
                     " pixels differ from what its forms compose)");
  // The window is not one colour.
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < page.Rgb.size() && colours.size() < 2; i += 3)
    colours.insert(uint32_t(page.Rgb[i]) << 16 | uint32_t(page.Rgb[i + 1]) << 8 | page.Rgb[i + 2]);
  if (colours.size() < 2) faults.push_back(p + ": the window is one colour");

  // Every control that has something to show is drawn.
  std::vector<bool> ownText(page.Controls.size(), false);
  for (const TPageText& t : page.Texts)
    if (t.Control >= 0 && size_t(t.Control) < ownText.size()) ownText[size_t(t.Control)] = true;
  // A control that changed no pixel still passes if a text is recorded as its own. Forms, disabled
  // controls and those outside the window are not expected to draw.
  for (const TPageControl& c : page.Controls) {
    if (c.Form || !c.Enabled || c.ShowsNothing || Intersect(c.Bounds, window).Empty()) continue;
    if (c.Changed == 0 && !ownText[size_t(c.Index)])
      faults.push_back(p + ": " + controlName(c.Index) + " at " + Show(c.Bounds) + " is not drawn");
  }

  // Stricter than the loop above: a control the visit names must have changed pixels, even if it
  // is disabled or said to show nothing. The first control of that name decides.
  for (const std::string& name : visit.Drawn) {
    const auto c = std::find_if(page.Controls.begin(), page.Controls.end(),
                                [&](const TPageControl& control) { return control.Name == name; });
    if (c == page.Controls.end() || c->Changed <= 0)
      faults.push_back(p + ": " + name + (c == page.Controls.end() ? " is not on the page" : " shows nothing"));
  }

  for (size_t i = 0; i < page.Texts.size(); ++i) {
    const TPageText& a = page.Texts[i];
    // Inside what holds it.
    const TBox holder =
        a.Control >= 0 && size_t(a.Control) < page.Controls.size() ? page.Controls[size_t(a.Control)].Bounds : window;
    if (!Inside(a.Ink, holder))
      faults.push_back(p + ": " + controlName(a.Control) + ": \"" + a.Text + "\" at " + Show(a.Ink) +
                       " does not fit in " + Show(holder));
    // Readable against what lies around it (a blank drawn has no ink to read).
    if (minimumContrast > 0 && !a.InPicture && (a.Control >= 0 || a.OverAll) &&
        a.Text.find_first_not_of(' ') != std::string::npos) {
      const double contrast = TextContrast(page, a.Ink);
      if (contrast < minimumContrast) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.2f", contrast);
        faults.push_back(p + ": " + controlName(a.Control) + ": \"" + a.Text + "\" at " + Show(a.Ink) +
                         " stands out from its ground by " + ratio + ":1 only");
      }
    }
    // Over no other text: a text drawn again a pixel or two away is its own shadow.
    for (size_t j = i + 1; j < page.Texts.size(); ++j) {
      const TPageText& b = page.Texts[j];
      if (Intersect(a.Ink, b.Ink).Empty() || allowed(a, b)) continue;
      if (a.Text == b.Text && std::abs(a.Ink.Left - b.Ink.Left) <= 2 && std::abs(a.Ink.Top - b.Ink.Top) <= 2) continue;
      faults.push_back(p + ": " + controlName(a.Control) + ": \"" + a.Text + "\" and " + controlName(b.Control) +
                       ": \"" + b.Text + "\" overlap at " + Show(Intersect(a.Ink, b.Ink)));
    }
    // Not covered by a control painted after the one that drew it.
    for (const TPageControl& c : page.Controls) {
      if (a.OverAll) break;
      // Index order stands for paint order, so only later controls can cover the text. What counts
      // is the box a control changed, not its bounds: one that drew elsewhere within its bounds
      // covers nothing.
      if (c.Index <= a.Control || c.Form || c.Changed <= 0 || Intersect(a.Ink, c.ChangedBox).Empty()) continue;
      // A text of its own over this one is reported as an overlap.
      bool drewItsOwnText = false;
      for (const TPageText& t : page.Texts) drewItsOwnText |= t.Control == c.Index && !Intersect(t.Ink, a.Ink).Empty();
      if (!drewItsOwnText)
        faults.push_back(p + ": " + controlName(c.Index) + " covers " + controlName(a.Control) + ": \"" + a.Text + "\"" + " ink " + Show(a.Ink) + " box " + Show(c.ChangedBox) + " bounds " + Show(c.Bounds) + " holder " + Show(page.Controls[size_t(a.Control)].Bounds));
    }
  }
  return faults;
}

std::string GalleryFolder() {
  std::filesystem::create_directories(SCREEN_GALLERY);
  return SCREEN_GALLERY;
}

// Returns false before opening the file if a side is not positive or `rgb` holds fewer than three
// bytes per pixel; bytes beyond the last row are ignored.
bool WritePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * size_t(height) * 3) return false;
  std::vector<uint8_t> raw;
  for (int32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const auto row = rgb.begin() + std::ptrdiff_t(y) * width * 3;
    raw.insert(raw.end(), row, row + std::ptrdiff_t(width) * 3);
  }
  // The two bytes open a zlib stream; as one number, 0x7801, they must divide by 31, so neither
  // can be changed alone.
  std::vector<uint8_t> z{0x78, 0x01};
  // The Adler-32 sum zlib asks for, taken over the rows with their filter bytes but not over the
  // block headers added below. Reducing at each byte keeps both sums within 16 bits.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  // A stored block holds at most 65535 bytes. A frame of 800 x 600 has 600 * 2401 = 1440600 bytes
  // and takes 22 blocks, the last with 64365.
  for (size_t at = 0; at < raw.size() || at == 0;) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    // The lowest bit marks the last block; the other bits stay 0, which means stored.
    z.push_back(at + n >= raw.size() ? 1 : 0);
    // The length goes low byte first, followed by its complement, which a reader compares: 65535
    // is written FF FF 00 00.
    z.push_back(uint8_t(n)), z.push_back(uint8_t(n >> 8)), z.push_back(uint8_t(~n)), z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
    at += n;
    if (n == 0) break;
  }
  // Unlike the block lengths, the closing sum goes high byte first.
  Be32(z, (b << 16) | a);
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Be32(header, uint32_t(width)), Be32(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(out);
}

}  // namespace screens

#pragma once
// The screen test's tools. A program run headless on the sample data visits pages
// (a scripted way to each, then the "screen" action); each page's report (frame and
// layout, shell/ScreenReport.h) is read back, written to the gallery as PNG and
// checked from its own pixels and layout:
//   - the window shows the page its forms compose, and is not one colour;
//   - every visible, enabled control that has something to show changed pixels
//     of what lay behind it, or drew a text of its own;
//   - no two texts overlap, and no control painted later covers a text;
//   - every text lies inside the control that drew it (or the window);
//   - every text a control draws stands out from the pixels around it: the contrast
//     ratio of its ink to them (the WCAG 2 measure) is at least MinimumContrast (the
//     game's pages; the starter's and the set-up form's own colours are not held to it).
// Each fault names the page and the control.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace screens {

struct TBox {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};

struct TPageControl {
  int32_t Index = 0;
  std::string Name, Class;
  TBox Bounds;
  bool Enabled = true;
  int64_t Changed = 0;  // -1: not counted
  bool ShowsNothing = false, Form = false;
  TBox ChangedBox;
};

struct TPageText {
  int32_t Control = -1;  // index, -1: the program's picture or the window
  TBox Ink;
  std::string Text;  // UTF-8
  bool InPicture = false;  // a word of a sample picture (AddPictureWords)
  // A word of a picture drawn over the whole page (a help picture): held to the
  // contrast like the pages' texts, and no control lies over it.
  bool OverAll = false;
};

struct TScreenPage {
  std::string Name;
  int32_t Width = 0, Height = 0;
  int64_t NotShown = 0;  // pixels of the window's frame that differ from the composed page
  std::vector<uint8_t> Rgb;  // rows top down
  std::vector<TPageControl> Controls;
  std::vector<TPageText> Texts;
};

// A page to visit: the script actions that lead there from the page before (as in
// ZAV_SCRIPT without "at T"; "wait <n>" lets n rounds pass), and the texts the page
// lays over each other on purpose (by text or by control name), and the controls
// it must show drawn.
struct TPageVisit {
  std::string Name;
  std::vector<std::string> Actions;
  std::vector<std::pair<std::string, std::string>> MayOverlap;
  // Controls the page must show drawn (a gauge the page's figures fill, say).
  std::vector<std::string> Drawn = {};
  // The help picture the page shows over the map ("HLPBAU07"), "" for none.
  std::string HelpPicture = "";
};

// The script of the visits: each action a round after the one before, from round
// `first`; a round later the page's "screen <dir> <name>"; then the actions `after`.
std::string VisitScript(const std::vector<TPageVisit>& visits, const std::string& dir, int64_t first,
                        const std::vector<std::string>& after = {});

std::optional<TScreenPage> ReadScreenPage(const std::string& dir, const std::string& name, std::string* error);
// Adds the words that the sample data's pictures hold (zavdata lists them) as texts
// of the controls that show those pictures whole, so that the checks below see a
// text or a control laid over a word of a picture too. Only the side panel's and
// the top bar's pictures (shell/PanelBitmaps.h) are known by their controls.
void AddPictureWords(TScreenPage& page, const std::string& dataFolder);
// Adds the words of the help picture `name` where the game shows it, at (200, 48)
// over the map, so that the checks below see them (OverAll texts). The number of
// words added: 0 when the data set lists none for the picture.
size_t AddHelpPictureWords(TScreenPage& page, const std::string& dataFolder, const std::string& name);
// The words the sample pictures hold (zavdata's list): a text divided over two lines
// is divided at a blank, after a hyphen of its own or at a listed compound's seam,
// and no word elsewhere ends in a hyphen that cuts it. One fault a line.
std::vector<std::string> CheckPictureWordBreaks(const std::string& dataFolder);
// 4.5:1 is what WCAG 2 asks of body text (level AA): the figures the pages show are
// small and read at a glance, so they get no allowance for large print.
inline constexpr double MinimumContrast = 4.5;
// The contrast ratio (1..21) of a text's ink to the pixels just around it in the
// frame: the ink is the commonest colour inside the text's box that the ring of
// pixels around the box does not have (none: 1).
double TextContrast(const TScreenPage& page, const TBox& ink);
// Every fault, one line each: "<page>: <control> ...".
// A `minimumContrast` of 0 leaves the contrast of the texts unchecked.
std::vector<std::string> CheckScreenPage(const TScreenPage& page, const TPageVisit& visit,
                                         double minimumContrast = MinimumContrast);

// The gallery: <build>/tests/apps/screens/<program>-<page>.png.
std::string GalleryFolder();
bool WritePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgb);

}  // namespace screens

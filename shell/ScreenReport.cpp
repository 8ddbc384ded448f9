/*
 * Writes a composed page to disk as a text report and an image. The forms are painted first, with
 * their text drawing logged meanwhile, so that controls and texts can be listed with their places.
 * The result is then compared with the frame the window last presented, and that frame goes into
 * the image. The script action takes the same path with a blank picture.
 */
#include "shell/ScreenReport.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "components/Forms.h"
#include "platform/PixelFormat.h"
#include "platform/Present.h"
#include "platform/Text1252.h"
#include "platform/Window.h"

namespace {

// The type's mangled name is demangled and cut after its last "::", so `a::TPage` reads as
// `TPage`. When demangling fails, the raw name is used instead. The demangler allocates its buffer
// with malloc, hence std::free as the deleter.
std::string ClassOf(const TControl& c) {
  const char* raw = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  std::string out = status == 0 && name ? name.get() : raw;
  const size_t colon = out.rfind("::");
  return colon == std::string::npos ? out : out.substr(colon + 2);
}

// Tabs and line ends would break the report's fields.
std::string Field(std::string s) {
  for (char& ch : s)
    if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
  return s;
}

// 0x00RRGGBB pixels.
bool WritePpm(const std::string& path, const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  std::vector<char> row(size_t(width) * 3);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t c = pixels[size_t(y) * size_t(width) + size_t(x)];
      // The cast to char keeps the low eight bits, so 0x00102030 goes out as the bytes 10, 20, 30
      // (hex), red first.
      row[size_t(x) * 3] = char(c >> 16), row[size_t(x) * 3 + 1] = char(c >> 8), row[size_t(x) * 3 + 2] = char(c);
    }
    out.write(row.data(), std::streamsize(row.size()));
  }
  return bool(out);
}

// Expands the display's 16-bit pixels to 0x00RRGGBB, the form that both the comparison and the
// image file take.
std::vector<uint32_t> Rgb(const std::vector<uint16_t>& pixels) {
  const platform::PixelFormat& format = platform::DisplayFormat();
  std::vector<uint32_t> out;
  out.reserve(pixels.size());
  for (uint16_t p : pixels) {
    const platform::COLORREF c = format.Decode(p);
    out.push_back(uint32_t(platform::GetRValue(c)) << 16 | uint32_t(platform::GetGValue(c)) << 8 |
                  platform::GetBValue(c));
  }
  return out;
}

// Pixels of the two frames whose colours differ by more than the display's rounding.
int64_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int64_t n = 0;
  // Channels are compared one by one: 0x10 against 0x18 passes, against 0x19 it counts. The break
  // counts a pixel once even if several channels differ; pixels beyond the shorter frame are
  // ignored.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF)) > 8) {
        ++n;
        break;
      }
  return n;
}

}  // namespace

bool WriteScreenReport(const std::string& dir, const std::string& name, std::vector<uint16_t> picture, int32_t width,
                       int32_t height, const std::vector<platform::TDrawnText>& pictureTexts) {
  if (picture.size() < size_t(width) * size_t(height)) return false;
  // The log runs only while the forms are painted, so `texts` holds none of the texts belonging to
  // the picture beneath.
  platform::StartTextLog();
  const std::vector<TScreen::TPainted> painted = Screen().ComposeRecorded(picture.data(), width, height, width);
  const std::vector<platform::TDrawnText> texts = platform::StopTextLog();
  std::ofstream out(dir + "/" + name + ".txt", std::ios::binary);
  out << "frame\t" << width << "\t" << height << "\n";
  for (size_t i = 0; i < painted.size(); ++i) {
    const TControl& c = *painted[i].Control;
    const platform::RECT& r = painted[i].Bounds;
    out << "control\t" << i << "\t" << Field(c.Name()) << "\t" << ClassOf(c) << "\t" << r.left << "\t" << r.top << "\t"
        << r.right << "\t" << r.bottom << "\t" << (c.Enabled() ? 1 : 0) << "\t" << painted[i].Changed << "\t"
        << (c.ShowsNothing() ? 1 : 0) << "\t" << (dynamic_cast<const TForm*>(&c) ? 1 : 0);
    const platform::RECT& b = painted[i].ChangedBox;
    out << "\t" << b.left << "\t" << b.top << "\t" << b.right << "\t" << b.bottom << "\n";
  }
  const auto text = [&out](int32_t source, const platform::TDrawnText& t) {
    out << "text\t" << source << "\t" << t.Ink.left << "\t" << t.Ink.top << "\t" << t.Ink.right << "\t" << t.Ink.bottom
        << "\t" << Field(platform::FromCp1252(t.Text)) << "\n";
  };
  for (const platform::TDrawnText& t : pictureTexts) text(-1, t);
  for (const platform::TDrawnText& t : texts) text(t.Source >= 0 ? t.Source : -1, t);
  // The frame is what the window shows; it must be the page the forms compose.
  const std::vector<uint32_t> composed = Rgb(picture);
  std::vector<uint32_t> shown;
  int shownWidth = 0, shownHeight = 0;
  if (platform::Window* window = platform::Window::Main()) shown = window->ReadPresentedFrame(&shownWidth, &shownHeight);
  // Without a window both sizes stay 0, so the composed page stands in and the difference is 0. A
  // frame of another size is replaced too, as its pixels would not line up.
  if (shownWidth != width || shownHeight != height) shown = composed;
  out << "shown\t" << Differing(shown, composed) << "\n";
  // Closing flushes the text, so a late write error shows in the stream's state below; the image
  // is not tried after one.
  out.close();
  return bool(out) && WritePpm(dir + "/" + name + ".ppm", shown, width, height);
}

bool RunScreenAction(const std::string& verb, const std::vector<std::string>& args) {
  if (verb != "screen" || args.size() < 2) return false;
  constexpr int32_t Width = platform::kScreenWidth, Height = platform::kScreenHeight;
  if (WriteScreenReport(args[0], args[1], std::vector<uint16_t>(size_t(Width) * Height, 0), Width, Height, {}))
    return true;
  std::fprintf(stderr, "Zavrana: Der Bildschirmbericht %s/%s kann nicht geschrieben werden\n", args[0].c_str(), args[1].c_str());
  return false;
}

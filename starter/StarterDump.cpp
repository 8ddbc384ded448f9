/*
 * Turns the starter's present state into one line of JSON and writes it to a file.
 * WriteStarterDump resolves the path and streams what StarterSnapshotJson builds; that function
 * only reads, taking the page, credits and notice from the form and the rest from the shared
 * starter globals and its click count argument.
 */
#include "starter/StarterDump.h"

#include <fstream>
#include <sstream>

#include "graphics/SoundChannelSet.h"
#include "graphics/dx/DXSounds.h"
#include "platform/Paths.h"
#include "starter/StarterForm.h"
#include "starter/StarterSound.h"
#include "starter/StarterState.h"

namespace starter {

namespace {

const char* PageName(TStarterPage page) {
  switch (page) {
    case TStarterPage::Start:
      return "Start";
    case TStarterPage::SinglePlayer:
      return "SinglePlayer";
    case TStarterPage::LoadGame:
      return "LoadGame";
    case TStarterPage::MultiPlayer:
      return "MultiPlayer";
    case TStarterPage::MultiPlayerClient:
      return "MultiPlayerClient";
  }
  // Reached only by a value outside the cases above; the page then reads as an empty string.
  return "";
}

// The notice is printable text already: only quotes and back slashes need escaping.
std::string Escaped(const std::string& text) {
  // Puts a back slash before each quote or back slash, so a"b becomes a\"b.
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string StarterSnapshotJson(const TStarterForm& form, int32_t clicksPlayed) {
  // The stream pointer may be null, so "playing" tests it before asking and reads false without a
  // stream.
  const TAudioFileStream* music = StarterStreams[size_t(MenuMusicChannel)];
  std::ostringstream j;
  j << "{\"page\":\"" << PageName(form.Page())
    << "\",\"credits\":{\"running\":" << (form.Credits().Running ? "true" : "false")
    << ",\"step\":" << form.Credits().Step << "},\"sound\":" << (StarterSoundOn ? "true" : "false")
    << ",\"music\":{\"active\":" << (StarterChannelActive[size_t(MenuMusicChannel)] ? "true" : "false")
    << ",\"playing\":" << (music && music->Playing() ? "true" : "false")
    << ",\"level\":" << StarterChannelLevels[size_t(MenuMusicChannel)] << "},\"clicks\":" << clicksPlayed
    << ",\"list\":{\"campaign\":" << int(Choice.ShowFinished) << ",\"top\":[" << Choice.ListTop[0] << ","
    << Choice.ListTop[1] << "],\"selected\":[" << Choice.SelectedSingle << "," << Choice.SelectedNetwork << "]}"
    << ",\"timer1Tag\":" << Timer1Tag << ",\"start\":" << int(StartFlag) << ",\"quit\":" << int(QuitFlag)
    << ",\"notice\":\"" << Escaped(form.StartNotice->Text) << "\"}\n";
  return j.str();
}

bool WriteStarterDump(const std::string& path, const TStarterForm& form, int32_t clicksPlayed) {
  std::ofstream out(platform::ResolvePath(path), std::ios::binary);
  // After a failed open this insertion writes nothing and the stream stays failed, which makes the
  // result false.
  out << StarterSnapshotJson(form, clicksPlayed);
  return bool(out);
}

}  // namespace starter

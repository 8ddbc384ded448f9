// What a player or an operator reads when a data file, a setting or the network
// goes wrong is German: failures provoked in each reader, and every word of the
// message checked against the English a message would say instead.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "components/uiobj.h"
#include "graphics/BuildingSpriteFile.h"
#include "graphics/dx/DXPatternLayout.h"
#include "graphics/dx/DXPictureStream.h"
#include "platform/CursorFile.h"
#include "platform/DPlayFrame.h"
#include "platform/DPlayResults.h"
#include "platform/DSound.h"
#include "platform/RendererChoice.h"
#include "platform/Stream.h"
#include "platform/SystemErrors.h"
#include "tools/DxgWriter.h"

namespace {

// Lower-case English words that no German message uses (German nouns are capitalised,
// and words both languages write alike, such as "in" or "an", are left out).
const std::set<std::string> EnglishWords = {
    "the",     "is",        "are",    "not",     "no",     "of",      "than",    "cannot", "failed",
    "expected", "unknown",  "invalid", "missing", "too",    "item",    "pattern", "larger", "bytes",
    "picture", "file",      "stream", "short",   "past",   "with",    "without", "from",   "only",
    "does",    "has",       "have",   "frame",   "header", "refused", "closed",  "connection", "dropped",
    "answer",  "step",      "within", "gave",    "way",    "more",    "colour",  "cursor", "property",
    "data",    "channels",  "bits",   "blocks",  "plays",  "format",  "and",     "or",     "to",
    "at",      "by",        "for",    "be",      "been",   "made",    "read",    "written", "open",
    "error",   "renderers", "one",    "its",     "ends",   "early",   "gap",     "empty",  "refused"};

// Returns each listed word as often as it occurs. Case counts: the noun "Format" passes while
// "format" is reported.
std::vector<std::string> EnglishIn(const std::string& text) {
  std::vector<std::string> found;
  std::string word;
  // Closes the current word. Two separators in a row give an empty word, which is not in the list,
  // so they need no check of their own.
  const auto end = [&] {
    if (EnglishWords.count(word)) found.push_back(word);
    word.clear();
  };
  for (const char c : text) {
    // Every byte of a UTF-8 umlaut has its top bit set, so "für" stays one word instead of falling
    // into "f" and "r". The test works whether char is signed or not.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80))
      word += c;
    else
      end();
  }
  // A text that ends in a letter has no separator after its last word: without this call "file
  // missing" would yield only "file".
  end();
  return found;
}

// The message of what `fail` raises.
std::string Raised(const std::function<void()>& fail) {
  try {
    fail();
  } catch (const std::exception& e) {
    return e.what();
  }
  // Nothing was raised. The empty text then fails the search for the German part, so a reader that
  // accepts bad input does not pass unnoticed.
  return "";
}

// A well-formed stream with one picture of 64 bytes. The test reads its first half, which ends
// inside the 1024-byte colour table.
std::vector<uint8_t> Dxg() {
  TPictureStreamContents c;
  TPictureStreamItem item;
  item.GraphicClass = "TBitmap";
  item.GraphicData = std::vector<uint8_t>(64, 7);
  c.Items = {item};
  return WriteDxg(c);
}

std::string CursorError(std::vector<uint8_t> bytes) {
  platform::TCursorPicture picture;
  std::string error;
  // The result is not looked at: if the reader sets no message, the empty text fails the caller's
  // search for the German part.
  platform::ReadCursorFile(bytes.data(), bytes.size(), picture, &error);
  return error;
}

std::string FrameError(const std::vector<uint8_t>& bytes) {
  platform::TFrameDecoder decoder;
  decoder.Feed(bytes);
  std::vector<uint8_t> body;
  // Error() is read only after a frame has been asked for, so a fault found while feeding or while
  // taking the frame is reported alike. The body itself is of no interest.
  decoder.Next(body);
  return decoder.Error();
}

TEST(GermanMessages, AFailureIsSaidWithoutEnglish) {
  const std::vector<uint8_t> dxg = Dxg();
  platform::WAVEFORMATEX adpcm;
  // Plain PCM has tag 1, so this format is refused by its tag.
  adpcm.wFormatTag = 2;
  adpcm.nChannels = 6;
  adpcm.wBitsPerSample = 4;
  adpcm.nSamplesPerSec = 8000;
  // Every message is produced while this table is built, before the loop starts, so `dxg` and
  // `adpcm` must be complete by now. The calls outside Raised() return their text; an exception
  // from one of them would end the test before a single case is checked.
  const struct {
    const char* What;
    std::string Said;
    const char* German;  // a part the message must hold
  } cases[] = {
      {"a picture collection of garbage", Raised([] { ReadPictureStream(std::vector<uint8_t>(40, 0x33), "a.dxg"); }),
       "kein Komponentenstrom"},
      {"a picture collection cut short",
       Raised([&] { ReadPictureStream(std::span(dxg.data(), dxg.size() / 2), "a.dxg"); }), "enden zu früh"},
      {"a pattern larger than its picture", CheckPatternGeometry({30, 30, 40, 10, 0, 0, false}), "größer als"},
      {"a negative gap", CheckPatternGeometry({30, 30, 10, 10, -4, 0, false}), "negativer Abstand"},
      {"an empty picture", CheckPatternGeometry({0, 30, 10, 10, 0, 0, false}), "leeres Bild"},
      {"a cursor file of garbage", CursorError(std::vector<uint8_t>(64, 0x33)), "keine Cursordatei"},
      {"a cursor file cut short", CursorError({0, 0, 2, 0}), "zu kurz"},
      {"a network stream of garbage", FrameError(std::vector<uint8_t>(64, 0xEE)), "Höchstwert"},
      {"a frame without the session's mark", FrameError({8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), "Sitzungskennung"},
      {"a renderer SDL does not have", platform::ChooseRenderer("bogus", "", false, {"opengl"}).Why,
       "keiner der Renderer"},
      {"a sound format that does not play", platform::UnplayableFormatText(adpcm), "nur PCM"},
      {"a BAUSPR.DAT cut short",
       Raised([] { ParseBuildingSpriteFile(std::vector<uint8_t>(100, 0), "home/BAUSPR.DAT"); }), "Bytes statt"},
      {"a picture strip of garbage",
       Raised([] {
         // Stream and clip are made inside the lambda, so whichever of these steps raises,
         // Raised() gets the message.
         TMemoryStream s(std::vector<uint8_t>(40, 0x33));
         TUiClip clip;
         clip.LoadFromStream(s);
       }),
       "kein Bildstreifen"},
      {"a refused connection", platform::SystemErrorText(ECONNREFUSED), "abgelehnt"},
      {"a connection reset", platform::SystemErrorText(ECONNRESET), "zurückgesetzt"},
      {"a taken port", platform::SystemErrorText(EADDRINUSE), "belegt"},
      {"a system error inside a session result",
       platform::DirectPlayErrorText(platform::MakeDPResult(0x80070000u | ENOSPC)), "Datenträger voll"},
  };
  // The checks inside are not fatal, so one run lists every message that still needs work.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Ties the message to the failure meant. The word check below cannot do that: an empty text,
    // or German about some other fault, holds no English either.
    EXPECT_NE(c.Said.find(c.German), std::string::npos) << c.Said;
    // The session layer's own result names stand as its library has them.
    std::string said = c.Said;
    // rfind from position 0 asks whether the text starts with the prefix. " - probably " is 12
    // characters long, so "Unrecognized Error: X - probably Y" leaves "Y", and only that part is
    // searched for English. The copy is cut, not c.Said, which the failure output shows whole.
    if (said.rfind("Unrecognized Error: ", 0) == 0) said = said.substr(said.find(" - probably ") + 12);
    const std::vector<std::string> english = EnglishIn(said);
    // Gathers all the words found, so a failure names them together.
    std::ostringstream words;
    for (const std::string& w : english) words << w << ' ';
    EXPECT_TRUE(english.empty()) << c.Said << "\n  English: " << words.str();
  }
}

}  // namespace

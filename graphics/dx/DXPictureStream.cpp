/*
 * Parses a component stream into plain picture items and leaves the picture data undecoded.
 * TStreamParser goes through the bytes once: signature, carrier class, component name, properties
 * up to an empty name, then a zero byte meaning no child components. A value starts with a type
 * byte that decides how the rest is read. Unknown properties are refused rather than skipped, and
 * errors the parser finds go through Fail, which throws EReadError with the file name and a byte
 * position.
 */
#include "graphics/dx/DXPictureStream.h"

#include <cstring>

#include "platform/ByteStream.h"
#include "platform/TextCase.h"

using namespace dxstream;

namespace {

class TStreamParser {
 public:
  TStreamParser(std::span<const uint8_t> bytes, const std::string& fileName) : r_(bytes), file_(fileName) {}

  TPictureStreamContents Parse() {
    char sig[4];
    Bytes(sig, 4);
    if (std::memcmp(sig, Signature, 4) != 0) Fail("kein Komponentenstrom");
    const std::string cls = ShortString();
    if (cls != CarrierClass) Fail("Klasse \"" + cls + "\" statt " + CarrierClass);
    ShortString();  // the component's name
    TPictureStreamContents out;
    for (std::string prop = ShortString(); !prop.empty(); prop = ShortString()) {
      if (prop == "List.ColorTable") {
        const std::vector<uint8_t> table = Binary(prop);
        // The copy below fills a fixed array, so the size has to match exactly.
        if (table.size() != out.ColorTable.size())
          Fail("Farbtabelle mit " + std::to_string(table.size()) + " Bytes statt 1024");
        std::memcpy(out.ColorTable.data(), table.data(), table.size());
      } else if (prop == "List") {
        if (Type() != vaCollection) Fail("Eigenschaft List ist keine Sammlung");
        ReadItems(out.Items);
      } else {
        Fail("unbekannte Eigenschaft \"" + prop + "\"");
      }
    }
    if (U8() != 0) Fail("untergeordnete Komponenten sind nicht erlaubt");
    return out;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw EReadError(file_ + ": " + what + " (bei Byte " + std::to_string(pos_) + ")");
  }

  // Must come before each read from r_. It compares with the bytes left instead of adding to the
  // position, so a huge n cannot overflow.
  void Need(size_t n) {
    if (n > r_.Remaining()) Fail("Daten enden zu früh");
  }
  uint8_t U8() {
    Need(1);
    pos_ = r_.Position();
    return r_.U8();
  }
  void Bytes(void* out, size_t n) {
    Need(n);
    pos_ = r_.Position();
    r_.Bytes(out, n);
  }
  uint8_t Type() { return U8(); }

  std::string ShortString() {
    const uint8_t n = U8();
    std::string s(n, '\0');
    Bytes(s.data(), n);
    return s;
  }
  // Reads a 32-bit length and that many bytes. The length is checked before the vector is
  // allocated, so a false length of gigabytes throws instead of claiming memory.
  std::vector<uint8_t> Counted() {
    Need(4);
    pos_ = r_.Position();
    const uint32_t n = r_.U32();
    Need(n);
    std::vector<uint8_t> data(n);
    if (n > 0) r_.Bytes(data.data(), n);
    return data;
  }

  // Takes a type byte already read, because Color and ReadItems must look at it before they know
  // an integer follows. Narrow types are sign-extended: the byte 0xFF as vaInt8 gives -1.
  int32_t IntegerOfType(uint8_t type, const std::string& prop) {
    switch (type) {
      case vaInt8:
        return static_cast<int8_t>(U8());
      case vaInt16: {
        Need(2);
        return static_cast<int16_t>(r_.U16());
      }
      case vaInt32: {
        Need(4);
        return r_.I32();
      }
      default:
        Fail("Eigenschaft " + prop + " ist keine ganze Zahl");
    }
  }
  int32_t Integer(const std::string& prop) { return IntegerOfType(Type(), prop); }

  bool Boolean(const std::string& prop) {
    const uint8_t t = Type();
    if (t == vaTrue) return true;
    if (t == vaFalse) return false;
    Fail("Eigenschaft " + prop + " ist weder True noch False");
  }

  // vaString has a one-byte length and so ends at 255 bytes; vaLString carries a 32-bit one for
  // longer text.
  std::string String(const std::string& prop) {
    const uint8_t t = Type();
    if (t == vaString) return ShortString();
    if (t == vaLString) {
      const std::vector<uint8_t> s = Counted();
      return std::string(s.begin(), s.end());
    }
    Fail("Eigenschaft " + prop + " ist kein Text");
  }

  std::vector<uint8_t> Binary(const std::string& prop) {
    if (Type() != vaBinary) Fail("Eigenschaft " + prop + " enthält keine Rohdaten");
    return Counted();
  }

  int32_t Color(const std::string& prop) {
    const uint8_t t = Type();
    if (t != vaIdent) return IntegerOfType(t, prop);
    const std::string ident = ShortString();
    int32_t value = 0;
    if (!ColorIdentToValue(ident, value)) Fail("unbekannte Farbe \"" + ident + "\"");
    return value;
  }

  // The data opens with a length byte and the class name. For TBitmap that byte is 7, so rest
  // starts at offset 8; its first four bytes are the bitmap's length n, and the n bytes after them
  // are kept. TDIB has no inner length and takes all of rest.
  void Picture(TPictureStreamItem& item, const std::string& prop) {
    const std::vector<uint8_t> data = Binary(prop);
    if (data.empty() || size_t(data[0]) + 1 > data.size()) Fail("Bilddaten ohne Klassennamen");
    item.GraphicClass.assign(data.begin() + 1, data.begin() + 1 + data[0]);
    std::span<const uint8_t> rest(data.data() + 1 + data[0], data.size() - 1 - data[0]);
    if (item.GraphicClass == "TBitmap") {
      platform::TByteReader inner(rest);
      const uint32_t n = inner.U32();
      // Without this check the assign below could run past the end of rest.
      if (!inner.Ok() || n > inner.Remaining()) Fail("Bitmapdaten kürzer als ihre Längenangabe");
      item.GraphicData.assign(rest.begin() + 4, rest.begin() + 4 + n);
    } else if (item.GraphicClass == "TDIB") {
      item.GraphicData.assign(rest.begin(), rest.end());
    } else {
      Fail("unbekannte Bildklasse \"" + item.GraphicClass + "\"");
    }
  }

  // Starts after the vaCollection byte and ends at vaNull. Each entry is an optional integer, a
  // vaList byte, then properties up to an empty name.
  void ReadItems(std::vector<TPictureStreamItem>& items) {
    for (uint8_t t = Type(); t != vaNull; t = Type()) {
      if (t == vaInt8 || t == vaInt16 || t == vaInt32) {
        IntegerOfType(t, "Eintragsnummer");  // the items' order is the stream's
        t = Type();
      }
      if (t != vaList) Fail("Eintrag der Sammlung beginnt nicht mit einer Liste");
      // The reference is good until the next emplace_back; Property fills the item and adds none.
      TPictureStreamItem& item = items.emplace_back();
      for (std::string prop = ShortString(); !prop.empty(); prop = ShortString()) Property(item, prop);
    }
  }

  // Properties may come in any order. One that is absent leaves the item's default, and a repeated
  // one overwrites the earlier value.
  void Property(TPictureStreamItem& item, const std::string& prop) {
    if (prop == "Name")
      item.Name = String(prop);
    else if (prop == "PatternWidth")
      item.PatternWidth = Integer(prop);
    else if (prop == "PatternHeight")
      item.PatternHeight = Integer(prop);
    else if (prop == "SkipWidth")
      item.SkipWidth = Integer(prop);
    else if (prop == "SkipHeight")
      item.SkipHeight = Integer(prop);
    else if (prop == "SystemMemory")
      item.SystemMemory = Boolean(prop);
    else if (prop == "Transparent")
      item.Transparent = Boolean(prop);
    else if (prop == "TransparentColor")
      item.TransparentColor = Color(prop);
    else if (prop == "Picture.Data")
      Picture(item, prop);
    else
      Fail("unbekannte Eigenschaft \"" + prop + "\" eines Eintrags");
  }

  platform::TByteReader r_;
  // Only a reference, so the name must outlive the parser. ReadPictureStream uses the parser as a
  // temporary within the call.
  const std::string& file_;
  // Start of the last read recorded by U8, Bytes or Counted, for Fail's message. It is set after
  // the Need check, so when the data runs out it still names an earlier read.
  size_t pos_ = 0;
};

}  // namespace

// Ignores case and leaves value untouched when the name is unknown. Red sits in the low byte and
// blue in the third: clRed is 0x0000FF, clBlue 0xFF0000.
bool ColorIdentToValue(const std::string& ident, int32_t& value) {
  static const struct {
    const char* name;
    int32_t value;
  } colors[] = {
      {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
      {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
  };
  for (const auto& c : colors)
    if (platform::SameTextIgnoringCase(ident, c.name)) {
      value = c.value;
      return true;
    }
  return false;
}

// The result holds copies, so the bytes may be freed once this returns.
TPictureStreamContents ReadPictureStream(std::span<const uint8_t> bytes, const std::string& fileName) {
  return TStreamParser(bytes, fileName).Parse();
}

/*
 * Serialises a picture collection into a byte stream of named properties, each value led by a type
 * tag. WriteDxg writes the signature, the carrier's class and an empty name, then the colour table
 * and the list of items. Item writes one picture's properties up to its closing vaNull. The reader
 * has no overall length to go by, so the order of names, tags and end marks must stay exactly as
 * it is.
 */
#include "tools/DxgWriter.h"

#include "platform/ByteStream.h"

using namespace dxstream;
using platform::TByteWriter;

namespace {

// The length goes into a single byte, so the text must not exceed 255 bytes.
void ShortString(TByteWriter& w, const std::string& s) {
  w.U8(uint8_t(s.size()));
  w.Bytes(s.data(), s.size());
}

// 127 takes the one-byte form, 128 and 200 the two-byte form, 40000 the four-byte form.
void Integer(TByteWriter& w, int32_t v) {
  if (v >= -128 && v <= 127) {
    w.U8(vaInt8);
    w.U8(uint8_t(int8_t(v)));
  } else if (v >= -32768 && v <= 32767) {
    w.U8(vaInt16);
    w.U16(uint16_t(int16_t(v)));
  } else {
    w.U8(vaInt32);
    w.I32(v);
  }
}

void Binary(TByteWriter& w, const std::vector<uint8_t>& data) {
  w.U8(vaBinary);
  w.U32(uint32_t(data.size()));
  w.Bytes(data.data(), data.size());
}

void IntProperty(TByteWriter& w, const char* name, int32_t v) {
  // Zero counts as the default, so neither name nor value is written.
  if (v == 0) return;
  ShortString(w, name);
  Integer(w, v);
}

void Item(TByteWriter& w, const TPictureStreamItem& item, const TDxgItemOptions& opt) {
  if (opt.Index) Integer(w, *opt.Index);
  w.U8(vaList);
  if (!item.Name.empty()) {
    ShortString(w, "Name");
    if (opt.NameAsLongString) {
      w.U8(vaLString);
      w.U32(uint32_t(item.Name.size()));
      w.Bytes(item.Name.data(), item.Name.size());
    } else {
      w.U8(vaString);
      ShortString(w, item.Name);
    }
  }
  IntProperty(w, "PatternHeight", item.PatternHeight);
  IntProperty(w, "PatternWidth", item.PatternWidth);
  IntProperty(w, "SkipHeight", item.SkipHeight);
  IntProperty(w, "SkipWidth", item.SkipWidth);
  if (item.SystemMemory) {
    ShortString(w, "SystemMemory");
    w.U8(vaTrue);
  }
  if (!item.Transparent) {
    ShortString(w, "Transparent");
    w.U8(vaFalse);
  }
  if (!opt.ColorIdent.empty()) {
    ShortString(w, "TransparentColor");
    w.U8(vaIdent);
    ShortString(w, opt.ColorIdent);
  } else {
    IntProperty(w, "TransparentColor", item.TransparentColor);
  }
  if (!item.GraphicClass.empty()) {
    ShortString(w, "Picture.Data");
    // Built apart from the main stream because Binary writes the data's length ahead of the data.
    TByteWriter payload;
    ShortString(payload, item.GraphicClass);
    // A TBitmap's data is preceded by its own byte count inside the payload; other classes' data
    // follows the class name directly.
    if (item.GraphicClass == "TBitmap") payload.U32(uint32_t(item.GraphicData.size()));
    payload.Bytes(item.GraphicData.data(), item.GraphicData.size());
    Binary(w, payload.Data());
  }
  w.U8(vaNull);
}

}  // namespace

std::vector<uint8_t> WriteDxg(const TPictureStreamContents& contents, const std::vector<TDxgItemOptions>& options) {
  TByteWriter w;
  w.Bytes(Signature, 4);
  ShortString(w, CarrierClass);
  ShortString(w, "");
  ShortString(w, "List.ColorTable");
  Binary(w, std::vector<uint8_t>(contents.ColorTable.begin(), contents.ColorTable.end()));
  ShortString(w, "List");
  w.U8(vaCollection);
  for (size_t i = 0; i < contents.Items.size(); ++i)
    Item(w, contents.Items[i], i < options.size() ? options[i] : TDxgItemOptions{});
  w.U8(vaNull);  // end of the collection
  w.U8(vaNull);  // end of the properties
  w.U8(vaNull);  // no child components
  return w.Take();
}

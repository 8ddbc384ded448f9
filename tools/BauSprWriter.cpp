/*
 * Lays out the building sprite tables at fixed offsets. A type's data is split in two: animation
 * records for all types come first, then the terrain anchors, then the drawing records in the same
 * type order, and the deposit frames follow. PadTo fills the gaps, so a field can be found by its
 * offset alone.
 */
#include "tools/BauSprWriter.h"

#include "platform/ByteStream.h"
#include "tools/FileBytes.h"

namespace {

using platform::TByteWriter;

// Zero bytes up to `offset` from `base`; the fields are written in offset order.
void PadTo(TByteWriter& w, size_t base, int32_t offset) {
  while (w.Position() < base + size_t(offset)) w.U8(0);
}

void Point(TByteWriter& w, TPoint16 p) {
  // The cast keeps the bit pattern, so -1 is stored as 0xFFFF.
  w.U16(uint16_t(p.X));
  w.U16(uint16_t(p.Y));
}

void AnimationRecord(TByteWriter& w, const TBuildingSpriteRecord& rec) {
  using namespace bauspr;
  // The record's own start, as the offsets count from there and not from the start of the file.
  const size_t base = w.Position();
  w.U16(rec.PhaseCountMinus1);
  PadTo(w, base, FrameCountAt);
  // The phases are stored column by column, all frame counts, then all X and so on, so these loops
  // cannot be merged into one.
  for (const TBuildingPhase& p : rec.Phases) w.U16(p.FrameCount);
  for (const TBuildingPhase& p : rec.Phases) w.I32(p.X);
  for (const TBuildingPhase& p : rec.Phases) w.I32(p.Y);
  for (const TBuildingPhase& p : rec.Phases) w.U16(p.Delay);
  for (const TBuildingPhase& p : rec.Phases)
    for (uint16_t f : p.Frames) w.U16(f);
  for (const TBuildingPhase& p : rec.Phases) w.U8(p.Transparent);
  for (const TBuildingPhase& p : rec.Phases) w.U8(p.AlwaysAnimated);
  PadTo(w, base, GroupAt);
  w.U8(rec.Group);
  PadTo(w, base, Block1RecordSize);
}

void DrawingRecord(TByteWriter& w, const TBuildingSpriteRecord& rec) {
  using namespace bauspr;
  const size_t base = w.Position();
  Point(w, rec.Shadow);
  Point(w, rec.Scaffold);
  w.U16(rec.FlagCount);
  // Writes the whole array whatever FlagCount says, which keeps the fields behind it at their
  // places.
  for (TPoint16 p : rec.Flags) Point(w, p);
  for (TPoint16 p : rec.FirePoints) Point(w, p);
  for (const TChimney& c : rec.Chimneys) {
    Point(w, {c.X, c.Y});
    w.U16(c.Sprite);
  }
  w.U8(rec.Box);
  w.U8(rec.ScaffoldPicture);
  PadTo(w, base, DrawRecordSize);
}

}  // namespace

std::vector<uint8_t> WriteBuildingSpriteFile(const TBuildingSpriteFile& file) {
  using namespace bauspr;
  TByteWriter w;
  for (const TBuildingSpriteRecord& rec : file.Types) AnimationRecord(w, rec);
  for (const TTerrainAnchor& a : file.Anchors) {
    w.I32(a.Value0);
    w.I32(a.Dx);
    w.I32(a.Dy);
  }
  for (const TBuildingSpriteRecord& rec : file.Types) DrawingRecord(w, rec);
  for (const auto& row : file.DepositFrames)
    for (uint16_t f : row) w.U16(f);
  PadTo(w, 0, FileSize);
  return w.Take();
}

bool SaveBuildingSpriteFile(const std::string& path, const TBuildingSpriteFile& file) {
  return tools::SaveFileBytes(path, WriteBuildingSpriteFile(file));
}

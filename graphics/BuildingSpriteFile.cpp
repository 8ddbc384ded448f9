/*
 * Decodes the sprite table file from memory into typed tables. For each building type, an
 * animation record from block 1 and a drawing-point record from block 3 fill one
 * TBuildingSpriteRecord, which is range-checked before the next type is read. The size check has
 * to come first, because the later reads use constant offsets and rely on it to stay inside the
 * span. Deposit frames and terrain anchors follow. A refused value ends the parse with an
 * exception naming the file, so a caller gets a complete table or none.
 */
#include "graphics/BuildingSpriteFile.h"

#include "platform/ByteStream.h"

TBuildingSpriteFile BuildingSpriteData;

namespace {

using platform::TByteReader;

[[noreturn]] void Fail(const std::string& fileName, const std::string& what) {
  throw EBuildingSpriteFileError(fileName + ": " + what);
}

// The cast brings back the sign: 65535 becomes -1 (NoPoint) and 55537 becomes -9999 (NoShadow),
// the markers the drawing points are compared with.
int16_t I16(TByteReader& r) { return static_cast<int16_t>(r.U16()); }

TPoint16 Point(TByteReader& r) {
  TPoint16 p;
  p.X = I16(r);
  p.Y = I16(r);
  return p;
}

// Makes a fresh reader at a field's base plus a per-phase offset, because a record stores one
// array per field, not one struct per phase. Phase 2's X, for example, lies at 16 + 4 * 2 = 24.
TByteReader RecordAt(std::span<const uint8_t> bytes, int32_t offset, int32_t at) {
  TByteReader r(bytes);
  r.Seek(size_t(offset + at));
  return r;
}

void ReadAnimation(std::span<const uint8_t> rec, TBuildingSpriteRecord& t) {
  using namespace bauspr;
  t.PhaseCountMinus1 = RecordAt(rec, 0, PhaseCountAt).U16();
  // The six phase slots are filled whatever the phase count says; Check validates just the ones in
  // use.
  for (int32_t p = 0; p < MaxBuildingPhases; ++p) {
    TBuildingPhase& phase = t.Phases[p];
    phase.FrameCount = RecordAt(rec, FrameCountAt, 2 * p).U16();
    phase.X = RecordAt(rec, PhaseXAt, 4 * p).I32();
    phase.Y = RecordAt(rec, PhaseYAt, 4 * p).I32();
    phase.Delay = RecordAt(rec, FrameDelayAt, 2 * p).U16();
    phase.Transparent = rec[size_t(TransparentAt + p)];
    phase.AlwaysAnimated = rec[size_t(AlwaysAnimatedAt + p)];
    // Phase 1's list starts at 76 + 128 = 204, and its 64 values of two bytes fill the stride
    // exactly.
    TByteReader frames = RecordAt(rec, FrameListAt, FrameListStride * p);
    for (uint16_t& f : phase.Frames) f = frames.U16();
  }
  t.Group = rec[GroupAt];
}

void ReadDrawingPoints(std::span<const uint8_t> rec, TBuildingSpriteRecord& t) {
  using namespace bauspr;
  TByteReader r(rec);
  r.Seek(ShadowAt);
  t.Shadow = Point(r);
  r.Seek(ScaffoldAt);
  t.Scaffold = Point(r);
  r.Seek(FlagCountAt);
  t.FlagCount = r.U16();
  r.Seek(FlagPointsAt);
  // Eight points are read regardless of FlagCount, which is still unchecked here.
  for (TPoint16& p : t.Flags) p = Point(r);
  r.Seek(FirePointsAt);
  for (TPoint16& p : t.FirePoints) p = Point(r);
  r.Seek(ChimneysAt);
  for (TChimney& c : t.Chimneys) {
    c.X = I16(r);
    c.Y = I16(r);
    c.Sprite = r.U16();
  }
  t.Box = rec[BoxFlagAt];
  t.ScaffoldPicture = rec[ScaffoldPictureAt];
}

// The values that index tables when the buildings are animated and drawn.
void Check(const TBuildingSpriteRecord& t, int32_t type, const std::string& fileName) {
  const std::string where = "Gebäudetyp " + std::to_string(type) + ": ";
  // The stored value is one less than the count, so 5 is the largest accepted and 65535 means no
  // phases. This must precede the loop below, where PhaseCount() bounds the index into Phases.
  if (t.PhaseCountMinus1 != NoPhases && t.PhaseCountMinus1 >= MaxBuildingPhases)
    Fail(fileName, where + std::to_string(t.PhaseCountMinus1 + 1) + " Phasen, mehr als " +
                       std::to_string(MaxBuildingPhases));
  for (int32_t p = 0; p < t.PhaseCount(); ++p) {
    const TBuildingPhase& phase = t.Phases[p];
    if (phase.FrameCount < 1 || phase.FrameCount > PhaseFrameSlots)
      Fail(fileName, where + "Phase " + std::to_string(p) + " hat " + std::to_string(phase.FrameCount) +
                         " Bilder (1.." + std::to_string(PhaseFrameSlots) + ")");
    // Slots after a FrameListEnd are checked too, so leftover values behind the end marker can
    // refuse the file. With FrameCount 3, the values 0 to 2 and the two markers pass.
    for (int32_t f = 0; f < PhaseFrameSlots; ++f) {
      const uint16_t v = phase.Frames[f];
      if (v != FrameListEnd && v != FrameNone && v >= phase.FrameCount)
        Fail(fileName, where + "Phase " + std::to_string(p) + ", Schritt " + std::to_string(f) + " zeigt Bild " +
                           std::to_string(v) + " von " + std::to_string(phase.FrameCount));
    }
  }
  if (t.Group != NoBuildMenuGroup && t.Group >= BuildMenuGroups)
    Fail(fileName, where + "Baumenü-Gruppe " + std::to_string(t.Group));
  if (t.FlagCount > MaxFlagPoints) Fail(fileName, where + std::to_string(t.FlagCount) + " Fahnenpunkte");
  if (t.ScaffoldPicture >= ScaffoldPictureCount)
    Fail(fileName, where + "Baustellenbild " + std::to_string(t.ScaffoldPicture));
  // A chimney whose X is NoPoint may hold any sprite number, as it marks an absent one.
  for (const TChimney& c : t.Chimneys)
    if (c.X != NoPoint && c.Sprite > 1) Fail(fileName, where + "Schornsteinbild " + std::to_string(c.Sprite));
}

}  // namespace

TBuildingSpriteFile ParseBuildingSpriteFile(std::span<const uint8_t> bytes, const std::string& fileName) {
  using namespace bauspr;
  // Only a short file is refused: bytes past the known blocks are left unread.
  if (bytes.size() < size_t(FileSize))
    Fail(fileName, "Datei hat " + std::to_string(bytes.size()) + " Bytes statt " + std::to_string(FileSize));
  TBuildingSpriteFile file;
  for (int32_t t = 0; t < Block1Records; ++t) {
    TBuildingSpriteRecord& rec = file.Types[t];
    // Type 2 takes its animation from byte 2 * 868 = 1736 and its points from 35284 + 2 * 256 =
    // 35796.
    ReadAnimation(bytes.subspan(size_t(Block1Offset + t * Block1RecordSize), Block1RecordSize), rec);
    ReadDrawingPoints(bytes.subspan(size_t(Block3Offset + t * DrawRecordSize), DrawRecordSize), rec);
    Check(rec, t, fileName);
  }
  TByteReader d(bytes);
  // The deposit table starts behind the 40 drawing records, at 35284 + 10240 = 45524, and is
  // stored class by class with 166 steps in a row.
  d.Seek(size_t(Block3Offset + DepositFramesAt));
  for (int32_t c = 0; c < DepositClasses; ++c)
    for (int32_t s = 0; s < DepositSteps; ++s) {
      const uint16_t f = d.U16();
      if (f != NoDepositMarker && f >= DepositMarkerFrames)
        Fail(fileName, "Vorkommensbild " + std::to_string(f) + " (Klasse " + std::to_string(c) + ", Schritt " +
                           std::to_string(s) + ")");
      file.DepositFrames[size_t(c)][size_t(s)] = f;
    }
  TByteReader r(bytes);
  r.Seek(Block2Offset);
  for (TTerrainAnchor& a : file.Anchors) {
    a.Value0 = r.I32();
    a.Dx = r.I32();
    a.Dy = r.I32();
  }
  return file;
}

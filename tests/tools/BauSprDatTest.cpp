// BAUSPR.DAT through the writer and the reader: every field survives, the fields
// land at their byte offsets, and files that are short, long or hold values that
// would index past a table are refused with the file's name.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/TempFolder.h"
#include "platform/ByteStream.h"
#include "shell/BauSprDat.h"
#include "tools/BauSprWriter.h"
#include "world/TypeTables.h"

namespace {

// A file in which every field holds a value of its own.
TBuildingSpriteFile DistinctFile() {
  TBuildingSpriteFile file;
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    TBuildingSpriteRecord& r = file.Types[t];
    // The field holds the phase count less one: t % 6 gives 0 to 5, so one to six phases, and a 6
    // is refused further down as seven phases. Types 6, 13, 20 and so on carry the marker for no
    // phases instead.
    r.PhaseCountMinus1 = t % 7 == 6 ? NoPhases : uint16_t(t % 6);
    for (int32_t p = 0; p < MaxBuildingPhases; ++p) {
      TBuildingPhase& ph = r.Phases[p];
      ph.FrameCount = uint16_t(1 + (t + p) % 64);
      // X and Y need 32 bits: type 39 reaches -39005 and Y starts at 70000, so a field cut to 16
      // bits would not come back the same.
      ph.X = -1000 * t - p;
      ph.Y = 70000 + 10 * t + p;
      ph.Delay = uint16_t(1 + t + p);
      ph.Transparent = uint8_t(p & 1);
      ph.AlwaysAnimated = uint8_t((t + p) & 1);
      // A frame number must lie below its phase's count or the reader refuses the file. Type 0,
      // phase 2 has 3 frames, so slot 1 gets (7 + 2) % 3 = 0.
      for (int32_t f = 0; f < PhaseFrameSlots; ++f) ph.Frames[f] = uint16_t((f * 7 + p) % ph.FrameCount);
      // Written after the loop because it replaces a number: phase 0 ends in its last slot, phase
      // 5 five slots earlier. The numbers behind the marker stay, so the round trip covers them
      // too.
      ph.Frames[size_t(PhaseFrameSlots - 1 - p)] = FrameListEnd;
      ph.Frames[0] = FrameNone;
    }
    r.Group = t % 6 == 5 ? NoBuildMenuGroup : uint8_t(t % 5);
    r.Shadow = {int16_t(t % 3 == 0 ? NoShadow : -t), int16_t(t)};
    r.Scaffold = {int16_t(t % 4 == 0 ? NoPoint : 2 * t), int16_t(-t)};
    // The count runs from 0 to MaxFlagPoints, but the next loop fills the slots whatever the count
    // is, so points beyond it must survive as well.
    r.FlagCount = uint16_t(t % (MaxFlagPoints + 1));
    for (int32_t i = 0; i < MaxFlagPoints; ++i) r.Flags[i] = {int16_t(t + i), int16_t(-i)};
    for (int32_t i = 0; i < FirePointCount; ++i) r.FirePoints[i] = {int16_t(100 + i), int16_t(t - i)};
    for (int32_t i = 0; i < ChimneyCount; ++i)
      r.Chimneys[i] = {int16_t(i == 2 ? NoPoint : 30 + i), int16_t(5 + t), uint16_t(i & 1)};
    r.Box = uint8_t(t & 1);
    r.ScaffoldPicture = uint8_t(t % 4);
  }
  for (int32_t n = 0; n < bauspr::Block2Records; ++n) file.Anchors[n] = {n * 3, -n, n * 1000};
  // Frames stay within 0 to 3, since the reader refuses 4; steps 4, 9, 14 and so on hold the
  // marker for no deposit.
  for (int32_t c = 0; c < bauspr::DepositClasses; ++c)
    for (int32_t s = 0; s < bauspr::DepositSteps; ++s)
      file.DepositFrames[size_t(c)][size_t(s)] = s % 5 == 4 ? NoDepositMarker : uint16_t((s + c) % 4);
  return file;
}

void ExpectPoint(TPoint16 a, TPoint16 b) {
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
}

// Compares field by field, so a failure names the field and, through the trace, the building type.
// Slots beyond a phase, flag or frame count are compared like the used ones.
void ExpectSame(const TBuildingSpriteFile& a, const TBuildingSpriteFile& b) {
  for (int32_t t = 0; t < BuildingTypeCount; ++t) {
    SCOPED_TRACE(t);
    const TBuildingSpriteRecord &x = a.Types[t], &y = b.Types[t];
    EXPECT_EQ(x.PhaseCountMinus1, y.PhaseCountMinus1);
    for (int32_t p = 0; p < MaxBuildingPhases; ++p) {
      const TBuildingPhase &px = x.Phases[p], &py = y.Phases[p];
      EXPECT_EQ(px.FrameCount, py.FrameCount);
      EXPECT_EQ(px.X, py.X);
      EXPECT_EQ(px.Y, py.Y);
      EXPECT_EQ(px.Delay, py.Delay);
      EXPECT_EQ(px.Transparent, py.Transparent);
      EXPECT_EQ(px.AlwaysAnimated, py.AlwaysAnimated);
      EXPECT_EQ(px.Frames, py.Frames);
    }
    EXPECT_EQ(x.Group, y.Group);
    ExpectPoint(x.Shadow, y.Shadow);
    ExpectPoint(x.Scaffold, y.Scaffold);
    EXPECT_EQ(x.FlagCount, y.FlagCount);
    for (int32_t i = 0; i < MaxFlagPoints; ++i) ExpectPoint(x.Flags[i], y.Flags[i]);
    for (int32_t i = 0; i < FirePointCount; ++i) ExpectPoint(x.FirePoints[i], y.FirePoints[i]);
    for (int32_t i = 0; i < ChimneyCount; ++i) {
      EXPECT_EQ(x.Chimneys[i].X, y.Chimneys[i].X);
      EXPECT_EQ(x.Chimneys[i].Y, y.Chimneys[i].Y);
      EXPECT_EQ(x.Chimneys[i].Sprite, y.Chimneys[i].Sprite);
    }
    EXPECT_EQ(x.Box, y.Box);
    EXPECT_EQ(x.ScaffoldPicture, y.ScaffoldPicture);
  }
  EXPECT_EQ(a.DepositFrames, b.DepositFrames);
  for (int32_t n = 0; n < bauspr::Block2Records; ++n) {
    EXPECT_EQ(a.Anchors[n].Value0, b.Anchors[n].Value0);
    EXPECT_EQ(a.Anchors[n].Dx, b.Anchors[n].Dx);
    EXPECT_EQ(a.Anchors[n].Dy, b.Anchors[n].Dy);
  }
}

// Low byte first: 0x34, 0x12 reads as 0x1234. The caller must keep at + 1 inside the vector, as
// nothing checks it here.
uint16_t U16At(const std::vector<uint8_t>& bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

}  // namespace

TEST(BauSprDat, RoundTripKeepsEveryField) {
  const TBuildingSpriteFile file = DistinctFile();
  const std::vector<uint8_t> bytes = WriteBuildingSpriteFile(file);
  // The sum of the blocks: 40 records of 868 bytes, 47 of 12, 40 of 256 and 3584 bytes of deposit
  // frames.
  ASSERT_EQ(bytes.size(), 49108u);
  ExpectSame(file, ParseBuildingSpriteFile(bytes, "BAUSPR.DAT"));
  std::vector<uint8_t> longer = bytes;
  longer.insert(longer.end(), 300, 0xEE);  // the rest past the known blocks is ignored
  ExpectSame(file, ParseBuildingSpriteFile(longer, "BAUSPR.DAT"));
}

TEST(BauSprDat, FieldsStandAtTheirOffsets) {
  const TBuildingSpriteFile file = DistinctFile();
  const std::vector<uint8_t> bytes = WriteBuildingSpriteFile(file);
  // The first and last types and one between them, so a wrong record length shows up as well as a
  // wrong field offset.
  for (int32_t t : {0, 7, 39}) {
    SCOPED_TRACE(t);
    const size_t rec = size_t(868 * t);
    EXPECT_EQ(U16At(bytes, rec + 0), file.Types[t].PhaseCountMinus1);
    // The frame counts of a record's phases stand side by side from offset 4, two bytes each, so
    // phase 3 has its count at offset 10.
    EXPECT_EQ(U16At(bytes, rec + 4 + 2 * 3), file.Types[t].Phases[3].FrameCount);
    EXPECT_EQ(bytes[rec + 864], file.Types[t].Group);
    // The frame lists start at 76 and take 128 bytes a phase. Phase 5, slot 63 is the last entry,
    // at 76 + 640 + 126 = 842.
    for (int32_t p : {0, 5})
      for (int32_t f : {0, 1, 63})
        EXPECT_EQ(U16At(bytes, rec + 76 + 128 * p + 2 * f), file.Types[t].Phases[p].Frames[f]);
  }
  // Block 2 follows the 40 records: value 2 and 3 of record n.
  platform::TByteReader r(bytes);
  // Record 46 is the last of this block; adding 4 skips its first value, so the reads yield Dx and
  // then Dy.
  r.Seek(34720 + 12 * 46 + 4);
  EXPECT_EQ(r.I32(), -46);
  EXPECT_EQ(r.I32(), 46000);
}

TEST(BauSprDat, HostileFilesAreRefusedWithTheFileName) {
  using Edit = std::function<void(std::vector<uint8_t>&)>;
  const auto put16 = [](std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  };
  // Each edit breaks one rule of a good file. Cases on phase 0 first write 0 at offset 0, which
  // means one phase, so that the phase is in use; the chimney case likewise gives the chimney an X
  // before its bad sprite. From 35284 on, records are 256 bytes long, and the deposit frames
  // follow 10240 bytes later.
  const struct {
    const char* what;
    Edit edit;
  } cases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"one byte short", [](auto& b) { b.pop_back(); }},
      {"seven phases", [&](auto& b) { put16(b, 0, 6); }},
      {"phase without frames", [&](auto& b) { put16(b, 0, 0), put16(b, 4, 0); }},
      {"65 frames", [&](auto& b) { put16(b, 0, 0), put16(b, 4, 65); }},
      {"frame past the count", [&](auto& b) { put16(b, 0, 0), put16(b, 4, 3), put16(b, 76 + 2 * 10, 3); }},
      {"group 5", [](auto& b) { b[868 * 2 + 864] = 5; }},
      {"nine flags", [&](auto& b) { put16(b, 35284 + 256 * 3 + 8, 9); }},
      {"construction picture 4", [](auto& b) { b[35284 + 256 * 5 + 77] = 4; }},
      {"deposit frame 4", [&](auto& b) { put16(b, 35284 + 10240 + 2 * 170, 4); }},
      {"chimney sprite 2", [&](auto& b) { put16(b, 35284 + 58, 0), put16(b, 35284 + 62, 2); }},
  };
  TBuildingSpriteFile plain;
  for (auto& r : plain.Types) r.Group = 0;
  const std::vector<uint8_t> good = WriteBuildingSpriteFile(plain);
  // The unedited file must pass, or the cases below could be refused for a reason other than their
  // edit.
  ASSERT_NO_THROW(ParseBuildingSpriteFile(good, "x"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case keeps the edits from adding up.
    std::vector<uint8_t> bytes = good;
    c.edit(bytes);
    try {
      ParseBuildingSpriteFile(bytes, "GAME/BAUSPR.DAT");
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const EBuildingSpriteFileError& e) {
      EXPECT_NE(std::string(e.what()).find("GAME/BAUSPR.DAT"), std::string::npos) << e.what();
    }
  }
}

TEST(BauSprDat, StartUpReadFillsTablesAndSectorTestBytes) {
  TTempFolder folder;
  TScopedEnv home("ZAV_HOME", folder.Path());
  // The folder is still empty, and a missing file raises the same error type as a malformed one.
  EXPECT_THROW(ReadBuildingSpriteFile(), EBuildingSpriteFileError);

  TBuildingSpriteFile file = DistinctFile();
  ASSERT_TRUE(SaveBuildingSpriteFile(folder.Path() + "/bauspr.dat", file));  // any case on disk
  ReadBuildingSpriteFile();
  ExpectSame(file, BuildingSpriteData);
  // Reading also copies each type's group into the type table, beside filling BuildingSpriteData.
  for (int32_t t = 0; t < BuildingTypeCount; ++t) EXPECT_EQ(BuildingTypes[t].SectorTestByte, file.Types[t].Group);

  std::vector<uint8_t> longer = WriteBuildingSpriteFile(file);
  longer.resize(longer.size() + 64, 0xEE);
  // Emptied first, so that the comparison cannot pass on what the previous read left behind.
  BuildingSpriteData = TBuildingSpriteFile{};
  folder.Write("bauspr.dat", std::string(longer.begin(), longer.end()));
  ReadBuildingSpriteFile();
  ExpectSame(file, BuildingSpriteData);

  folder.Write("bauspr.dat", "short");
  try {
    ReadBuildingSpriteFile();
    ADD_FAILURE() << "short file accepted";
  } catch (const EBuildingSpriteFileError& e) {
    EXPECT_NE(std::string(e.what()).find("bauspr.dat: Datei hat 5 Bytes statt 49108"), std::string::npos) << e.what();
  }
  ExpectSame(file, BuildingSpriteData);  // a refused file leaves the tables alone
}

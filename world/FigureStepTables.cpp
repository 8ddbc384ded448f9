#include "world/FigureStepTables.h"

#include "world/WorldData.h"

namespace {

template <int32_t Frames>
struct TStepRow {
  int32_t Across[Frames];
  int32_t Down[Frames];
};

// Directions 1 (up), 2 (up-right) and 3 (right). The other directions walk the
// same distances with other signs: 5, 6, 7 take the rows of 1, 2, 3, and the two
// remaining diagonals 4 and 8 take the row of 2.
template <int32_t Frames>
using TStepTable = TStepRow<Frames>[3];

constexpr TStepTable<PersonWalkFrames> NormalSteps = {
    {{0, 0, 0, 0, 0, 0}, {2, 2, 1, 2, 2, 1}},
    {{2, 2, 3, 2, 2, 3}, {2, 2, 1, 2, 2, 1}},
    {{2, 2, 3, 2, 2, 3}, {0, 0, 0, 0, 0, 0}},
};

constexpr TStepTable<PersonWalkFrames> FastSteps = {
    {{0, 0, 0, 0, 0, 0}, {3, 4, 3, 3, 4, 3}},
    {{5, 4, 5, 5, 4, 5}, {3, 4, 3, 3, 4, 3}},
    {{5, 4, 5, 5, 4, 5}, {0, 0, 0, 0, 0, 0}},
};

// The animals: the bear ambles half a tile in its ten frames, the wolf trots a
// whole tile in nine, the frog hops half a tile in five. Every frame moves along
// each axis the direction uses, so no walker can stall inside a tile.
constexpr TStepTable<BaerWalkFrames> BaerSteps = {
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {{1, 2, 1, 2, 1, 2, 1, 2, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {{1, 2, 1, 2, 1, 2, 1, 2, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

constexpr TStepTable<WolfWalkFrames> WolfSteps = {
    {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 3, 2, 2, 2, 3, 2}},
    {{3, 3, 3, 3, 4, 3, 3, 3, 3}, {2, 2, 2, 3, 2, 2, 2, 3, 2}},
    {{3, 3, 3, 3, 4, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

constexpr TStepTable<FroschWalkFrames> FroschSteps = {
    {{0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}},
    {{3, 3, 2, 3, 3}, {2, 2, 2, 2, 2}},
    {{3, 3, 2, 3, 3}, {0, 0, 0, 0, 0}},
};

// Table row used by direction code 1..8.
constexpr int32_t RowOfDirection[WalkingDirections] = {0, 1, 2, 1, 0, 1, 2, 1};

constexpr bool FastType[26] = {
    false, true, true,  false, false, false, false, false, false, false, false, true,  true,
    true,  true, false, false, false, false, false, false, false, false, false, false, false,
};

template <int32_t Frames>
void CopySteps(TFigureType& type, const TStepTable<Frames>& table) {
  for (int32_t d = 0; d < WalkingDirections; ++d) {
    const auto& row = table[RowOfDirection[d]];
    for (int32_t frame = 0; frame < Frames; ++frame) {
      type.Frames[d][frame].StepX = row.Across[frame];
      type.Frames[d][frame].StepY = row.Down[frame];
    }
  }
}

}  // namespace

bool UsesFastSteps(int32_t figureType) { return figureType >= 0 && figureType < 26 && FastType[figureType]; }

void InitPersonAnimations() {
  for (int32_t t = 0; t < 26; ++t) CopySteps(FigureTypes[t], UsesFastSteps(t) ? FastSteps : NormalSteps);
  CopySteps(FigureTypes[ftFrosch], FroschSteps);
  CopySteps(FigureTypes[ftBaer], BaerSteps);
  CopySteps(FigureTypes[ftWolf], WolfSteps);
}

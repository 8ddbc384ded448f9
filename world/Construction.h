#pragma once
// New buildings go up over their construction time; finished ones start their work.
#include <cstdint>

// The construction stage 5..0 shown for a construction time left 100..0.
int32_t ConstructionStageFor(int32_t timeLeft);

// One construction pass; runs only once StepCounter has passed SeasonMoveDelay.
void AdvanceConstruction();

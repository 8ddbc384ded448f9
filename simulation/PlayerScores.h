#pragma once
// The judgement of the players and a housekeeping pass: the score of every
// player (shown beside the names on the mini map) and the slow drift of the
// efficiency of free building slots.
#include <cstdint>

constexpr int32_t MaxEfficiency = 100;  // the widest efficiency gauge

// The weight of one building of a type 0..39 (0 for any other type).
int32_t BuildingScoreWeight(int32_t type);
// The weight of one figure of a type 0..23 (0 for any other type).
int32_t FigureScoreWeight(int32_t type);
// The points of a stock of a good 1..19 (good 0 and others give none).
int32_t GoodScore(int32_t good, int32_t stock);
int32_t MoneyScore(int32_t money);
int32_t InhabitantScore(int32_t inhabitants);

// PlayerScores of every player from its buildings (also those under
// construction), figures, stocks, money and inhabitants.
void ComputePlayerScores();
// The efficiency of every free slot now and then rises (at most 100) or falls (at least 0).
void RandomWalkBuildingValue();

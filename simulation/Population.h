#pragma once
// The local player's inhabitants: growth and decline, feeding from the stocks of
// Korn, Fisch and Vieh, the drift of their standing with the tax level and the
// alcohol-tax days. Every draw comes from the local player's own stream, so the
// world stream's sequence never depends on one player's economy.
#include <cstdint>

constexpr int32_t MaxPopulationTries = 200;
constexpr int32_t MinDeclineInhabitants = 20;
constexpr int32_t MinFedInhabitants = 10;

// Each try (at most 200) draws Random(32) and on 2 adds one inhabitant.
void GrowPopulation(int32_t tries);
// Each try (at most 200) draws Random(32) and on 2 takes one inhabitant while above 20.
void DeclinePopulation(int32_t tries);
// Feeds the local player's inhabitants: one unit of food per 100 a feeding day.
void FeedPopulation();
// Takes up to `amount` of `good` for the feeding; returns the need that remains.
int32_t TakeFood(int32_t need, int32_t good, int32_t amount);
void DriftStanding();
void AlcoholTaxDay();
// The top bar: money, inhabitants and the date, or the images of the key buildings.
void ShowStatusTexts();

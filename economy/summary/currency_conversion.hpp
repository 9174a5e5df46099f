#pragma once
// The arithmetic of a level's payment. Every result stays in range whatever
// the score, the authored multipliers or a hand-edited save hold: a NaN or
// negative product pays nothing, a product beyond 32 bits pays the largest
// amount, and reward progress stays within 0 to 100.
#include <cstdint>

constexpr int32_t MaxRewardProgress = 100;

// trunc(score x multiplier), clamped to [0, INT32_MAX].
int32_t ScoreToAmount(int32_t score, float multiplier);

// min(progress + gain, 100), with a stored progress outside 0..100 first
// brought back into it.
int32_t AddRewardProgress(int32_t progress, int32_t gain);

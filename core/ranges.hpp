#pragma once
// Authored minimum/maximum pairs with a uniformly random pick from the
// game's global random source.
#include <cstdint>

#include "engine/random.hpp"

class FloatRange {
 public:
  FloatRange() = default;
  FloatRange(float min, float max) : min_(min), max_(max) {}
  float Min() const { return min_; }
  float Max() const { return max_; }
  // Between Min and Max, both ends included.
  float RandomValue() const { return engine::Random::Range(min_, max_); }

 private:
  float min_ = 0;
  float max_ = 0;
};

class IntRange {
 public:
  IntRange() = default;
  IntRange(int32_t min, int32_t max) : min_(min), max_(max) {}
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  // From Min (included) to Max (excluded); Min when they are equal.
  int32_t RandomValue() const { return engine::Random::Range(min_, max_); }

 private:
  int32_t min_ = 0;
  int32_t max_ = 0;
};

#pragma once
// Pseudo-random numbers with the same sequence on every compiler and device
// (the standard distributions are not portable). `Rng` is a value; `Random`
// is the game's one global source, seeded by --seed.
#include <cstdint>

namespace engine {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // [min, max) for integers; min when max <= min.
  int32_t Range(int32_t min, int32_t max);
  // [min, max], both ends reachable.
  float Range(float min, float max);
  // [0, 1], both ends reachable.
  float Value01() { return UnitInclusive(NextU32()); }
  // Maps raw bits onto [0, 1]: all-zero bits give 0, all-one bits give 1.
  static float UnitInclusive(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

 private:
  uint64_t s_[2];
};

class Random {
 public:
  static Rng& Global() {
    static Rng rng;
    return rng;
  }
  // A second source for what only changes the look and the sound (camera
  // shakes, pitch variation, which pop-up text shows), so presentation never
  // shifts the sequence the gameplay draws from. Seed reseeds both.
  static Rng& Cosmetic() {
    static Rng rng(0xC05E71C5EEDull);
    return rng;
  }
  static void Seed(uint64_t seed) {
    Global().Seed(seed);
    Cosmetic().Seed(seed ^ 0xC05E71C5EEDull);
  }
  static int32_t Range(int32_t min, int32_t max) { return Global().Range(min, max); }
  static float Range(float min, float max) { return Global().Range(min, max); }
  static float Value() { return Global().Value01(); }
};

}  // namespace engine

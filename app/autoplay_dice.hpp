#pragma once
// The built-in player's own random stream (splitmix64), seeded from the
// run's seed: its hesitations and choices never move the game's random
// numbers, so a seeded run stays reproducible to the event.
#include <cmath>
#include <cstdint>

namespace app {

class PlayerDice {
 public:
  // The salt keeps the streams of different parts of the player apart.
  explicit PlayerDice(uint64_t seed = 0, uint64_t salt = 0) { Seed(seed, salt); }
  void Seed(uint64_t seed, uint64_t salt = 0) { state_ = seed ^ (0x9E3779B97F4A7C15ull * (salt + 1)); }

  // Uniform in [0, 1).
  double Uniform() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
  }
  bool Chance(double p) { return Uniform() < p; }
  // Normal by Box-Muller, cut off at three deviations: a person's slips are
  // never wild.
  double Normal(double mean, double deviation) {
    const double u = Uniform(), v = Uniform();
    double n = std::sqrt(-2 * std::log(1 - u)) * std::cos(6.283185307179586 * v);
    n = n < -3 ? -3 : (n > 3 ? 3 : n);
    return mean + deviation * n;
  }

 private:
  uint64_t state_ = 0;
};

}  // namespace app

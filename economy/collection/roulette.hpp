#pragma once
// The hops of the random unlock's roulette. Each round refills a pool with
// every candidate and draws them all in a random order, so every car is
// shown once a round and a car follows itself only across a round's end;
// the refill takes an iteration of its own. With J iterations and N cars
// there are J − ceil(J / (N + 1)) hops: 20 for J = 30 and two cars.
//
// The hops start at frame rate and slow down quadratically: hop i of L
// comes (i / (L − 1))² × duration after the first.
#include <cstdint>
#include <vector>

#include "engine/random.hpp"

namespace Roulette {

// Fills `jumps` with the hops, using `pool` for each round's draw; both
// are cleared first and keep their storage, so a caller that keeps them
// allocates nothing once they have grown.
template <class T>
void GenerateJumps(const std::vector<T>& candidates, float iterations, std::vector<T>& jumps, std::vector<T>& pool) {
  jumps.clear();
  pool.clear();
  for (int i = 0; static_cast<float>(i) < iterations; ++i) {
    if (pool.empty()) {
      pool.assign(candidates.begin(), candidates.end());
      if (pool.empty()) break;
      continue;
    }
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(pool.size())));
    jumps.push_back(pool[pick]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

template <class T>
std::vector<T> GenerateJumps(const std::vector<T>& candidates, float iterations) {
  std::vector<T> jumps, pool;
  GenerateJumps(candidates, iterations, jumps, pool);
  return jumps;
}

// Seconds from the first hop to hop `index` of `count` over `duration`.
inline float JumpTime(size_t index, size_t count, float duration) {
  if (count < 2) return 0;
  const float share = static_cast<float>(index) / static_cast<float>(count - 1);
  return share * share * duration;
}

}  // namespace Roulette

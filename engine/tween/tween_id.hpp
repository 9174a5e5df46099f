#pragma once
// Names one tween or sequence record. The serial is unique for the whole
// process (never reused, even across runners), so an id whose record has
// finished and been recycled simply resolves to nothing.
#include <cstdint>

namespace engine {

struct TweenId {
  uint32_t index = 0;
  uint32_t serial = 0;  // 0: names nothing
  constexpr bool operator==(const TweenId&) const = default;
};

}  // namespace engine

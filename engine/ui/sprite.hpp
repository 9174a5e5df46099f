#pragma once
// A picture an Image can show: a named sprite of a sprite set (an atlas the
// renderer loads from the bundle), or a picture made at run time (a car
// preview) that the renderer registered under a texture id.
#include <cstdint>
#include <string>

namespace engine {

struct Sprite {
  std::string set;        // sprite set (atlas) name
  std::string name;       // sprite within the set
  uint32_t texture = 0;   // run-time picture id; 0: use set and name

  bool operator==(const Sprite&) const = default;
  bool Empty() const { return texture == 0 && name.empty(); }
};

}  // namespace engine

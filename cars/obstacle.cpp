#include "cars/obstacle.hpp"

#include <unordered_map>

#include "engine/game_object.hpp"

namespace {
std::unordered_map<const engine::GameObject*, Obstacle*>& Registry() {
  static std::unordered_map<const engine::GameObject*, Obstacle*> registry;
  return registry;
}
}  // namespace

// The first obstacle of an object is the one it is known by, as a lookup
// of the object's components would find it.
void Obstacle::Awake() { Registry().emplace(&gameObject(), this); }

void Obstacle::OnDestroy() {
  auto it = Registry().find(&gameObject());
  if (it != Registry().end() && it->second == this) Registry().erase(it);
}

Obstacle* Obstacle::On(const engine::GameObject& object) {
  auto it = Registry().find(&object);
  return it == Registry().end() || it->second->IsDestroying() ? nullptr : it->second;
}

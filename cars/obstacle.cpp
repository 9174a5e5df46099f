#include "cars/obstacle.hpp"

#include <unordered_map>
#include <vector>

#include "engine/game_object.hpp"

namespace {
using ObstacleMap = std::unordered_map<const engine::GameObject*, Obstacle*>;

// Cars come and go all through play: the nodes of the ones that went are
// kept and given to the next, so the registry allocates nothing once warm.
struct ObstacleRegistry {
  ObstacleMap map;
  std::vector<ObstacleMap::node_type> spareNodes;
};

ObstacleRegistry& Registry() {
  static ObstacleRegistry registry;
  return registry;
}
}  // namespace

// The first obstacle of an object is the one it is known by, as a lookup
// of the object's components would find it.
void Obstacle::Awake() {
  ObstacleRegistry& r = Registry();
  if (r.map.contains(&gameObject())) return;
  if (r.spareNodes.empty()) {
    r.map.emplace(&gameObject(), this);
    return;
  }
  ObstacleMap::node_type node = std::move(r.spareNodes.back());
  r.spareNodes.pop_back();
  node.key() = &gameObject();
  node.mapped() = this;
  r.map.insert(std::move(node));
}

void Obstacle::OnDestroy() {
  ObstacleRegistry& r = Registry();
  auto it = r.map.find(&gameObject());
  if (it != r.map.end() && it->second == this) r.spareNodes.push_back(r.map.extract(it));
}

void Obstacle::Reserve(size_t count) {
  ObstacleRegistry& r = Registry();
  r.map.reserve(count);
  r.spareNodes.reserve(count);
  // Nodes are made under stand-in keys (addresses no object has) and kept.
  static const char standIns[1] = {};
  while (r.map.size() + r.spareNodes.size() < count) {
    const auto* key = reinterpret_cast<const engine::GameObject*>(standIns);
    r.map.emplace(key, nullptr);
    r.spareNodes.push_back(r.map.extract(key));
  }
}

Obstacle* Obstacle::On(const engine::GameObject& object) {
  const ObstacleMap& map = Registry().map;
  auto it = map.find(&object);
  return it == map.end() || it->second->IsDestroying() ? nullptr : it->second;
}

#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/stable_sort.hpp"

namespace engine {
namespace {

std::vector<std::pair<const Scene*, PhysicsWorld*>>& Worlds() {
  static std::vector<std::pair<const Scene*, PhysicsWorld*>> worlds;
  return worlds;
}

uint32_t Bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// Rays are cut to this length so that their bounds stay finite.
constexpr float kFarthest = 1e18f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// False for a ray that can hit nothing: zero or non-finite direction,
// non-finite origin, negative or NaN distance.
inline bool MakeRay(const Vec3& origin, Vec3 direction, float maxDistance, PreparedRay& ray) {
  float squared = Dot(direction, direction);
  // x - x is 0 for every finite x and NaN otherwise: one test for all four.
  float finite = (origin.x - origin.x) + (origin.y - origin.y) + (origin.z - origin.z) + (squared - squared);
  if (!((squared > 1e-24f) & (maxDistance >= 0) & (finite == 0.0f))) return false;
  // Most callers pass unit directions; they skip the square root.
  if (std::fabs(squared - 1.0f) > 1e-6f) direction = direction / std::sqrt(squared);
  ray.origin = origin;
  ray.direction = direction;
  ray.length = std::min(maxDistance, kFarthest);
  ray.alongZ = direction.x == 0.0f && direction.y == 0.0f && std::fabs(direction.z) == 1.0f;
  // Along z the inverse is known without dividing.
  ray.inverse = ray.alongZ ? Vec3{kInfinity, kInfinity, direction.z}
                           : Vec3{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
  return true;
}

// Ordered by a key, stably: lists of hits and colliders, short, sorted on
// every query.
template <class T, class Key>
void InsertionSort(T* items, size_t count, Key key) {
  StableSortInPlace(items, items + count, [&](const T& a, const T& b) { return key(a) < key(b); });
}

template <class T, class Key>
void InsertionSort(std::vector<T>& items, Key key) {
  InsertionSort(items.data(), items.size(), key);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) {
  assert(!Of(scene) && "a scene has at most one physics world");
  Reserve(kColliderRoom);
  Worlds().emplace_back(&scene, this);
  std::vector<Collider*> existing;
  scene.FindComponents<Collider>(existing);
  for (Collider* c : existing)
    if (c->IsActiveAndEnabled() && !c->world_) Register(*c);
}

PhysicsWorld::~PhysicsWorld() {
  for (Proxy& p : proxies_)
    if (p.collider) {
      p.collider->transform().RemoveWatcher(*p.collider);
      p.collider->world_ = nullptr;
    }
  auto& worlds = Worlds();
  worlds.erase(std::remove_if(worlds.begin(), worlds.end(), [this](const auto& w) { return w.second == this; }),
               worlds.end());
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
  for (const auto& [s, world] : Worlds())
    if (s == &scene) return world;
  return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  Scene* s = Scene::Current();
  return s ? Of(*s) : nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
  assert(!collider.world_ && "collider registered twice");
  collider.world_ = this;
  collider.proxy_ = static_cast<uint32_t>(proxies_.size());
  Proxy p;
  p.collider = &collider;
  p.object = &collider.gameObject();
  p.transform = &collider.transform();
  p.serial = nextSerial_++;
  if (proxies_.size() == proxies_.capacity()) Reserve(proxies_.size() + 1);
  proxies_.push_back(p);
  broadPhase_.Add(collider.proxy_);
  collider.transform().AddWatcher(collider);
  structureChanged_ = stale_ = true;
}

// Everything kept per collider grows with the colliders, so that rebuilds,
// compactions and steps with as many colliders as there ever were allocate
// nothing. Pairs and entries have room for a few per collider and grow
// past that as they need.
void PhysicsWorld::Reserve(size_t colliders) {
  MakeRoom(proxies_, colliders);
  const size_t room = proxies_.capacity();
  // A proxy is in the dirty list at most once.
  if (dirty_.size() < room) dirty_.resize(room);
  moved_.reserve(room);
  remap_.reserve(room);
  MakeRoom(pairs_, 2 * room);
  MakeRoom(previousKeys_, 2 * room);
  MakeRoom(currentKeys_, 2 * room);
  MakeRoom(entries_, room);
  broadPhase_.Reserve(room);
  grid_.Reserve(room);
}

void PhysicsWorld::Unregister(Collider& collider) {
  assert(collider.world_ == this && proxies_[collider.proxy_].collider == &collider && "collider not in this world");
  proxies_[collider.proxy_].collider = nullptr;
  collider.transform().RemoveWatcher(collider);
  collider.world_ = nullptr;
  ++removedCount_;
  structureChanged_ = stale_ = true;
}

void PhysicsWorld::Compact() {
  for (uint32_t i : moved_) proxies_[i].moved = false;  // the structure change rebuilds anyway
  moved_.clear();
  dirtyCount_ = 0;
  remap_.assign(proxies_.size(), BroadPhase::kRemoved);
  size_t kept = 0;
  for (size_t i = 0; i < proxies_.size(); ++i) {
    if (!proxies_[i].collider) continue;
    remap_[i] = static_cast<uint32_t>(kept);
    proxies_[i].collider->proxy_ = static_cast<uint32_t>(kept);
    proxies_[kept++] = proxies_[i];
  }
  proxies_.resize(kept);
  removedCount_ = 0;
  broadPhase_.Remap(remap_);
}

void PhysicsWorld::ReadBox(Proxy& p) {
  const Collider::TrackedBox tracked = p.collider->TrackWorldBox();
  p.box = tracked.box;
  p.extents = p.box.Aabb().extents;
  p.offset = tracked.offset;
  p.version = tracked.version;
  p.follows = tracked.follows;
  p.exact = !p.box.Turned();
  if (!p.exact) {  // only turned boxes are tested with them
    p.inverseCos = 1.0f / p.box.cos;
    p.inverseSin = 1.0f / p.box.sin;
  }
  p.dirty = false;
}

// A box whose transform only moved (a car driving on, most steps) keeps its
// shape: its centre is the sum WorldBox() makes, and nothing else is read.
inline void PhysicsWorld::ReadMovedBox(Proxy& p) {
  if (p.follows) {
    const Mat4& world = p.transform->LocalToWorld();
    if (p.transform->LinearVersion() == p.version) {
      p.box.center = {p.offset.x + world.m[12], p.offset.y + world.m[13], p.offset.z + world.m[14]};
      p.dirty = false;
      return;
    }
  }
  ReadBox(p);
}

void PhysicsWorld::SyncStale() {
  if (structureChanged_)
    SyncAll();
  else
    SyncMoved();
  stale_ = false;
}

void PhysicsWorld::SyncAll() {
  if (removedCount_ > 0) Compact();
  for (Proxy& p : proxies_) ReadBox(p);
  dirtyCount_ = 0;
  RebuildBroadPhase();
  RebuildGrid();
  structureChanged_ = false;
}

void PhysicsWorld::SyncMoved() {
  // Cars that move and then look ahead one after another update one box
  // each: the grid moves it in place, the broad phase (needed by contacts
  // and overlap queries only) catches up when it is next used.
  bool gridCurrent = true;
  for (size_t k = 0; k < dirtyCount_; ++k) {
    const uint32_t i = dirty_[k];
    Proxy& p = proxies_[i];
    ReadMovedBox(p);
    if (!p.moved) {
      p.moved = true;
      moved_.push_back(i);
    }
    // As Bounds::Min() and Max() make them from box.Aabb().
    if (gridCurrent) gridCurrent = grid_.Move(i, p.box.center - p.extents, p.box.center + p.extents, p.exact);
  }
  dirtyCount_ = 0;
  if (!gridCurrent) RebuildGrid();
}

void PhysicsWorld::RebuildGrid() {
  grid_.Rebuild(static_cast<uint32_t>(proxies_.size()), [this](uint32_t i, Vec3& lo, Vec3& hi, bool& exact) {
    Bounds b = proxies_[i].box.Aabb();
    lo = b.Min();
    hi = b.Max();
    exact = !proxies_[i].box.Turned();
  });
}

void PhysicsWorld::RebuildBroadPhase() {
  broadPhase_.Refresh([this](uint32_t i) { return proxies_[i].box; });
  for (uint32_t i : moved_) proxies_[i].moved = false;
  moved_.clear();
}

void PhysicsWorld::Step() {
  assert(!stepping_ && "PhysicsWorld::Step is not re-entrant");
  stepping_ = true;
  Sync();
  if (!moved_.empty()) RebuildBroadPhase();
  FindPairs();
  CollectEntries();
  for (const Entry& e : entries_) Dispatch(e);
  stepping_ = false;
}

void PhysicsWorld::FindPairs() {
  pairs_.clear();
  broadPhase_.Pairs([this](const BroadPhase::Entry& ea, const BroadPhase::Entry& eb) {
    uint32_t i = ea.index, j = eb.index;
    const Proxy& a = proxies_[i];
    const Proxy& b = proxies_[j];
    if (&a.collider->gameObject() == &b.collider->gameObject()) return;
    if (!a.collider->IsLive() || !b.collider->IsLive()) return;
    if (!BoxesOverlap(a.box, b.box)) return;
    bool aFirst = a.serial < b.serial;
    uint64_t lo = aFirst ? a.serial : b.serial, hi = aFirst ? b.serial : a.serial;
    pairs_.push_back({(lo << 32) | hi, aFirst ? i : j, aFirst ? j : i});
  });
  std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::CollectEntries() {
  entries_.clear();
  currentKeys_.clear();
  MakeRoom(currentKeys_, pairs_.size());
  MakeRoom(previousKeys_, pairs_.size());  // swapped with it below
  MakeRoom(entries_, pairs_.size());
  size_t prev = 0;
  for (const Pair& pair : pairs_) {
    currentKeys_.push_back(pair.key);
    while (prev < previousKeys_.size() && previousKeys_[prev] < pair.key) ++prev;
    if (prev < previousKeys_.size() && previousKeys_[prev] == pair.key) continue;  // still overlapping
    const Proxy& a = proxies_[pair.first];
    const Proxy& b = proxies_[pair.second];
    Entry& e = entries_.emplace_back();
    e.first = Handle<Collider>(a.collider);
    e.second = Handle<Collider>(b.collider);
    e.trigger = a.collider->IsTrigger() || b.collider->IsTrigger();
    e.pointCount = e.trigger ? 0 : BoxContact(a.box, b.box, e.points, e.normal, e.depth);
  }
  previousKeys_.swap(currentKeys_);
}

void PhysicsWorld::Dispatch(const Entry& entry) {
  Collider* first = entry.first.Get();
  Collider* second = entry.second.Get();
  // An earlier entry's callback may have disabled or destroyed either side.
  if (!first || !second || !first->IsLive() || !second->IsLive()) return;
  if (entry.trigger) {
    DeliverTrigger(*first, *second);
    if ((first = entry.first.Get()) && (second = entry.second.Get())) DeliverTrigger(*second, *first);
  } else {
    DeliverCollision(*first, *second, entry, 1.0f);
    if ((first = entry.first.Get()) && (second = entry.second.Get())) DeliverCollision(*second, *first, entry, -1.0f);
  }
}

void PhysicsWorld::GatherReceivers(GameObject& object) {
  receivers_.clear();
  for (size_t i = 0; i < object.ComponentCount(); ++i) receivers_.emplace_back(&object.ComponentAt(i));
}

void PhysicsWorld::DeliverTrigger(Collider& receiver, Collider& other) {
  GameObject& object = receiver.gameObject();
  if (IsBeingDestroyed(object)) return;
  GatherReceivers(object);
  Handle<Collider> otherHandle(&other);
  for (size_t i = 0; i < receivers_.size(); ++i) {
    Component* c = receivers_[i].Get();
    Collider* o = otherHandle.Get();
    if (!o) return;
    if (c && c->IsActiveAndEnabled() && !c->IsDestroying() && !IsBeingDestroyed(c->gameObject()))
      ComponentHooks::TriggerEnter(*c, *o);
  }
}

void PhysicsWorld::DeliverCollision(Collider& receiver, Collider& other, const Entry& entry, float normalSign) {
  GameObject& object = receiver.gameObject();
  if (IsBeingDestroyed(object)) return;
  Collision collision;
  collision.collider = &other;
  collision.gameObject = &other.gameObject();
  collision.contactCount = entry.pointCount;
  for (int i = 0; i < entry.pointCount; ++i)
    collision.contacts[i] = {entry.points[i], entry.normal * normalSign, -entry.depth};
  GatherReceivers(object);
  Handle<Collider> otherHandle(&other);
  for (size_t i = 0; i < receivers_.size(); ++i) {
    Component* c = receivers_[i].Get();
    if (!otherHandle) return;
    if (c && c->IsActiveAndEnabled() && !c->IsDestroying() && !IsBeingDestroyed(c->gameObject()))
      ComponentHooks::CollisionEnter(*c, collision);
  }
}

PhysicsWorld::Filter PhysicsWorld::MakeFilter(LayerMask layerMask, TriggerInteraction triggers) const {
  return {layerMask,
          triggers == TriggerInteraction::UseGlobal ? queriesHitTriggers_ : triggers == TriggerInteraction::Collide};
}

// A turned box is the exception on a road: tested out of line, so that the
// scan over unturned ones keeps its registers.
[[gnu::noinline]] bool PhysicsWorld::EntersTurned(uint32_t index, const Vec3& origin, float directionZ, float length,
                                                  ColumnGrid::LineHit& hit) const {
  const Proxy& p = proxies_[index];
  Vec3 normal;
  if (!RayAlongZEntersTurnedBox(p.box, p.inverseCos, p.inverseSin, origin, directionZ, length, hit.distance, normal))
    return false;
  hit.normalX = normal.x;  // normal.y is 0: a ray along z cannot enter through the top or bottom
  hit.normalZ = normal.z;
  return true;
}

// Look-ahead rays: the grid decides unturned boxes without a branch on the
// answer; hits are put in registration order before the colliders are read.
[[gnu::always_inline]] inline size_t PhysicsWorld::CastAlongZ(std::vector<RaycastHit>& out, const Vec3& origin,
                                                              float directionZ, float length, Filter filter) {
  auto entersTurned = [&](uint32_t index, ColumnGrid::LineHit& hit) {
    return EntersTurned(index, origin, directionZ, length, hit);
  };
  const size_t count = grid_.CastAlongZ(origin.x, origin.y, origin.z, directionZ > 0, length, entersTurned);
  const ColumnGrid::LineHit* hits = grid_.LineHits();
  if (count > 1) InsertionSort(grid_.LineHits(), count, [](const ColumnGrid::LineHit& h) { return h.index; });
  const Proxy* proxies = proxies_.data();
  size_t accepted = 0;
  for (size_t k = 0; k < count; ++k) {
    const Proxy& p = proxies[hits[k].index];
    if (!filter.Accepts(*p.collider, *p.object)) continue;
    const float distance = hits[k].distance;
    out.push_back(RaycastHit{p.collider,
                             {origin.x, origin.y, origin.z + directionZ * distance},
                             {hits[k].normalX, 0.0f, hits[k].normalZ},
                             distance});
    ++accepted;
  }
  return accepted;
}

size_t PhysicsWorld::RaycastAll(std::vector<RaycastHit>& out, const Vec3& origin, const Vec3& direction,
                                float maxDistance, LayerMask layerMask, TriggerInteraction triggers) {
  out.clear();
  // Before the ray is read, so that nothing of it is kept across the call
  // (bringing the cache up to date is harmless for a ray that hits nothing).
  if (stale_ && !SyncedOneMove()) SyncStale();
  // Look-ahead rays run exactly along z: they skip the general preparation.
  // Tested on the bits: x and y are +0 or -0, z is +1 or -1.
  const uint32_t x = Bits(direction.x), y = Bits(direction.y), z = Bits(direction.z);
  if ((((x | y) << 1) == 0) & ((z & 0x7fffffffu) == 0x3f800000u)) {
    const float finite = (origin.x - origin.x) + (origin.y - origin.y) + (origin.z - origin.z);
    if (!((maxDistance >= 0) & (finite == 0.0f))) return 0;
    return CastAlongZ(out, origin, direction.z, std::min(maxDistance, kFarthest), MakeFilter(layerMask, triggers));
  }
  return CastPrepared(out, origin, direction, maxDistance, MakeFilter(layerMask, triggers));
}

// Out of line, so that the look-ahead path above reads the ray as the
// scalars it needs and nothing more.
[[gnu::noinline]] size_t PhysicsWorld::CastPrepared(std::vector<RaycastHit>& out, const Vec3& origin,
                                                    const Vec3& direction, float maxDistance, Filter filter) {
  PreparedRay ray;
  if (!MakeRay(origin, direction, maxDistance, ray)) return 0;
  Sync();
  if (ray.alongZ) return CastAlongZ(out, ray.origin, ray.direction.z, ray.length, filter);
  CastAny(out, ray, filter);
  return out.size();
}

[[gnu::noinline]] void PhysicsWorld::CastAny(std::vector<RaycastHit>& out, const PreparedRay& ray,
                                             const Filter& filter) {
  const Vec3 origin = ray.origin, end = ray.origin + ray.direction * ray.length;
  grid_.Query(Min(origin, end), Max(origin, end), [&](uint32_t index) {
    const Proxy& p = proxies_[index];
    float distance;
    Vec3 normal;
    if (!RayEntersBox(p.box, ray, distance, normal) || !filter.Accepts(*p.collider)) return;
    out.push_back({p.collider, ray.origin + ray.direction * distance, normal, distance});
  });
  if (out.size() > 1) InsertionSort(out, [](const RaycastHit& h) { return h.collider->proxy_; });
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                                                 TriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(hits, origin, direction, maxDistance, layerMask, triggers);
  return hits;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                           TriggerInteraction triggers) {
  PreparedRay ray;
  if (!MakeRay(origin, direction, maxDistance, ray)) return false;
  Sync();
  const Filter filter = MakeFilter(layerMask, triggers);
  Vec3 end = ray.origin + ray.direction * ray.length;
  bool found = false;
  grid_.Query(Min(origin, end), Max(origin, end), [&](uint32_t index) {
    float distance;
    Vec3 normal;
    if (!RayEntersBox(proxies_[index].box, ray, distance, normal)) return;
    if (found && (distance > hit.distance || (distance == hit.distance && index > hit.collider->proxy_))) return;
    Collider* c = proxies_[index].collider;
    if (!filter.Accepts(*c)) return;
    hit = {c, ray.origin + ray.direction * distance, normal, distance};
    found = true;
  });
  return found;
}

size_t PhysicsWorld::OverlapBox(std::vector<Collider*>& out, Vec3 center, Vec3 halfExtents, Quat orientation,
                                LayerMask layerMask, TriggerInteraction triggers) {
  out.clear();
  if (!IsFinite(center) || !IsFinite(halfExtents)) return 0;
  Sync();
  if (moved_.size() > std::max<size_t>(kMovedBeforeRebuild, proxies_.size() / 8)) RebuildBroadPhase();
  const Filter filter = MakeFilter(layerMask, triggers);
  YawBox query = YawBox::Fit(center, halfExtents * 2.0f, orientation);
  Bounds b = query.Aabb();
  ForEachCandidate(b.Min(), b.Max(), [&](uint32_t index, const YawBox& box) {
    Collider* c = proxies_[index].collider;
    if (BoxesOverlap(query, box) && filter.Accepts(*c)) out.push_back(c);
  });
  InsertionSort(out, [](const Collider* c) { return c->proxy_; });
  return out.size();
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask layerMask,
                                                TriggerInteraction triggers) {
  std::vector<Collider*> found;
  OverlapBox(found, center, halfExtents, orientation, layerMask, triggers);
  return found;
}

}  // namespace engine

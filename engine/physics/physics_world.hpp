#pragma once
// The physics of one scene: its live colliders, the trigger and contact
// entries found each fixed step, and ray and overlap queries.
//
// Add it to the loop after the systems that move objects in the fixed step:
// Step() runs on the fixed clock (Clock::Fixed), after every FixedUpdate, and
// reports each pair of colliders that starts to overlap once per entry:
//  - OnTriggerEnter(other) when either is a trigger,
//  - OnCollisionEnter(collision) when neither is,
// to every active component of both objects, the lower-registered collider's
// object first. Both halves of one entry are delivered together: a collider
// disabled by the first object's callback still lets the second object hear
// of that entry, but takes part in no later entry. Colliders on one object
// never pair with each other. A pair that separates and overlaps again
// enters again; so does a collider that is disabled and enabled again.
//
// Queries read the transforms as they are at the moment of the query.
// Results come in registration order (the order in which the colliders were
// last enabled), not sorted by distance; callers sort or scan themselves.
#include <limits>
#include <vector>

#include "engine/handle.hpp"
#include "engine/loop.hpp"
#include "engine/physics/broad_phase.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/column_grid.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/transform.hpp"

namespace engine {

class PhysicsWorld : public System {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr size_t kMovedBeforeRebuild = 8;
  // Colliders a world has room for from the start (a road holds a few
  // dozen); it grows past them as it needs.
  static constexpr size_t kColliderRoom = 64;

  // Adopts the colliders already live in the scene; one world per scene.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of a scene, or null when it has none.
  static PhysicsWorld* Of(const Scene& scene);
  static PhysicsWorld* Current();

  void OnFixedStep() override { Step(); }
  void Step();

  // Whether queries with TriggerInteraction::UseGlobal report triggers.
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // Every collider the ray enters within maxDistance. The direction need not
  // be unit length; a zero direction, a negative distance or a non-finite
  // origin hit nothing. A ray that starts inside a collider does not report it.
  // The first form reuses out's storage and returns the number of hits.
  size_t RaycastAll(std::vector<RaycastHit>& out, const Vec3& origin, const Vec3& direction,
                    float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                    TriggerInteraction triggers = TriggerInteraction::UseGlobal);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     LayerMask layerMask = kDefaultRaycastLayers,
                                     TriggerInteraction triggers = TriggerInteraction::UseGlobal);
  // The nearest hit (on equal distance, the earlier registered collider).
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               LayerMask layerMask = kDefaultRaycastLayers,
               TriggerInteraction triggers = TriggerInteraction::UseGlobal);

  // Every collider that overlaps (or touches) the box with the given centre,
  // half extents and rotation (yaw exact, as for box colliders).
  size_t OverlapBox(std::vector<Collider*>& out, Vec3 center, Vec3 halfExtents, Quat orientation = Quat::Identity(),
                    LayerMask layerMask = kAllLayers, TriggerInteraction triggers = TriggerInteraction::UseGlobal);
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = Quat::Identity(),
                                    LayerMask layerMask = kAllLayers,
                                    TriggerInteraction triggers = TriggerInteraction::UseGlobal);

  size_t ColliderCount() const { return proxies_.size() - removedCount_; }

 private:
  friend class Collider;
  struct Proxy {
    YawBox box;
    Vec3 extents{};                        // of box.Aabb(): they stay while the box only moves
    Vec3 offset{};                         // box.center less its transform's last column, while version stands
    float inverseCos = 1, inverseSin = 0;  // of box, for rays along z through turned boxes
    Collider* collider = nullptr;          // null: removed, awaiting compaction
    const GameObject* object = nullptr;    // the collider's, one load nearer
    const Transform* transform = nullptr;  // the collider's
    uint32_t serial = 0;
    uint32_t version = 0;  // of the transform's linear columns when box was read
    bool follows = false;  // box and offset hold while version stands (Collider::TrackWorldBox)
    bool exact = true;     // !box.Turned(): its bounds are the box
    bool dirty = false;    // pose or shape changed since it was last read
    bool moved = false;    // its broad-phase entry is out of date
  };
  struct Pair {
    uint64_t key;            // lower serial in the high half
    uint32_t first, second;  // proxies, first registered first
  };
  struct Entry {
    Handle<Collider> first, second;
    bool trigger;
    int pointCount;
    Vec3 points[kMaxBoxContactPoints];
    Vec3 normal;  // from second towards first
    float depth;
  };

  void Register(Collider& collider);
  void Reserve(size_t colliders);
  void Unregister(Collider& collider);
  void ShapeChanged(Collider& collider) {
    proxies_[collider.proxy_].follows = false;
    PoseChanged(collider.proxy_);
  }
  // Called by a collider whose world pose may have changed.
  void PoseChanged(uint32_t proxy) {
    Proxy& p = proxies_[proxy];
    if (p.dirty) return;
    p.dirty = true;
    dirty_[dirtyCount_++] = proxy;  // room for every proxy once: see Register
    stale_ = true;
  }
  // Brings the cached boxes and the ray grid up to date: nothing to do
  // unless a collider came, went, moved or changed shape, and then only the
  // moved ones are read again.
  void Sync() {
    if (stale_) SyncStale();
  }
  void SyncStale();
  // The query after one car has moved (a look-ahead ray), inline in the
  // ray's own code: its box only moved, and is re-read and moved in the
  // grid as SyncMoved would. True when that was all there was to bring up
  // to date; false, with nothing of the cache changed, for every other case.
  [[gnu::always_inline]] bool SyncedOneMove() {
    if (structureChanged_ || dirtyCount_ != 1) return false;
    const uint32_t index = dirty_[0];
    Proxy& p = proxies_[index];
    if (!p.follows) return false;
    const Mat4& world = p.transform->LocalToWorldAfterMove();
    if (p.transform->LinearVersion() != p.version) return false;
    // As ReadMovedBox makes it, and the bounds as SyncMoved gives them to the grid.
    const Vec3 center{p.offset.x + world.m[12], p.offset.y + world.m[13], p.offset.z + world.m[14]};
    p.box.center = center;
    p.dirty = false;
    if (!p.moved) {
      p.moved = true;
      moved_.push_back(index);
    }
    dirtyCount_ = 0;
    stale_ = false;
    if (!grid_.Move(index, center - p.extents, center + p.extents, p.exact)) RebuildGrid();
    return true;
  }
  static void ReadBox(Proxy& p);
  static void ReadMovedBox(Proxy& p);
  void SyncAll();
  void SyncMoved();
  void RebuildBroadPhase();
  void RebuildGrid();
  // Calls visit(index, box) for every collider whose bounds may meet [lo, hi]:
  // the broad phase's boxes that have not moved since it was built, then the
  // moved ones with their current boxes.
  template <class Visit>
  void ForEachCandidate(Vec3 lo, Vec3 hi, Visit&& visit) {
    broadPhase_.Query(lo, hi, [&](const BroadPhase::Entry& e) {
      if (!proxies_[e.index].moved) visit(e.index, e.box);
    });
    for (uint32_t i : moved_)
      if (proxies_[i].box.Aabb().Intersects(Bounds::FromMinMax(lo, hi))) visit(i, proxies_[i].box);
  }
  void Compact();
  void FindPairs();
  void CollectEntries();
  void Dispatch(const Entry& entry);
  void DeliverTrigger(Collider& receiver, Collider& other);
  void DeliverCollision(Collider& receiver, Collider& other, const Entry& entry, float normalSign);
  void GatherReceivers(GameObject& object);
  // What a query reports, beyond its shape.
  struct Filter {
    LayerMask layers;
    bool triggers;
    bool Accepts(const Collider& c) const { return Accepts(c, c.gameObject()); }
    bool Accepts(const Collider& c, const GameObject& object) const {
      // One branch for the flags that are read anyway; the parent chain
      // only for children.
      const auto layer = static_cast<uint32_t>(object.Layer());
      const bool wanted = (layer < 32) & (((layers >> (layer & 31)) & 1u) != 0);
      const bool active = c.IsActiveAndEnabled(), destroying = c.IsDestroying(), gone = object.IsDestroying();
      const bool shape = triggers | !c.IsTrigger();
      if (!(wanted & active & !(destroying | gone) & shape)) return false;
      const GameObject* parent = object.Parent();
      return !parent || !IsBeingDestroyed(*parent);
    }
  };
  Filter MakeFilter(LayerMask layerMask, TriggerInteraction triggers) const;
  bool EntersTurned(uint32_t index, const Vec3& origin, float directionZ, float length, ColumnGrid::LineHit& hit) const;
  size_t CastAlongZ(std::vector<RaycastHit>& out, const Vec3& origin, float directionZ, float length, Filter filter);
  size_t CastPrepared(std::vector<RaycastHit>& out, const Vec3& origin, const Vec3& direction, float maxDistance,
                      Filter filter);
  void CastAny(std::vector<RaycastHit>& out, const PreparedRay& ray, const Filter& filter);

  std::vector<Proxy> proxies_;
  size_t removedCount_ = 0;
  uint32_t nextSerial_ = 1;
  BroadPhase broadPhase_;  // for contacts and overlap queries
  ColumnGrid grid_;        // for ray casts
  bool structureChanged_ = true;
  bool stale_ = true;  // structureChanged_ or dirty_ not empty: one test per query
  bool queriesHitTriggers_ = true;
  bool stepping_ = false;
  std::vector<Pair> pairs_;
  std::vector<uint64_t> previousKeys_;
  std::vector<uint64_t> currentKeys_;
  std::vector<Entry> entries_;
  std::vector<Handle<Component>> receivers_;
  std::vector<uint32_t> remap_;
  std::vector<uint32_t> moved_;  // proxies whose broad-phase entry is out of date
  std::vector<uint32_t> dirty_;  // [0, dirtyCount_): proxies whose pose must be read again
  size_t dirtyCount_ = 0;
};

}  // namespace engine

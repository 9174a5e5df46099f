#pragma once
// The scene: root objects, the lifecycle of every component in it, deferred
// destruction, instantiation of templates and the routines of its components.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/hook_list.hpp"
#include "engine/routine.hpp"

namespace engine {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene whose frame is running (the last one created if none runs).
  static Scene* Current();
  void MakeCurrent();

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies a template (any object, usually one outside a scene) under the
  // parent, appends "(Clone)" to the copy's name and runs the creation hooks.
  GameObject& Instantiate(const GameObject& templ, GameObject* parent = nullptr);
  GameObject& Instantiate(const GameObject& templ, Vec3 position, Quat rotation, GameObject* parent = nullptr);

  // Instance pools. A pooled instance is made like Instantiate's copy, but
  // when it is destroyed its tree goes back to its template's pool instead
  // of away: out of the scene, out of every hook list and the physics world,
  // its routines stopped, and its objects and components given new
  // identities (every handle to what it was reads as empty) and the fields,
  // names, flags and transforms of the template. Taken again, it runs the
  // creation hooks as a fresh copy does, so it cannot be told from one. An
  // instance whose tree no longer matches its template's (children or
  // components added or removed) is not taken back; a template with a
  // component that cannot be reset (see Component::ResetFrom) pools nothing.
  // Pooled instances under a destroyed object go back to their pools too
  // (a level's pieces under its layout), before the object itself.
  GameObject& InstantiatePooled(const GameObject& templ, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  // Keeps the template's local pose under the parent, as Instantiate does.
  GameObject& InstantiatePooled(const GameObject& templ, GameObject* parent = nullptr);
  // Copies the template until its pool holds `count` instances, waiting or
  // in play, so that instantiating up to that many at once copies nothing;
  // at most `maxCopies` now. Returns the copies made.
  size_t WarmPool(const GameObject& templ, size_t count, size_t maxCopies = SIZE_MAX);
  // How many instances WarmPool(templ, count) would still copy (0 for a
  // template that cannot be pooled).
  size_t PoolShortfall(const GameObject& templ, size_t count);
  // Instances waiting in the template's pool.
  size_t PooledCount(const GameObject& templ) const;
  static bool CanPool(const GameObject& templ);
  // What the pools did since the scene was made, all together or for one
  // template: instances taken again, copies made (warming included), and
  // the heap allocations made while taking a waiting instance (its creation
  // hooks included) and while taking instances back, as counted where the
  // program counts allocations (engine/heap). Copying is not counted there:
  // a copy allocates by nature.
  struct PoolStats {
    uint64_t reused = 0;
    uint64_t copied = 0;
    uint64_t allocations = 0;
  };
  const PoolStats& Pools() const { return poolStats_; }
  PoolStats PoolStatsOf(const GameObject& templ) const;

  // Destruction at the end of the frame; the object stays readable until then.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  size_t RootCount() const { return roots_.size(); }
  GameObject& Root(size_t i) const { return *roots_[i]; }
  GameObject* Find(std::string_view name) const;  // first active object by name
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& r : roots_) r->GetComponentsInChildren(out, includeInactive);
  }

  // Frame phases, called by the loop. A hook runs on every started,
  // running component that has work for it, in the order they awoke.
  void RunPendingStarts();
  template <Hook H>
  void RunHook() {
    hooks_[static_cast<size_t>(H)].ForEach([](Component& c) { ComponentHooks::Run<H>(c); });
  }
  void ResumeRoutines() { routines_.Resume(); }
  void FlushDestroyed();
  RoutineScheduler& Routines() { return routines_; }

  // Destroys every object at once; the scene is empty afterwards.
  void Clear();
  size_t LiveComponentCount() const { return liveComponents_; }
  // Components on the list of a per-frame hook (for benchmarks and tests).
  size_t HookListSize(Hook hook) const { return hooks_[static_cast<size_t>(hook)].Size(); }

 private:
  friend class GameObject;
  friend class Component;
  void Adopt(std::unique_ptr<GameObject> root, GameObject* parent);
  void Enlist(Component& c);
  void Delist(Component& c);
  // Puts the component on or takes it off the lists of its per-frame hooks
  // after a change of its state or of its object's.
  void SyncHooks(Component& c);
  void SyncHooksOfObject(GameObject& o);
  void DropIdleHook(Component& c, Hook hook);
  void QueueStart(Component& c) { pendingStart_.push_back(Handle<Component>(&c)); }
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  std::vector<Handle<Component>>& DestroyScratch(size_t depth);
  static void MarkDestroying(GameObject& object);
  static void MarkObjectsDestroying(GameObject& object);
  std::unique_ptr<GameObject> Detach(GameObject& object);

  struct InstancePool {
    Handle<GameObject> original;
    bool poolable = false;
    size_t inPlay = 0;  // taken and not yet back (or freed)
    PoolStats stats;
    std::vector<std::unique_ptr<GameObject>> idle;
  };
  InstancePool* FindPool(const GameObject& templ);
  const InstancePool* FindPool(const GameObject& templ) const;
  size_t PoolIndex(const GameObject& templ);
  std::unique_ptr<GameObject> CopyFor(InstancePool& pool, const GameObject& templ);
  // Takes a destroyed root back into its pool; false leaves it to be freed.
  bool Park(std::unique_ptr<GameObject>& object);
  bool TakeBack(std::unique_ptr<GameObject>& object);
  void ParkPooledBelow(GameObject& object);
  void CountAllocations(int32_t pool, uint64_t before);
  std::unique_ptr<GameObject> TakeFromPool(const GameObject& templ, bool& reused);
  static bool SameTree(const GameObject& instance, const GameObject& original);
  static void ResetTree(GameObject& instance, const GameObject& original);

  std::vector<std::unique_ptr<GameObject>> roots_;
  HookList hooks_[kHookCount];
  uint64_t nextOrder_ = 1;
  size_t liveComponents_ = 0;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Component>> startScratch_;
  std::vector<Handle<GameObject>> destroyObjects_, flushObjects_;
  std::vector<Handle<Component>> destroyComponents_, flushComponents_;
  std::deque<std::vector<Handle<Component>>> destroyScratch_;
  size_t destroyDepth_ = 0;
  bool flushing_ = false;
  RoutineScheduler routines_;
  std::vector<InstancePool> pools_;
  PoolStats poolStats_;
};

}  // namespace engine

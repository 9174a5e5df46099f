/*
 * Owns the tree of game objects and takes them from creation through activation, start and
 * destruction, recycling pooled instances on the way. New objects enter through Adopt; components
 * wait in pendingStart_ for RunPendingStarts, and SyncHooks then decides which hook lists they are
 * in. Destroy only marks and queues, and FlushDestroyed does the work through DestroyNow. A
 * destroyed instance goes back to its template's pool through Park when it still has the
 * template's shape, and is freed otherwise.
 */
#include "engine/scene.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/heap/heap_count.hpp"

namespace engine {
namespace {
Scene*& CurrentScene() {
  static Scene* current = nullptr;
  return current;
}

void SetSceneRecursive(GameObject& o, Scene* s, void (*assign)(GameObject&, Scene*)) {
  assign(o, s);
  for (size_t i = 0; i < o.ChildCount(); ++i) SetSceneRecursive(o.Child(i), s, assign);
}
}  // namespace

Scene::Scene() {
  CurrentScene() = this;
  for (auto* list : {&destroyObjects_, &flushObjects_}) list->reserve(64);
  for (auto* list : {&destroyComponents_, &flushComponents_}) list->reserve(64);
  pendingStart_.reserve(256);
  startScratch_.reserve(256);
}

// Clear comes first, so the destruction hooks can still find this scene if it is the current one.
// Another scene that has become current since is left in place.
Scene::~Scene() {
  Clear();
  if (CurrentScene() == this) CurrentScene() = nullptr;
}

Scene* Scene::Current() { return CurrentScene(); }
void Scene::MakeCurrent() { CurrentScene() = this; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(std::move(name));
  GameObject& ref = *o;
  Adopt(std::move(o), parent);
  return ref;
}

GameObject& Scene::Instantiate(const GameObject& templ, GameObject* parent) {
  auto copy = templ.CloneTree();
  copy->name_ += "(Clone)";
  GameObject& ref = *copy;
  Adopt(std::move(copy), parent);
  return ref;
}

namespace {
// Placed before the creation hooks run, so Awake sees the final pose.
void Place(Transform& transform, Vec3 position, Quat rotation) {
  transform.SetPosition(position);
  transform.SetRotation(rotation);
}
}  // namespace

GameObject& Scene::Instantiate(const GameObject& templ, Vec3 position, Quat rotation, GameObject* parent) {
  auto copy = templ.CloneTree();
  copy->name_ += "(Clone)";
  GameObject& ref = *copy;
  // The parent link is set just for placing, so that the world pose is worked out against the
  // parent. It is taken off again because Adopt makes the real link together with the ownership.
  ref.SetParentLink(parent);
  Place(ref.transform_, position, rotation);
  ref.SetParentLink(nullptr);
  Adopt(std::move(copy), parent);
  return ref;
}

// Prefers the instance parked last and copies the template when none is idle. The pool index
// stored in the object is what later leads TakeBack to the right pool; -1 marks an object that is
// to be freed instead.
std::unique_ptr<GameObject> Scene::TakeFromPool(const GameObject& templ, bool& reused) {
  const size_t index = PoolIndex(templ);
  InstancePool& pool = pools_[index];
  std::unique_ptr<GameObject> copy;
  reused = pool.poolable && !pool.idle.empty();
  if (reused) {
    copy = std::move(pool.idle.back());
    pool.idle.pop_back();
    ++poolStats_.reused;
    ++pool.stats.reused;
  } else {
    copy = CopyFor(pool, templ);
  }
  copy->pool_ = pool.poolable ? static_cast<int32_t>(index) : -1;
  ++pool.inPlay;
  return copy;
}

GameObject& Scene::InstantiatePooled(const GameObject& templ, Vec3 position, Quat rotation, GameObject* parent) {
  const uint64_t allocationsBefore = heap::Allocations();
  bool reused = false;
  std::unique_ptr<GameObject> copy = TakeFromPool(templ, reused);
  GameObject& ref = *copy;
  const int32_t pool = ref.pool_;
  ref.SetParentLink(parent);
  Place(ref.transform_, position, rotation);
  ref.SetParentLink(nullptr);
  Adopt(std::move(copy), parent);
  // Only reuse is tallied, since a fresh copy has to allocate anyway. The span includes Adopt, so
  // allocations made by hooks during activation count as well.
  if (reused) CountAllocations(pool, allocationsBefore);
  return ref;
}

GameObject& Scene::InstantiatePooled(const GameObject& templ, GameObject* parent) {
  const uint64_t allocationsBefore = heap::Allocations();
  bool reused = false;
  std::unique_ptr<GameObject> copy = TakeFromPool(templ, reused);
  GameObject& ref = *copy;
  const int32_t pool = ref.pool_;
  Adopt(std::move(copy), parent);
  if (reused) CountAllocations(pool, allocationsBefore);
  return ref;
}

// The scene's total takes every count; a pool takes its share only when the index is valid, so an
// object with index -1 shows up in the total alone.
void Scene::CountAllocations(int32_t pool, uint64_t before) {
  const uint64_t made = heap::Allocations() - before;
  poolStats_.allocations += made;
  if (pool >= 0 && static_cast<size_t>(pool) < pools_.size()) pools_[static_cast<size_t>(pool)].stats.allocations += made;
}

Scene::PoolStats Scene::PoolStatsOf(const GameObject& templ) const {
  const InstancePool* pool = FindPool(templ);
  return pool ? pool->stats : PoolStats{};
}

// Instances in play count towards the goal, and maxCopies spreads the copying over several calls.
// With count 10, 2 idle, 3 in play and maxCopies 4, this call makes 4 copies and the next one
// makes the last.
size_t Scene::WarmPool(const GameObject& templ, size_t count, size_t maxCopies) {
  InstancePool& pool = pools_[PoolIndex(templ)];
  if (!pool.poolable || pool.idle.size() + pool.inPlay >= count) return 0;
  // Room for every instance, so that taking them all back never grows the list.
  pool.idle.reserve(count);
  size_t made = 0;
  for (; made < maxCopies && pool.idle.size() + pool.inPlay < count; ++made) pool.idle.push_back(CopyFor(pool, templ));
  return made;
}

// This may set up the pool's record for a template not seen before. A template that cannot be
// pooled reports 0, the same as a full pool.
size_t Scene::PoolShortfall(const GameObject& templ, size_t count) {
  const InstancePool& pool = pools_[PoolIndex(templ)];
  const size_t have = pool.idle.size() + pool.inPlay;
  return pool.poolable && have < count ? count - have : 0;
}

size_t Scene::PooledCount(const GameObject& templ) const {
  const InstancePool* pool = FindPool(templ);
  return pool ? pool->idle.size() : 0;
}

// One component that is being destroyed or is not reusable, anywhere in the tree, rules out the
// whole template.
bool Scene::CanPool(const GameObject& templ) {
  for (auto& c : templ.components_)
    if (c->destroying_ || !c->Reusable()) return false;
  for (auto& child : templ.children_)
    if (!CanPool(*child)) return false;
  return true;
}

// The address alone is not enough: a new object may lie where a dead template used to be, so the
// pool's handle must still be alive too.
Scene::InstancePool* Scene::FindPool(const GameObject& templ) {
  for (InstancePool& pool : pools_)
    if (pool.original.Raw() == &templ && pool.original) return &pool;
  return nullptr;
}

const Scene::InstancePool* Scene::FindPool(const GameObject& templ) const {
  return const_cast<Scene*>(this)->FindPool(templ);
}

// A pool whose template has gone frees its instances and serves the next
// template that needs one.
size_t Scene::PoolIndex(const GameObject& templ) {
  if (InstancePool* pool = FindPool(templ)) return static_cast<size_t>(pool - pools_.data());
  size_t index = pools_.size();
  for (size_t i = 0; i < pools_.size(); ++i)
    if (!pools_[i].original) {
      index = i;
      break;
    }
  if (index == pools_.size()) pools_.emplace_back();
  InstancePool& pool = pools_[index];
  pool.idle.clear();
  pool.original = Handle<GameObject>(const_cast<GameObject*>(&templ));
  // Templates that live in a scene are not pooled; they are copied each time.
  pool.poolable = templ.scene_ == nullptr && CanPool(templ);
  pool.inPlay = 0;
  pool.stats = {};
  return index;
}

// From an empty list, the first copy reserves room for 8, and the ninth asks for 18, twice the
// number of copies made.
std::unique_ptr<GameObject> Scene::CopyFor(InstancePool& pool, const GameObject& templ) {
  auto copy = templ.CloneTree();
  copy->name_ += "(Clone)";
  ++poolStats_.copied;
  ++pool.stats.copied;
  // Room for every copy, so that taking them back never grows the list.
  if (pool.idle.capacity() < pool.stats.copied) pool.idle.reserve(std::max<size_t>(8, 2 * pool.stats.copied));
  return copy;
}

bool Scene::Park(std::unique_ptr<GameObject>& object) {
  const uint64_t allocationsBefore = heap::Allocations();
  // Read before TakeBack, because ResetTree sets the object's index to -1. On success the pool has
  // taken the object and the caller's pointer is null; on failure the caller still owns it.
  const int32_t pool = object->pool_;
  const bool parked = TakeBack(object);
  CountAllocations(pool, allocationsBefore);
  return parked;
}

bool Scene::TakeBack(std::unique_ptr<GameObject>& object) {
  GameObject& o = *object;
  if (o.pool_ < 0 || static_cast<size_t>(o.pool_) >= pools_.size()) return false;
  InstancePool& pool = pools_[static_cast<size_t>(o.pool_)];
  // The count can already be 0: PoolIndex resets it when the slot passes to another template,
  // while older instances still carry the same index.
  if (pool.inPlay > 0) --pool.inPlay;
  const GameObject* original = pool.original.Get();
  if (!original || !pool.poolable || !SameTree(o, *original)) return false;
  ResetTree(o, *original);
  // ResetTree gave the root the template's bare name; a fresh copy carries this suffix.
  o.name_ += "(Clone)";
  o.SetParentLink(nullptr);
  o.transform_.Touch();
  pool.idle.push_back(std::move(object));
  return true;
}

// Compares the number and order of children and the exact type of each component, not their
// values. ResetTree depends on this: it walks both trees by the same indices and hands each
// component its counterpart.
bool Scene::SameTree(const GameObject& instance, const GameObject& original) {
  if (instance.components_.size() != original.components_.size() ||
      instance.children_.size() != original.children_.size())
    return false;
  for (size_t i = 0; i < instance.components_.size(); ++i) {
    const Component& copy = *instance.components_[i];
    const Component& source = *original.components_[i];
    if (typeid(copy) != typeid(source)) return false;
  }
  for (size_t i = 0; i < instance.children_.size(); ++i)
    if (!SameTree(*instance.children_[i], *original.children_[i])) return false;
  return true;
}

// Every component has been disabled, destroyed and taken off the lists by
// DestroyNow; what is left is to make each object and component what a
// copy of the template would be.
void Scene::ResetTree(GameObject& o, const GameObject& original) {
  o.RenewId();
  o.name_.assign(original.name_);
  o.layer_ = original.layer_;
  o.activeSelf_ = original.activeSelf_;
  o.destroying_ = false;
  o.pool_ = -1;
  o.scene_ = nullptr;
  Transform& t = o.transform_;
  t.localPosition_ = original.transform_.localPosition_;
  t.localRotation_ = original.transform_.localRotation_;
  t.localScale_ = original.transform_.localScale_;
  t.SetLocalPosition(t.localPosition_);
  t.SetLocalRotation(t.localRotation_);
  t.SetLocalScale(t.localScale_);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    c.RenewId();
    c.ResetFrom(*original.components_[i]);
    c.awoken_ = c.started_ = c.active_ = c.destroying_ = false;
  }
  for (size_t i = 0; i < o.children_.size(); ++i) ResetTree(*o.children_[i], *original.children_[i]);
}

// The order matters. Scene, parent link and ownership are all in place before RefreshActive, so
// hooks that run on activation see the object where it belongs.
void Scene::Adopt(std::unique_ptr<GameObject> root, GameObject* parent) {
  GameObject& ref = *root;
  SetSceneRecursive(ref, this, [](GameObject& o, Scene* s) { o.scene_ = s; });
  ref.SetParentLink(parent);
  if (parent)
    parent->children_.push_back(std::move(root));
  else
    roots_.push_back(std::move(root));
  ref.RefreshActive();
}

// The order number is the component's key in the hook lists. Zero is kept for components that are
// not enlisted, which Delist and SyncHooks skip.
void Scene::Enlist(Component& c) {
  c.order_ = nextOrder_++;
  ++liveComponents_;
}

void Scene::Delist(Component& c) {
  // A second call ends here, so liveComponents_ is not lowered twice.
  if (c.order_ == 0) return;
  for (int h = 0; h < kHookCount; ++h)
    if (c.listedHooks_ & Component::Bit(static_cast<Hook>(h))) hooks_[h].Erase(c.order_);
  c.listedHooks_ = 0;
  c.order_ = 0;
  --liveComponents_;
}

// Brings the component's hook list entries in line with its flags. Call it after a change to
// active_, started_ or destroying_, or to the owner's destroying_; a repeated call changes
// nothing.
void Scene::SyncHooks(Component& c) {
  if (c.order_ == 0) return;
  const bool runs = c.active_ && c.started_ && !c.destroying_ && !c.owner_->destroying_;
  for (int h = 0; h < kHookCount; ++h) {
    const uint8_t bit = Component::Bit(static_cast<Hook>(h));
    const bool wanted = runs && !(c.idleHooks_ & bit);
    if (wanted == ((c.listedHooks_ & bit) != 0)) continue;
    if (wanted)
      hooks_[h].Insert(c.order_, &c);
    else
      hooks_[h].Erase(c.order_);
    // This point is reached only when wanted and listed differ, so flipping the bit records the
    // new state: 0b001 with bit 0b010 becomes 0b011.
    c.listedHooks_ ^= bit;
  }
}

void Scene::SyncHooksOfObject(GameObject& o) {
  for (auto& c : o.components_) SyncHooks(*c);
}

// The idle bit is set even if the component is not listed yet, so that a later SyncHooks does not
// insert it for this hook.
void Scene::DropIdleHook(Component& c, Hook hook) {
  const uint8_t bit = Component::Bit(hook);
  c.idleHooks_ |= bit;
  if (c.order_ == 0 || !(c.listedHooks_ & bit)) return;
  hooks_[static_cast<size_t>(hook)].Erase(c.order_);
  c.listedHooks_ &= static_cast<uint8_t>(~bit);
}

void Scene::RunPendingStarts() {
  // Start may enable further components; those start in the same pass.
  for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
    // The swap lets Start add to pendingStart_ without disturbing the list being walked. Whatever
    // is still queued after 16 passes waits for the next call.
    startScratch_.swap(pendingStart_);
    for (auto& h : startScratch_) {
      Component* c = h.Get();
      if (!c || c->started_ || !c->active_ || c->destroying_ || c->owner_->destroying_) continue;
      // Set before SyncHooks, which lists only started components, and before Start, so that a
      // second queue entry for the same component is skipped.
      c->started_ = true;
      SyncHooks(*c);
      c->Start();
    }
    startScratch_.clear();
  }
}

void Scene::MarkObjectsDestroying(GameObject& o) {
  o.destroying_ = true;
  if (o.scene_) o.scene_->SyncHooksOfObject(o);
  for (auto& child : o.children_) MarkObjectsDestroying(*child);
}

// Unlike MarkObjectsDestroying, this flags the components too. It belongs to the actual
// destruction, when they need not be found any more.
void Scene::MarkDestroying(GameObject& o) {
  o.destroying_ = true;
  for (auto& c : o.components_) c->destroying_ = true;
  if (o.scene_) o.scene_->SyncHooksOfObject(o);
  for (auto& child : o.children_) MarkDestroying(*child);
}

void Scene::Destroy(GameObject& object) {
  // Destroy marks whole subtrees, so this also ignores a child whose parent is already queued.
  if (object.destroying_) return;
  destroyObjects_.push_back(Handle<GameObject>(&object));
  // The object and its children stay readable until the end of the frame
  // (their components are still found), but none of them runs any more.
  MarkObjectsDestroying(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroying_) return;
  destroyComponents_.push_back(Handle<Component>(&component));
  component.destroying_ = true;
  SyncHooks(component);
}

void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }
void Scene::DestroyImmediate(Component& component) {
  component.destroying_ = false;  // allow an already queued component to go now
  DestroyNow(component);
}

namespace {
// Stops the routines and collects every component, parents before children; the disabling itself
// is left to DestroyNow, which works through the list.
void DisableTree(GameObject& o, RoutineScheduler& routines, std::vector<Handle<Component>>& awake) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    routines.StopOwnedBy(&c);
    awake.emplace_back(&c);
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) DisableTree(o.Child(i), routines, awake);
}
}  // namespace

// An OnDestroy may destroy further objects at once: each nesting depth has
// a list of its own (a deque, so growing it moves no list in use), kept with
// its storage for the next destruction.
std::vector<Handle<Component>>& Scene::DestroyScratch(size_t depth) {
  while (destroyScratch_.size() <= depth) destroyScratch_.emplace_back().reserve(64);
  return destroyScratch_[depth];
}

// Works in stages over the whole tree: stop routines and mark, then every OnDisable, then every
// OnDestroy, and only then detach and park or free. Hooks can therefore still reach the other
// objects of the tree. The components are held by handle because a hook may destroy some of them,
// and those are then skipped.
void Scene::DestroyNow(GameObject& object) {
  if (object.scene_ != this) return;
  Handle<GameObject> self(&object);
  const size_t depth = destroyDepth_++;
  std::vector<Handle<Component>>& handles = DestroyScratch(depth);
  DisableTree(object, routines_, handles);
  MarkDestroying(object);
  for (auto& h : handles)
    if (Component* c = h.Get(); c && c->active_) {
      // Cleared before the hook runs, so a nested destruction of the same component does not call
      // OnDisable again. The same goes for awoken_ below.
      c->active_ = false;
      c->OnDisable();
    }
  for (auto& h : handles)
    if (Component* c = h.Get(); c && c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
      Delist(*c);
    }
  handles.clear();
  --destroyDepth_;
  // The handle is empty if a hook has already destroyed the object.
  if (GameObject* o = self.Get()) {
    std::unique_ptr<GameObject> owned = Detach(*o);
    if (!owned) return;
    // Pooled objects attached below go back to their own pools first. Otherwise they would be
    // freed with this tree, or their extra place among the children would make SameTree refuse it.
    ParkPooledBelow(*owned);
    if (!Park(owned)) owned.reset();
  }
}

void Scene::ParkPooledBelow(GameObject& o) {
  // Counting down keeps the index valid, since erasing a child shifts only those already visited.
  for (size_t i = o.children_.size(); i-- > 0;) {
    if (o.children_[i]->pool_ < 0) {
      ParkPooledBelow(*o.children_[i]);
      continue;
    }
    std::unique_ptr<GameObject> owned = std::move(o.children_[i]);
    o.children_.erase(o.children_.begin() + static_cast<std::ptrdiff_t>(i));
    ParkPooledBelow(*owned);
    if (!Park(owned)) owned.reset();
  }
}

void Scene::DestroyNow(Component& component) {
  Handle<Component> self(&component);
  routines_.StopOwnedBy(&component);
  component.destroying_ = true;
  SyncHooks(component);
  if (component.active_) {
    component.active_ = false;
    component.OnDisable();
  }
  // OnDisable may itself have destroyed the component, so the handle is tested before each further
  // use.
  if (self && component.awoken_) {
    component.awoken_ = false;
    component.OnDestroy();
  }
  if (!self) return;
  Delist(component);
  GameObject* owner = component.owner_;
  auto& list = owner->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &component) {
      // Taken out of the list before it is freed, so its destructor runs with the owner's list
      // already in order.
      std::unique_ptr<Component> doomed = std::move(*it);
      list.erase(it);
      doomed.reset();
      break;
    }
}

// Hands over ownership without touching the object's parent link; TakeBack clears that when the
// object is parked. Null means the object was not in the list it should be in.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
  auto& from = object.parent_ ? object.parent_->children_ : roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == &object) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      from.erase(it);
      return owned;
    }
  return nullptr;
}

void Scene::FlushDestroyed() {
  // OnDestroy may queue more destruction; it all happens in this flush. The
  // queues trade places with the lists being worked off, so both keep their
  // storage from frame to frame.
  if (flushing_) return;
  flushing_ = true;
  // Components go before objects in each pass, and handles whose target is already gone are passed
  // over. Anything still queued after 64 passes stays for the next flush.
  for (int pass = 0; pass < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++pass) {
    flushComponents_.swap(destroyComponents_);
    for (auto& h : flushComponents_)
      if (Component* c = h.Get()) DestroyNow(*c);
    flushComponents_.clear();
    flushObjects_.swap(destroyObjects_);
    for (auto& h : flushObjects_)
      if (GameObject* o = h.Get()) DestroyNow(*o);
    flushObjects_.clear();
  }
  flushing_ = false;
}

void Scene::Clear() {
  while (!roots_.empty()) DestroyNow(*roots_.back());
  // Only after the roots are gone, because destroying them parks pooled instances here.
  pools_.clear();
  destroyObjects_.clear();
  destroyComponents_.clear();
  pendingStart_.clear();
  routines_.Clear();
}

// Roots are tried in list order, and an inactive root is passed over with everything below it.
// Null means no match.
GameObject* Scene::Find(std::string_view name) const {
  for (auto& r : roots_) {
    if (!r->ActiveInHierarchy()) continue;
    if (r->Name() == name) return r.get();
    if (GameObject* g = r->FindChild(name); g && g->ActiveInHierarchy()) return g;
  }
  return nullptr;
}

}  // namespace engine

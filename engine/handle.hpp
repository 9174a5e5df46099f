#pragma once
// Handles: references to scene objects and components that can outlive them.
// Every tracked object owns a slot in one process-wide registry; destroying the
// object bumps the slot's generation, so every handle to it reads as empty
// from then on. Nothing ever writes through a dangling pointer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;       // 0 is never a live slot
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class Tracked;
class Scene;

namespace detail {
struct RegistrySlot {
  uint32_t generation = 1;
  Tracked* object = nullptr;
};
}  // namespace detail

class ObjectRegistry {
  using Slot = detail::RegistrySlot;

 public:
  static ObjectId Register(Tracked* object);
  static void Unregister(ObjectId id);
  // Gives the slot of a live object a new generation: handles taken before
  // read as empty, as if the object had gone, while it keeps its slot.
  static ObjectId Renew(ObjectId id);
  static Tracked* Resolve(ObjectId id) {
    auto& s = Slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static size_t LiveCount();

 private:
  // Both live to the end of the process: a tracked object with static
  // storage (a savable of a static set) may be destroyed after any other
  // static, and unregisters itself then. Inline: every handle read comes here.
  static std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>(1);  // slot 0 is never live
    return *slots;
  }
  static std::vector<uint32_t>& FreeList() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
  }
};

// Base of everything a handle can name. Copies get a slot of their own.
class Tracked {
 public:
  Tracked() : id_(ObjectRegistry::Register(this)) {}
  Tracked(const Tracked&) : id_(ObjectRegistry::Register(this)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { ObjectRegistry::Unregister(id_); }
  ObjectId Id() const { return id_; }
  // How logs and diagnostics name this object (a scene object's name).
  virtual std::string_view DisplayName() const { return {}; }

 private:
  // A scene reissues the identity of an instance it takes back for reuse.
  friend class Scene;
  void RenewId() { id_ = ObjectRegistry::Renew(id_); }
  ObjectId id_;
};

// A weak reference to a T: empty once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : ptr_(object), id_(object ? object->Id() : ObjectId{}) {}
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.Raw()), id_(other.IdOf()) {}

  T* Get() const { return ObjectRegistry::Resolve(id_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  // True for a handle that once named an object, alive or not.
  bool WasSet() const { return id_.index != 0; }
  // Identity comparison; two handles to one destroyed object stay equal.
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(const T* o) const { return o ? id_ == o->Id() : !IsAlive(); }
  bool operator==(std::nullptr_t) const { return !IsAlive(); }

  T* Raw() const { return ptr_; }
  ObjectId IdOf() const { return id_; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_{};
};

}  // namespace engine

#pragma once
// Components: behaviour attached to a scene object, driven through hooks.
// Hook order for one component: Awake (creation, once) → OnEnable → Start
// (before its first frame) → FixedUpdate / Update / LateUpdate → OnDisable →
// OnDestroy. Awake waits until the object is first active in a scene; a
// template's components (outside any scene) get no hooks.
//
// The per-frame hooks (FixedUpdate, Update, LateUpdate) cost nothing for a
// component that does not override them: the engine's own empty versions
// take the component off that hook's list the first time they run. They are
// private so that no override can call them.
#include <cstdint>
#include <memory>

#include "engine/handle.hpp"
#include "engine/routine.hpp"

namespace engine {

class GameObject;
class Transform;

enum class Hook : uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr int kHookCount = 3;

class Scene;
class Collider;
struct Collision;
struct PointerEventData;

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  // Null only for a component not (yet) added to an object.
  GameObject* Owner() const { return owner_; }
  std::string_view DisplayName() const override;
  Transform& transform() const;
  Scene* scene() const;
  template <class T>
  T* GetComponent() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy and awake in a scene.
  bool IsActiveAndEnabled() const { return active_; }
  // Queued for destruction or being destroyed: it no longer takes part in
  // anything, although it stays readable until the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Runs the routine up to its first wait; it then lives until it returns,
  // is stopped, or this component is destroyed or deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId& id);
  void StopAllRoutines();

  // A copy of this component for template instantiation (see Behaviour<T>).
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Gives this component the fields of `original` (a component of the same
  // class) as a copy of it would have them, for an instance that a scene
  // takes back for reuse. False for a class that cannot be assigned so:
  // its instances are not reused.
  virtual bool ResetFrom(const Component& original) = 0;
  // Whether ResetFrom succeeds for this class (it is the same for every
  // instance), asked without copying anything.
  virtual bool Reusable() const = 0;

 protected:
  // What a copy takes over (the authored enabled flag); the lifecycle and
  // the place in a scene stay the receiver's. Used by ResetFrom.
  Component& operator=(const Component& other) {
    enabled_ = other.enabled_;
    return *this;
  }
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
  // This object or one above it moved to another parent (running components only).
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend struct ComponentHooks;
  virtual void Update() { NoWork(Hook::Update); }
  virtual void LateUpdate() { NoWork(Hook::LateUpdate); }
  virtual void FixedUpdate() { NoWork(Hook::FixedUpdate); }
  void NoWork(Hook hook);
  static constexpr uint8_t Bit(Hook hook) { return static_cast<uint8_t>(1u << static_cast<unsigned>(hook)); }

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool active_ = false;     // OnEnable has run without a matching OnDisable
  bool destroying_ = false;
  uint8_t idleHooks_ = 0;   // hooks this component's class leaves empty
  uint8_t listedHooks_ = 0; // hooks whose list holds it
  uint64_t order_ = 0;      // its awake sequence number in the scene; 0 = not listed there
};

// Base for concrete components: supplies Clone() from the copy constructor.
// Copies keep field values; references into the copied tree are resolved by
// the copy in Awake, as every component resolves its own references there.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // A class declares `static constexpr bool kReusable = true` when copy
  // assignment from its template gives exactly what a copy would have (a
  // field that copying leaves out, assignment leaves out too). Assignment
  // reuses the storage the fields already have, so a reused instance
  // allocates nothing where a copy would.
  bool ResetFrom(const Component& original) override {
    if constexpr (requires { requires Derived::kReusable; }) {
      static_cast<Derived&>(*this) = static_cast<const Derived&>(original);
      return true;
    } else {
      return false;
    }
  }
  bool Reusable() const override {
    if constexpr (requires { requires Derived::kReusable; })
      return true;
    else
      return false;
  }
};

// The engine's entry points into the hooks (physics, UI, scene).
struct ComponentHooks {
  static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
  static void CollisionEnter(Component& c, const Collision& col) { c.OnCollisionEnter(col); }
  static void PointerClick(Component& c, const PointerEventData& e) { c.OnPointerClick(e); }
  static void FixedUpdate(Component& c) { c.FixedUpdate(); }
  static void Update(Component& c) { c.Update(); }
  static void LateUpdate(Component& c) { c.LateUpdate(); }
  template <Hook H>
  static void Run(Component& c) {
    if constexpr (H == Hook::FixedUpdate) c.FixedUpdate();
    else if constexpr (H == Hook::Update) c.Update();
    else c.LateUpdate();
  }
};

}  // namespace engine

// GetComponent<T> needs the whole GameObject; including it here keeps a
// file that includes only this header from failing to link.
#include "engine/game_object.hpp"

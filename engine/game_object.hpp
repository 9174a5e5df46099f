#pragma once
// Scene objects: a name, an active flag, ordered children, a transform and
// components. An object belongs to at most one scene; one outside any scene is
// a template (see Scene::Instantiate) and its components receive no hooks.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/transform.hpp"

namespace engine {

class Scene;

namespace detail {
// Whether a component is a T, asked of dynamic_cast once per dynamic type
// and then read from a small table keyed by the type: GetComponent runs in
// per-frame code, and a dynamic_cast that fails walks the whole hierarchy
// (comparing type names as strings with g++) for every component it passes.
template <class T>
struct ComponentTypeTest {
  struct Slot {
    const std::type_info* type = nullptr;
    bool isT = false;
  };
  static inline Slot slots[32];
  static bool Is(const Component& c) {
    const std::type_info* type = &typeid(c);
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) & 31];
    if (slot.type != type) slot = {type, dynamic_cast<const T*>(&c) != nullptr};
    return slot.isT;
  }
};

// The component as a T, or null. Components are found through their own
// type (a static_cast once the table knows); interfaces they implement
// through dynamic_cast.
template <class T>
T* AsComponent(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return ComponentTypeTest<T>::Is(*c) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}
}  // namespace detail

class GameObject : public Tracked {
 public:
  explicit GameObject(std::string name = "GameObject");
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  std::string_view DisplayName() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }

  GameObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject& Child(size_t i) const { return *children_[i]; }
  // Index among its siblings (or among the scene's roots).
  int SiblingIndex() const;
  // Creates an empty child at the end of the children.
  GameObject& AddChild(std::string name);
  // Room for this many children without growing. Copies (CloneTree) start
  // with the room of their original, so a template can make room for what
  // its instances will hold in play.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  // Moves this object under a new parent (null: to the scene's roots).
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  // First descendant (depth first, this object excluded) with the name.
  GameObject* FindChild(std::string_view name) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // Components queued for destruction are still found until they are gone,
  // so an OnDestroy can reach its neighbours.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (T* t = detail::AsComponent<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (T* t = detail::AsComponent<T>(c.get())) out.push_back(t);
  }
  // Depth first over this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy() && scene_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy() && scene_) return;
    GetComponents(out);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t i) const { return *components_[i]; }

  // A deep copy outside any scene (name unchanged), used by instantiation.
  std::unique_ptr<GameObject> CloneTree() const;

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  // Every change of parent_ goes through here: the transform keeps the
  // parent's transform at hand and drops its kept world values.
  void SetParentLink(GameObject* parent) {
    parent_ = parent;
    transform_.parent_ = parent ? &parent->transform_ : nullptr;
    transform_.ForgetWorld();
  }
  void RefreshActive();  // sends Awake/OnEnable/OnDisable after a change
  void NotifyParentChanged();
  uint64_t HierarchyVersion() const;

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  int32_t pool_ = -1;  // on a pooled instance's root: its scene's pool of the template
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine

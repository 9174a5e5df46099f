#pragma once
// A component's reference to another component of the interface, such as a
// toggle's check mark or a slider's fill. Copying a template copies the
// reference still naming the template's object; the first read from the copy
// re-targets it to the object at the same place in the copied tree. A target
// that lives in a scene (outside the template) is kept as it is.
#include <cstddef>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/handle.hpp"

namespace engine {

template <class T>
class TreeRef {
 public:
  void Set(const Component& self, T* target) {
    owner_ = Handle<GameObject>(&self.gameObject());
    target_ = Handle<T>(target);
  }
  bool WasSet() const { return target_.WasSet(); }

  // The target as seen from `self`, the component holding this reference.
  T* Get(const Component& self) const {
    T* target = target_.Get();
    if (!target) return nullptr;
    GameObject* owner = owner_.Get();
    GameObject& here = self.gameObject();
    if (owner == &here) return target;
    if (owner && !target->gameObject().GetScene() && here.GetScene()) target = Remap(*owner, *target, here);
    owner_ = Handle<GameObject>(&here);
    target_ = Handle<T>(target);
    return target;
  }

 private:
  static constexpr int kMaxDepth = 32;

  static bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = o->Parent())
      if (o == ancestor) return true;
    return false;
  }

  // The object at the place in `here`'s tree that `target` holds relative to
  // `from` in the template's tree.
  static T* Remap(GameObject& from, T& target, GameObject& here) {
    const GameObject* to = &target.gameObject();
    const GameObject* common = &from;
    int ups = 0;
    while (common && !IsSelfOrAncestor(common, to)) {
      common = common->Parent();
      ++ups;
    }
    if (!common) return nullptr;
    int path[kMaxDepth];
    int depth = 0;
    for (const GameObject* o = to; o != common; o = o->Parent()) {
      if (depth == kMaxDepth) return nullptr;
      path[depth++] = o->SiblingIndex();
    }
    GameObject* at = &here;
    for (int i = 0; i < ups && at; ++i) at = at->Parent();
    for (int i = depth - 1; i >= 0 && at; --i) {
      size_t index = static_cast<size_t>(path[i]);
      at = index < at->ChildCount() ? &at->Child(index) : nullptr;
    }
    return at ? at->GetComponent<T>() : nullptr;
  }

  mutable Handle<GameObject> owner_;
  mutable Handle<T> target_;
};

}  // namespace engine

/*
 * Keeps a tree in which objects own their children and components, and brings component lifecycles
 * in line with activity. Adding a component, toggling an object and reparenting all call
 * RefreshActive, which walks down the tree and runs Awake, OnEnable and OnDisable where the state
 * calls for it. Those hooks can re-enter this code, so flags change before a hook runs. Outside a
 * scene, as in a template, no hooks run.
 */
#include "engine/game_object.hpp"

#include "engine/scene.hpp"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then components, so that no component outlives its object.
  children_.clear();
  // Cleared in the body, while this object is still whole, because ~Component reads its owner's
  // scene.
  components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

int GameObject::SiblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return static_cast<int>(i);
  } else if (scene_) {
    for (size_t i = 0; i < scene_->roots_.size(); ++i)
      if (scene_->roots_[i].get() == this) return static_cast<int>(i);
  }
  // Reached by a root outside any scene, which has no sibling list.
  return -1;
}

GameObject& GameObject::AddChild(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name));
  GameObject& ref = *child;
  child->SetParentLink(this);
  child->scene_ = scene_;
  // No refresh is needed: the new child has no components yet, and Attach refreshes for each one
  // added later.
  children_.push_back(std::move(child));
  return ref;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) assert(p != this && "an object cannot become its own descendant");
  // The world pose has to be read before relinking, since afterwards the same local values would
  // be relative to the new parent.
  Vec3 pos = transform_.Position();
  Quat rot = transform_.Rotation();
  // Watchers below this object stop counting on the old ancestors.
  const int64_t watched = transform_.watched_;
  if (watched && parent_) parent_->transform_.CountWatchers(-watched);
  std::unique_ptr<GameObject> self;
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      // Taking ownership first keeps the object alive; erasing the entry would otherwise destroy
      // it.
      self = std::move(*it);
      from.erase(it);
      break;
    }
  assert(self && "object not found under its parent");
  SetParentLink(parent);
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    assert(scene_ && "a template root cannot be moved to a scene's roots");
    scene_->roots_.push_back(std::move(self));
  }
  if (watched && parent) parent->transform_.CountWatchers(watched);
  if (keepWorldPosition) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
  }
  transform_.Touch();
  RefreshActive();
  NotifyParentChanged();
}

void GameObject::NotifyParentChanged() {
  if (!scene_ || destroying_) return;
  Handle<GameObject> self(this);
  // Indexes, not iterators: a hook may add components or children.
  for (size_t i = 0; i < components_.size() && self; ++i)
    if (Component* c = components_[i].get(); c->active_ && !c->destroying_) c->OnParentChanged();
  for (size_t i = 0; self && i < children_.size(); ++i) children_[i]->NotifyParentChanged();
}

// Searches depth first, so a match deep under the first child wins over a direct second child of
// that name.
GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (GameObject* g = c->FindChild(name)) return g;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  if (scene_) RefreshActive();
}

void GameObject::RefreshActive() {
  if (!scene_ || destroying_) return;
  bool activeHere = ActiveInHierarchy();
  // Indexes, not iterators: a hook may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (activeHere && !c->awoken_) {
      // Set before Awake, so that a refresh started from inside the hook, for example by adding a
      // component, does not awaken it twice.
      c->awoken_ = true;
      scene_->Enlist(*c);
      c->Awake();
      if (destroying_ || i >= components_.size() || components_[i].get() != c) return;
    }
    // Activity is asked again because Awake, or an earlier component's hook, may have deactivated
    // the object since activeHere was read.
    bool shouldRun = activeHere && c->enabled_ && c->awoken_ && ActiveInHierarchy();
    if (shouldRun && !c->active_) {
      c->active_ = true;
      scene_->SyncHooks(*c);
      c->OnEnable();
      if (!c->started_) scene_->QueueStart(*c);
    } else if (!shouldRun && c->active_) {
      c->active_ = false;
      scene_->SyncHooks(*c);
      c->OnDisable();
      // Disabling just the component leaves its running routines alone; they stop here when the
      // object or an ancestor is inactive.
      if (!ActiveInHierarchy()) scene_->Routines().StopOwnedBy(c);
    }
    if (destroying_) return;
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

std::unique_ptr<GameObject> GameObject::CloneTree() const {
  auto copy = std::make_unique<GameObject>(name_);
  copy->layer_ = layer_;
  copy->activeSelf_ = activeSelf_;
  copy->transform_.localPosition_ = transform_.localPosition_;
  copy->transform_.localRotation_ = transform_.localRotation_;
  copy->transform_.localScale_ = transform_.localScale_;
  for (auto& c : components_) {
    if (c->destroying_) continue;
    auto cc = c->Clone();
    // Linked directly instead of through Attach: the copy has no scene, so its components stay
    // unawoken until a refresh inside one.
    cc->owner_ = copy.get();
    copy->components_.push_back(std::move(cc));
  }
  copy->children_.reserve(children_.capacity());
  for (auto& child : children_) {
    auto cc = child->CloneTree();
    cc->SetParentLink(copy.get());
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

}  // namespace engine

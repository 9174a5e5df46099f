#include "engine/ui/canvas_group.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {
namespace {
void Fold(const CanvasGroup& g, GroupState& s) {
  s.alpha *= g.Alpha();
  s.interactable = s.interactable && g.Interactable();
  s.blocksRaycasts = s.blocksRaycasts && g.BlocksRaycasts();
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  if (std::isnan(alpha)) return;
  alpha_ = Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  RetintControlsBelow();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (ignoreParentGroups_ == on) return;
  ignoreParentGroups_ = on;
  RetintControlsBelow();
}

void CanvasGroup::OnDisable() {
  // A group destroyed on its own is still on its object while this runs.
  if (IsDestroying()) leaving_ = this;
  RetintControlsBelow();
  leaving_ = nullptr;
}

void CanvasGroup::RetintControlsBelow() const {
  if (gameObject().GetScene()) RetintBelow(gameObject());
}

// Only running controls: the others take their tint when they are enabled.
void CanvasGroup::RetintBelow(const GameObject& object) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (PartOf(c) == UiPart::Control && c.IsActiveAndEnabled()) static_cast<Selectable&>(c).ApplyTint();
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) RetintBelow(object.Child(i));
}

void CanvasGroup::ApplyGroupsOf(const GameObject& object, GroupState& inherited) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    const Component& c = object.ComponentAt(i);
    if (PartOf(c) != UiPart::Group || !c.Enabled() || &c == leaving_) continue;
    auto* g = static_cast<const CanvasGroup*>(&c);
    if (g->ignoreParentGroups_) inherited = GroupState{};
    Fold(*g, inherited);
  }
}

GroupState CanvasGroup::Resolve(const GameObject& object) {
  // Multiplying and "and" commute, so the chain folds bottom-up just as well,
  // stopping after the first object whose group ignores its parents.
  GroupState s;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    bool stop = false;
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      const Component& c = o->ComponentAt(i);
      if (PartOf(c) != UiPart::Group || !c.Enabled() || &c == leaving_) continue;
      auto* g = static_cast<const CanvasGroup*>(&c);
      Fold(*g, s);
      stop = stop || g->ignoreParentGroups_;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace engine

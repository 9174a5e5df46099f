#pragma once
// Settings shared by everything below an object: an opacity multiplied into
// every graphic, whether its controls can be used, and whether its graphics
// take pointer rays at all (a group that does not block lets presses fall
// through to what lies beneath). Nested groups multiply their alpha and
// combine their flags with "and"; a group that ignores parent groups starts
// the chain afresh. A disabled group has no effect. A change that can make
// the controls below usable or not re-tints them at once.
#include "engine/component.hpp"
#include "engine/ui/ui_component.hpp"

namespace engine {

class GameObject;

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class CanvasGroup : public Behaviour<CanvasGroup, UiComponent> {
 public:
  CanvasGroup() : Behaviour(UiPart::Group) {}
  static bool IsPart(UiPart p) { return p == UiPart::Group; }

  float Alpha() const { return alpha_; }
  // Clamped to [0, 1]; NaN is ignored.
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  // Folds the enabled groups on `object` into the state inherited from its
  // parent (top-down, as a traversal meets them).
  static void ApplyGroupsOf(const GameObject& object, GroupState& inherited);
  // The state in force at `object`: its own groups and those above it.
  static GroupState Resolve(const GameObject& object);

 protected:
  void OnEnable() override { RetintControlsBelow(); }
  void OnDisable() override;

 private:
  void RetintControlsBelow() const;
  static void RetintBelow(const GameObject& object);
  static inline const CanvasGroup* leaving_ = nullptr;  // being destroyed: no longer counts

  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine

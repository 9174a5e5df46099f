/*
 * Decides whether an object takes input by walking from it up to the root; one enabled group that
 * refuses blocks it, disabled groups do not count.
 */
#include "ui/widgets/widget_group.hpp"

bool WidgetGroup::AcceptsInput(const engine::GameObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  for (const engine::GameObject* o = &object; o; o = o->Parent()) {
    std::vector<WidgetGroup*> groups;
    o->GetComponents(groups);
    for (const WidgetGroup* g : groups)
      if (g->Enabled() && (!g->blocksRaycasts || !g->interactable)) return false;
  }
  return true;
}

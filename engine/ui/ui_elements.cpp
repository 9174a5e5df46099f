#include "engine/ui/ui_elements.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

bool UiElement::Contains(Vec2 screen) const {
  if (clipped && !clip.Contains(screen)) return false;
  Affine2 toLocal;
  return toScreen.Invert(toLocal) && localRect.Contains(toLocal.Apply(screen));
}

void UiElements::Collect(const Scene& scene, std::vector<UiElement>& out) {
  out.clear();
  canvases_.clear();
  scene.FindComponents<Canvas>(canvases_);
  size_t kept = 0;
  for (Canvas* c : canvases_)
    if (c->IsActiveAndEnabled() && !c->gameObject().Parent()) canvases_[kept++] = c;
  canvases_.resize(kept);
  // Insertion sort: stable, and free of the buffer std::stable_sort allocates.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j - 1]->SortOrder() > canvases_[j]->SortOrder(); --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  for (Canvas* c : canvases_) Visit(c->gameObject(), nullptr, Mat4::Identity(), GroupState{}, Rect{}, false, *c, out);
}

void UiElements::Visit(const GameObject& object, const UiRect* parent, const Mat4& parentToScreen, GroupState group,
                       Rect clip, bool clipped, Canvas& canvas, std::vector<UiElement>& out) {
  if (!object.ActiveSelf() || object.IsDestroying()) return;
  const UiRect* rect = object.GetComponent<UiRect>();
  if (!rect) return;
  rect->Place(parent);
  const Transform& t = object.GetTransform();
  Mat4 toScreenMatrix = parentToScreen * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  Affine2 toScreen = Affine2::FromMat4(toScreenMatrix);
  Rect local = rect->PlacedRect();
  CanvasGroup::ApplyGroupsOf(object, group);

  const Mask* mask = nullptr;
  for (size_t i = 0; i < object.ComponentCount() && !mask; ++i)
    if (auto* m = dynamic_cast<const Mask*>(&object.ComponentAt(i)); m && m->IsActiveAndEnabled()) mask = m;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    auto* g = dynamic_cast<Graphic*>(&object.ComponentAt(i));
    if (!g || !g->IsActiveAndEnabled()) continue;
    UiElement e;
    e.graphic = g;
    e.canvas = &canvas;
    e.toScreen = toScreen;
    e.localRect = local;
    e.group = group;
    e.clip = clip;
    e.clipped = clipped;
    e.isMaskGraphic = mask != nullptr;
    e.maskGraphicShown = !mask || mask->ShowMaskGraphic();
    out.push_back(e);
  }
  if (mask) {
    Rect bounds = toScreen.Bounds(local);
    clip = clipped ? clip.Intersect(bounds) : bounds;
    clipped = true;
  }
  for (size_t i = 0; i < object.ChildCount(); ++i)
    Visit(object.Child(i), rect, toScreenMatrix, group, clip, clipped, canvas, out);
}

}  // namespace engine

/*
 * Walks each active canvas depth first and emits one element per enabled graphic. Matrix, group
 * state and clip travel down as arguments, so a change made for one object reaches its descendants
 * but not its siblings.
 */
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
  // The clip is in pixels and is tested directly; the rectangle is tested in the graphic's own
  // frame, which handles turned graphics. A transform that cannot be inverted is never hit.
  if (clipped && !clip.Contains(screen)) return false;
  Affine2 toLocal;
  return toScreen.Invert(toLocal) && localRect.Contains(toLocal.Apply(screen));
}

void UiElements::Collect(const Scene& scene, std::vector<UiElement>& out) {
  out.clear();
  Canvas::ActiveCanvases(scene, canvases_);
  for (Canvas* c : canvases_) Visit(c->gameObject(), nullptr, Mat4::Identity(), GroupState{}, Rect{}, false, *c, out);
}

void UiElements::Visit(const GameObject& object, const UiRect* parent, const Mat4& parentToScreen, GroupState group,
                       Rect clip, bool clipped, Canvas& canvas, std::vector<UiElement>& out) {
  if (!object.ActiveSelf() || object.IsDestroying()) return;
  const UiRect* rect = UiComponent::Find<UiRect>(object);
  if (!rect) return;
  // Placement must precede reading PlacedRect and visiting the children, which are placed against
  // this rectangle.
  rect->Place(parent);
  const Transform& t = object.GetTransform();
  Mat4 toScreenMatrix = parentToScreen * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  Affine2 toScreen = Affine2::FromMat4(toScreenMatrix);
  Rect local = rect->PlacedRect();
  CanvasGroup::ApplyGroupsOf(object, group);

  // One pass finds the mask (it applies to the object's own graphics too).
  const Mask* mask = nullptr;
  size_t graphics = 0;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    const Component& c = object.ComponentAt(i);
    UiPart part = UiComponent::PartOf(c);
    if (part == UiPart::Mask && !mask && c.IsActiveAndEnabled()) mask = static_cast<const Mask*>(&c);
    // Adds 0 or 1 per component, disabled graphics included; a count of zero skips the second
    // loop.
    graphics += part == UiPart::Graphic;
  }
  for (size_t i = 0; graphics > 0 && i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (UiComponent::PartOf(c) != UiPart::Graphic || !c.IsActiveAndEnabled()) continue;
    auto* g = static_cast<Graphic*>(&c);
    UiElement e;
    e.graphic = g;
    e.canvas = &canvas;
    e.toScreen = toScreen;
    e.localRect = local;
    e.group = group;
    // This is the clip of the masks above: an object's own mask does not clip its own graphics.
    e.clip = clip;
    e.clipped = clipped;
    e.isMaskGraphic = mask != nullptr;
    e.maskGraphicShown = !mask || mask->ShowMaskGraphic();
    out.push_back(e);
  }
  if (mask) {
    Rect bounds = toScreen.Bounds(local);
    // Nested masks narrow the clip: x from 0 to 100 met by 50 to 150 leaves 50 to 100. Only the
    // children visited below receive it.
    clip = clipped ? clip.Intersect(bounds) : bounds;
    clipped = true;
  }
  for (size_t i = 0; i < object.ChildCount(); ++i)
    Visit(object.Child(i), rect, toScreenMatrix, group, clip, clipped, canvas, out);
}

}  // namespace engine

/*
 * Lays out an element from its parent's rectangle and keeps the result in step with its Transform.
 * Layout queries and setters go through Sync, which places the ancestors first, because Place
 * reads the parent's finished size. Place then writes the anchor reference point plus
 * anchoredPosition_ as the local position. writtenLocal_ remembers that write, so the next
 * placement can tell an outside move and absorb it instead of overwriting it.
 */
#include "engine/ui/ui_rect.hpp"

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void UiRect::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void UiRect::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

// Each setter first settles the layout, so that a pending move of the
// Transform is taken into anchoredPosition under the old layout, then
// re-places the element under the new one.
void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Sync();
}

void UiRect::SetPivot(Vec2 v) {
  Sync();
  pivot_ = v;
  Sync();
}

void UiRect::SetSizeDelta(Vec2 v) {
  Sync();
  sizeDelta_ = v;
  Sync();
}

void UiRect::Stretch() {
  Sync();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Sync();
}

Vec2 UiRect::AnchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void UiRect::SetAnchoredPosition(Vec2 v) {
  // reference_ is current only after Sync. WriteLocalPosition also records the new value, so the
  // next placement does not take it for an outside move.
  Sync();
  anchoredPosition_ = v;
  WriteLocalPosition(reference_ + v);
}

Vec2 UiRect::OffsetMin() const {
  Sync();
  return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vec2 UiRect::OffsetMax() const {
  Sync();
  return anchoredPosition_ + Mul(sizeDelta_, Vec2{1 - pivot_.x, 1 - pivot_.y});
}

// Moves the lower-left corner and leaves the upper-right one in place. On one axis with pivot 0.5,
// sizeDelta 100 and position 0, the offset is -50; setting -30 gives shift 20, sizeDelta 80 and
// position 10, and OffsetMax stays 50.
void UiRect::SetOffsetMin(Vec2 v) {
  Vec2 shift = v - OffsetMin();
  sizeDelta_ = sizeDelta_ - shift;
  anchoredPosition_ = anchoredPosition_ + Mul(shift, Vec2{1 - pivot_.x, 1 - pivot_.y});
  Sync();
}

void UiRect::SetOffsetMax(Vec2 v) {
  Vec2 shift = v - OffsetMax();
  sizeDelta_ = sizeDelta_ + shift;
  anchoredPosition_ = anchoredPosition_ + Mul(shift, pivot_);
  Sync();
}

Vec2 UiRect::Size() const {
  Sync();
  return size_;
}

Rect UiRect::LocalRect() const {
  Sync();
  return PlacedRect();
}

Affine2 UiRect::ToScreen() const {
  Sync();
  return Affine2::FromMat4(transform().LocalToWorld());
}

Rect UiRect::CanvasRect() const {
  Rect r = ScreenRect();
  const Canvas* canvas = GetCanvas();
  float s = canvas ? canvas->ScaleFactor() : 1.0f;
  return {r.x / s, r.y / s, r.width / s, r.height / s};
}

bool UiRect::ContainsScreenPoint(Vec2 screen) const {
  Affine2 inverse;
  if (!ToScreen().Invert(inverse)) return false;
  return LocalRect().Contains(inverse.Apply(screen));
}

Canvas* UiRect::GetCanvas() const {
  for (const GameObject* o = &gameObject(); o; o = o->Parent())
    if (Canvas* c = Find<Canvas>(*o)) return c;
  return nullptr;
}

// Looks at the direct parent only, so a parent object without a UiRect makes this element a root.
UiRect* UiRect::ParentRect() const {
  GameObject* parent = gameObject().Parent();
  return parent ? Find<UiRect>(*parent) : nullptr;
}

void UiRect::Sync() const {
  const UiRect* parent = ParentRect();
  if (parent) parent->Sync();
  Place(parent);
}

Vec2 UiRect::AnchorReference(const Rect& parentRect) const {
  Vec2 between = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return parentRect.Min() + Mul(parentRect.Size(), between);
}

void UiRect::Place(const UiRect* parent) const {
  if (!parent) {
    PlaceAsRoot();
    return;
  }
  Rect parentRect = parent->PlacedRect();
  // A parent 200 wide with anchors 0 and 1 and a sizeDelta of -20 gives a width of 180; equal
  // anchors leave just sizeDelta.
  size_ = Mul(parentRect.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
  Vec2 reference = AnchorReference(parentRect);
  Vec3 local = transform().LocalPosition();
  Vec2 current{local.x, local.y};
  GameObject* parentObject = &parent->gameObject();
  // With reference 50 and position 10 the last write was 60; a tween to 75 makes the position 25.
  // This must run before reference_ is replaced below.
  if (current != writtenLocal_) {
    // Moved from outside (a tween, a re-parenting that kept the world
    // position): measured against the layout it was moved in.
    Vec2 movedFrom = placedIn_ == parentObject ? reference_ : reference;
    anchoredPosition_ = current - movedFrom;
  }
  reference_ = reference;
  placedIn_ = Handle<GameObject>(parentObject);
  WriteLocalPosition(reference + anchoredPosition_);
}

void UiRect::PlaceAsRoot() const {
  size_ = sizeDelta_;
  Vec3 local = transform().LocalPosition();
  Vec2 current{local.x, local.y};
  if (current != writtenLocal_) anchoredPosition_ = current;
  reference_ = {};
  placedIn_ = Handle<GameObject>();
  WriteLocalPosition(anchoredPosition_);
}

// Keeps z, and records the value even when the Transform already holds it.
void UiRect::WriteLocalPosition(Vec2 v) const {
  Transform& t = transform();
  Vec3 local = t.LocalPosition();
  if (local.x != v.x || local.y != v.y) t.SetLocalPosition({v.x, v.y, local.z});
  writtenLocal_ = v;
}

}  // namespace engine

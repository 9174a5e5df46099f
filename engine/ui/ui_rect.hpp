#pragma once
// The rectangle of an interface element, laid out inside its parent's
// rectangle by anchors, a pivot and offsets, in canvas units.
//
// Anchors are fractions of the parent rectangle (0,0 its lower-left corner,
// 1,1 its upper-right one). With both anchors equal the element keeps its
// size (sizeDelta) and sits at anchoredPosition from that anchor point; with
// distinct anchors it stretches with the parent, sizeDelta adding to the
// span between them. anchoredPosition is where the pivot lies relative to
// the point the pivot takes between the anchors; offsetMin and offsetMax are
// the distances of the lower-left and upper-right corners from their
// anchors, a second view of anchoredPosition and sizeDelta.
//
// The element's Transform carries the layout: its local position is the
// pivot in the parent's frame (whose origin is the parent's pivot), and its
// local rotation and scale turn and scale the element about its pivot.
// Moving the Transform (a tween) moves anchoredPosition with it; a change of
// the parent's size keeps anchoredPosition and moves the Transform. Every
// query first brings the chain up to the canvas up to date.
#include <array>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/affine2.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_component.hpp"

namespace engine {

class Canvas;

class UiRect : public Behaviour<UiRect, UiComponent> {
 public:
  UiRect() : Behaviour(UiPart::Rect) {}
  static bool IsPart(UiPart p) { return p == UiPart::Rect || p == UiPart::Canvas; }

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Fills the parent: anchors (0,0)-(1,1), no offsets.
  void Stretch();

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // Size in canvas units, and the rectangle in the element's own frame
  // (origin at the pivot, before rotation and scale).
  Vec2 Size() const;
  Rect LocalRect() const;
  // Own frame to screen pixels (bottom-left origin), through the Transforms.
  Affine2 ToScreen() const;
  std::array<Vec2, 4> ScreenCorners() const { return ToScreen().Corners(LocalRect()); }
  // Axis-aligned bounds in pixels, exact while nothing above rotates.
  Rect ScreenRect() const { return ToScreen().Bounds(LocalRect()); }
  // The same bounds in canvas units, from the canvas's lower-left corner.
  Rect CanvasRect() const;
  // Whether a screen point lies inside the (possibly turned) rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;

  // The canvas this element belongs to (its root), or null.
  Canvas* GetCanvas() const;
  // The rectangle of the parent object, or null at a root.
  UiRect* ParentRect() const;

  // Lays this element out in `parent`'s current rectangle (parent already
  // placed; null for a root). The interface traversal calls it top-down and
  // then reads PlacedRect, which skips the walk up to the canvas.
  void Place(const UiRect* parent) const;
  Rect PlacedRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

 protected:
  explicit UiRect(UiPart part) : Behaviour(part) {}
  // A root element keeps its own size; a canvas drives its own from the screen.
  virtual void PlaceAsRoot() const;
  // Brings this element and its ancestors up to date.
  void Sync() const;
  // The anchor reference point in the parent's frame, given its rectangle.
  Vec2 AnchorReference(const Rect& parentRect) const;
  void WriteLocalPosition(Vec2 local) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};

  // Layout state, brought up to date by Place.
  mutable Vec2 anchoredPosition_{};
  mutable Vec2 size_{};
  mutable Vec2 reference_{};     // anchor reference point of the last placement
  mutable Vec2 writtenLocal_{};  // the local position the last placement wrote
  mutable Handle<GameObject> placedIn_;
};

}  // namespace engine

#pragma once
// Shrinks a rectangle that stretches over its parent to the device's safe
// area (the part of the screen free of notches, rounded corners and system
// bars) whenever the reference resolution changes: the margins outside the
// safe area, in pixels, become offsets in canvas units at the canvas's
// current scale (the reference resolution's units, on a screen of the
// reference's shape).
#include "core/event_bus.hpp"
#include "engine/component.hpp"

namespace engine {
class CanvasScaler;
class UiRect;
}  // namespace engine
struct ReferenceResolutionChanged;

class SafeArea : public engine::Behaviour<SafeArea> {
 public:
  SafeArea() = default;
  // A copy resolves its own references and subscribes anew.
  SafeArea(const SafeArea& other) : Behaviour(other) {}

  void Rescale();

 protected:
  void Awake() override;
  void OnDestroy() override { subscription.Reset(); }

 private:
  void OnReferenceResolutionChanged(const ReferenceResolutionChanged& e);
  void FindReferences();

  engine::CanvasScaler* canvasScaler = nullptr;
  engine::UiRect* rectTransform = nullptr;
  Ondrel::Subscription subscription;
};

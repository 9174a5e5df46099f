#pragma once
// Keeps the authored layout whole on screens narrower than it was made for:
// every frame it compares the screen's aspect ratio with the one it last
// handled and, on a change, grows the canvas scaler's reference resolution
// by referenceAspectRatio / A (never below 1) in both dimensions, then
// publishes ReferenceResolutionChanged. The first frame always does so.
// Works with a scaler that matches the screen height, so that the grown
// reference width is what fits the screen.
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {
class CanvasScaler;
}

class AspectRatioScaler : public engine::Behaviour<AspectRatioScaler> {
 public:
  // Handles a change of the screen's aspect ratio; nothing happens while it
  // stays the same, or while the screen is empty (a minimised window).
  void TryRescale();
  float CurrentAspectRatio() const { return currentAspectRatio; }
  float ReferenceAspectRatio() const { return referenceAspectRatio; }

 protected:
  void Awake() override;
  // Frame clock: once per frame, before the canvas is drawn.
  void Update() override { TryRescale(); }

 private:
  void FindScaler();
  void Rescale(float aspectRatio);

  engine::CanvasScaler* canvasScaler = nullptr;
  engine::Vec2 referenceResolution;
  float referenceAspectRatio = 0;
  float currentAspectRatio = 0;
};

/*
 * Enlarges the canvas reference resolution when the screen is narrower than the authored aspect
 * ratio, and announces each change of ratio after applying it.
 */
#include "ui/fitting/aspect_ratio_scaler.hpp"

#include <algorithm>

#include "core/events/navigation_events.hpp"
#include "engine/app_info.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas_scaler.hpp"

void AspectRatioScaler::Awake() { FindScaler(); }

void AspectRatioScaler::FindScaler() {
  canvasScaler = GetComponent<engine::CanvasScaler>();
  if (!canvasScaler) return;
  // Read only when the scaler is found: Rescale overwrites the scaler's value, and reading it
  // again would compound the factors.
  referenceResolution = canvasScaler->ReferenceResolution();
  referenceAspectRatio = referenceResolution.x / referenceResolution.y;
}

void AspectRatioScaler::TryRescale() {
  // Content may add the scaler after this component.
  if (!canvasScaler) FindScaler();
  if (!canvasScaler) return;
  const engine::ApplicationInfo& info = engine::Application::Info();
  if (info.screenWidth <= 0 || info.screenHeight <= 0) return;
  float aspectRatio = static_cast<float>(info.screenWidth) / static_cast<float>(info.screenHeight);
  if (aspectRatio == currentAspectRatio) return;
  currentAspectRatio = aspectRatio;
  Rescale(aspectRatio);
  ReferenceResolutionChanged::Invoke(ReferenceResolutionChanged());
}

void AspectRatioScaler::Rescale(float aspectRatio) {
  // A 1080x1920 reference on a 1080x2400 screen gives 0.5625 / 0.45 = 1.25, hence 1350x2400. Wider
  // screens keep factor 1.
  float factor = std::max(referenceAspectRatio / aspectRatio, 1.0f);
  canvasScaler->SetReferenceResolution(referenceResolution * factor);
}

#include "ui/fitting/safe_area.hpp"

#include <algorithm>

#include "core/events/navigation_events.hpp"
#include "engine/app_info.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_rect.hpp"

void SafeArea::Awake() {
  FindReferences();
  subscription = ReferenceResolutionChanged::Subscribe<&SafeArea::OnReferenceResolutionChanged>(this);
}

void SafeArea::OnReferenceResolutionChanged(const ReferenceResolutionChanged&) { Rescale(); }

void SafeArea::FindReferences() {
  canvasScaler = gameObject().GetComponentInParent<engine::CanvasScaler>();
  rectTransform = GetComponent<engine::UiRect>();
}

void SafeArea::Rescale() {
  // Content may add the rectangle or the scaler after this component.
  if (!canvasScaler || !rectTransform) FindReferences();
  if (!canvasScaler || !rectTransform) return;
  const engine::ApplicationInfo& info = engine::Application::Info();
  if (info.screenWidth <= 0 || info.screenHeight <= 0) return;
  float w = static_cast<float>(info.screenWidth);
  float h = static_cast<float>(info.screenHeight);
  // A platform may report a safe area reaching past the screen; only the
  // part on screen counts, so the layout is never pushed off it.
  engine::SafeArea s = info.safeArea;
  float left = std::clamp(s.x, 0.0f, w), bottom = std::clamp(s.y, 0.0f, h);
  float right = std::clamp(s.x + s.width, left, w), top = std::clamp(s.y + s.height, bottom, h);
  // Pixels become canvas units at the canvas's own scale. The canvas spans
  // the reference resolution only when the screen has its shape: on other
  // screens one of its sides is longer or shorter than the reference, and
  // converting by the reference would misplace that side's insets.
  const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  engine::Vec2 units = canvas ? canvas->Size() : canvasScaler->ReferenceResolution();
  rectTransform->SetOffsetMin({units.x * left / w, units.y * bottom / h});
  rectTransform->SetOffsetMax({-units.x * (w - right) / w, -units.y * (h - top) / h});
}

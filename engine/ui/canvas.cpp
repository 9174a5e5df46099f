#include "engine/ui/canvas.hpp"

#include <cassert>
#include <cmath>

#include "engine/app_info.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace engine {

void Canvas::Awake() { assert(!gameObject().Parent() && "a Canvas must sit on a root object"); }

void Canvas::SetManualScaleFactor(float scale) {
  if (std::isfinite(scale) && scale > 0) manualScaleFactor_ = scale;
}

float Canvas::ScaleFactor() const {
  Sync();
  return scaleFactor_;
}

Vec2 Canvas::ScreenSize() const {
  Sync();
  return screen_;
}

void Canvas::PlaceAsRoot() const {
  const ApplicationInfo& info = Application::Info();
  // A minimised window reports an empty screen: keep the last layout.
  if (info.screenWidth > 0 && info.screenHeight > 0)
    screen_ = {static_cast<float>(info.screenWidth), static_cast<float>(info.screenHeight)};
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  float scale = scaler && scaler->Enabled() ? scaler->ScaleFactorFor(screen_) : manualScaleFactor_;
  if (std::isfinite(scale) && scale > 0) scaleFactor_ = scale;

  // The canvas's pivot is the screen's centre; its frame is scaled so that
  // one canvas unit covers scaleFactor_ pixels.
  size_ = screen_ * (1.0f / scaleFactor_);
  Transform& t = transform();
  Vec3 centre{screen_.x * 0.5f, screen_.y * 0.5f, 0};
  Vec3 scale3{scaleFactor_, scaleFactor_, 1};
  if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
  if (t.LocalScale() != scale3) t.SetLocalScale(scale3);
  if (t.LocalRotation() != Quat::Identity()) t.SetLocalRotation(Quat::Identity());
}

}  // namespace engine

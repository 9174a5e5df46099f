#include "engine/ui/canvas.hpp"

#include <cassert>
#include <cmath>

#include "engine/app_info.hpp"
#include "engine/game_object.hpp"
#include "engine/stable_sort.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace engine {
namespace {
// Enabled canvases of every scene, so finding them does not search scenes.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

Canvas::~Canvas() { std::erase(EnabledCanvases(), this); }

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }
void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

void Canvas::ActiveCanvases(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : EnabledCanvases())
    if (c->scene() == &scene && !c->gameObject().Parent()) out.push_back(c);
  StableSortInPlace(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
    return a->gameObject().SiblingIndex() < b->gameObject().SiblingIndex();
  });
}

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
  const CanvasScaler* scaler = Find<CanvasScaler>(gameObject());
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

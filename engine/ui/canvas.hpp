#pragma once
// The root of an interface: a rectangle that covers the screen, measured in
// canvas units. A CanvasScaler on the same object sets the scale factor
// (pixels per canvas unit) from the screen size; without one the manual
// scale factor applies. Screen sizes come from engine::Application::Info()
// in framebuffer pixels, so everything below ends in device pixels and stays
// crisp at any pixel ratio. Canvases are drawn in ascending sort order
// (ties: scene order); a canvas must be a root object.
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class Canvas : public Behaviour<Canvas, UiRect> {
 public:
  Canvas() : Behaviour(UiPart::Canvas) {}
  Canvas(const Canvas&) = default;
  ~Canvas() override;
  static bool IsPart(UiPart p) { return p == UiPart::Canvas; }

  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  float ManualScaleFactor() const { return manualScaleFactor_; }
  // Ignored unless positive and finite.
  void SetManualScaleFactor(float scale);
  // Rounds the screen rectangles of unturned graphics to whole pixels.
  bool PixelPerfect() const { return pixelPerfect_; }
  void SetPixelPerfect(bool on) { pixelPerfect_ = on; }

  float ScaleFactor() const;
  // The screen in pixels, as last placed.
  Vec2 ScreenSize() const;

  // The enabled canvases of `scene` in draw order (storage reused).
  static void ActiveCanvases(const Scene& scene, std::vector<Canvas*>& out);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void PlaceAsRoot() const override;

 private:
  int sortOrder_ = 0;
  float manualScaleFactor_ = 1;
  bool pixelPerfect_ = true;
  mutable float scaleFactor_ = 1;
  mutable Vec2 screen_{};
};

}  // namespace engine

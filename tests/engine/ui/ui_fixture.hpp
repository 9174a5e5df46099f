#pragma once
// A scene with one canvas over a 1000 x 2000 pixel screen at one pixel per
// canvas unit, and helpers that place elements by their canvas rectangle.
#include <gtest/gtest.h>

#include <string>

#include "engine/app_info.hpp"
#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    SetScreen(1000, 2000);
    canvasObject = &scene.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<engine::Canvas>();
  }
  void TearDown() override { SetScreen(1080, 1920); }

  static void SetScreen(int w, int h) {
    auto& info = engine::Application::Info();
    info.screenWidth = w;
    info.screenHeight = h;
    info.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }

  // An element whose rectangle is `r` inside its parent (lower-left anchor
  // and pivot), the canvas by default.
  engine::GameObject& Element(const std::string& name, engine::Rect r, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = scene.CreateObject(name, parent ? parent : canvasObject);
    auto& rect = o.AddComponent<engine::UiRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(r.Size());
    rect.SetAnchoredPosition(r.Min());
    return o;
  }
  engine::Image& ImageElement(const std::string& name, engine::Rect r, engine::GameObject* parent = nullptr) {
    return Element(name, r, parent).AddComponent<engine::Image>();
  }

  engine::Scene scene;
  engine::Loop loop{scene};
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

inline void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

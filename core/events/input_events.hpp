#pragma once
// Pointer gestures recognised on the screen. Positions are pixels from the bottom-left corner; IsOverUI is true over an
// interactive interface element.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

struct TapDetected final : Ondrel::Event<TapDetected> {
  static constexpr const char* kName = "TapDetected";
  TapDetected(engine::Vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
  engine::Vec2 Position;
  bool IsOverUI;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct HoldStartDetected final : Ondrel::Event<HoldStartDetected> {
  static constexpr const char* kName = "HoldStartDetected";
  HoldStartDetected(engine::Vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
  engine::Vec2 Position;
  bool IsOverUI;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct HoldEndDetected final : Ondrel::Event<HoldEndDetected> {
  static constexpr const char* kName = "HoldEndDetected";
  HoldEndDetected(engine::Vec2 position, float duration, bool isOverUI)
      : Position(position), Duration(duration), IsOverUI(isOverUI) {}
  engine::Vec2 Position;
  float Duration;
  bool IsOverUI;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct SwipeStartDetected final : Ondrel::Event<SwipeStartDetected> {
  static constexpr const char* kName = "SwipeStartDetected";
  SwipeStartDetected(engine::Vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
  engine::Vec2 Position;
  bool IsOverUI;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct SwipeEndDetected final : Ondrel::Event<SwipeEndDetected> {
  static constexpr const char* kName = "SwipeEndDetected";
  SwipeEndDetected(::SwipeDirection direction, engine::Vec2 startPosition, engine::Vec2 endPosition, bool isOverUI)
      : Direction(direction), StartPosition(startPosition), EndPosition(endPosition), IsOverUI(isOverUI) {}
  ::SwipeDirection Direction;
  engine::Vec2 StartPosition;
  engine::Vec2 EndPosition;
  bool IsOverUI;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

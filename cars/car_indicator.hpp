#pragma once
// The bouncing marker above the car that holds control (the car a swipe
// moves), with its own look for premium cars. The bounce is a frame-clock
// (Clock::Frame) tween loop; a pause hides the marker without stopping it,
// and it never shows while paused, even for control gained meanwhile.
#include <string>

#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"

class Car;
class Collectible;
class CarCollisions;
struct CarControlGained;
struct CarSteerStarted;
struct PauseToggled;

class CarIndicator : public engine::Behaviour<CarIndicator> {
 public:
  static constexpr bool kReusable = true;
  // Authored: child objects by name, and the premium look by mesh and material name.
  std::string indicatorName = "Indicator";
  std::string outlineName = "Outline";
  std::string premiumMesh, premiumMaterial, premiumOutlineMesh;
  bool shouldAnimate = true;

  bool IsVisible() const { return isVisible; }
  engine::GameObject* Indicator() const { return indicator.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCarControlGained(const CarControlGained& e);
  void OnCarSteerStarted(const CarSteerStarted& e);
  void OnPauseToggled(const PauseToggled& e);
  void Show();
  void Hide();

  float initialOffset = 0.25f;
  float offset = 1.25f;
  float scale = 0.75f;
  float downDuration = 0.25f;
  float upDuration = 0.75f;
  engine::Handle<engine::GameObject> indicator;
  engine::Handle<engine::GameObject> outline;
  engine::Handle<Car> car;
  engine::Handle<Collectible> collectible;
  engine::Handle<CarCollisions> carCollisions;
  engine::TweenSequence animationSequence;
  bool isVisible = false;  // the car holds control
  bool isPaused = false;
  ComponentSubscriptions subscriptions;
};

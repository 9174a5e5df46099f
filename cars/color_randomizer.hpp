#pragma once
// Paints the car body (the second material slot of its first renderer)
// from one of two palettes: one for cars in steerable lanes, one for the
// other traffic.
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

class Car;
class ColorPalette;
struct CarSpawned;

class ColorRandomizer : public engine::Behaviour<ColorRandomizer> {
 public:
  const ColorPalette* defaultColorPalette = nullptr;  // steerable lanes
  const ColorPalette* npcColorPalette = nullptr;      // other traffic

  // Paints a body model (the object holding the car's first renderer, or
  // one above it) as this component paints its car.
  static void PaintBody(engine::GameObject& model, engine::Color color);

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnCarSpawned(const CarSpawned& e);
  void Paint(bool isSteerable);
  engine::Handle<Car> car;
  ComponentSubscriptions subscriptions;
};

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
  static constexpr bool kReusable = true;
  const ColorPalette* defaultColorPalette = nullptr;  // steerable lanes
  const ColorPalette* npcColorPalette = nullptr;      // other traffic

  // Takes other palettes (a colour scheme chosen in the settings) and, once
  // the car is painted, paints it again at the same place in the new
  // palette: the same pick, no new random draw.
  void SetPalettes(const ColorPalette* steerable, const ColorPalette* traffic);
  // Paints a body model (the object holding the car's first renderer, or
  // one above it) as this component paints its car.
  static void PaintBody(engine::GameObject& model, engine::Color color);

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnCarSpawned(const CarSpawned& e);
  void Paint(bool isSteerable);
  void ApplyPick();
  engine::Handle<Car> car;
  bool steerable = false;
  float pick = -1;  // where the last paint fell in its palette, 0 to 1; below 0 before it
  ComponentSubscriptions subscriptions;
};

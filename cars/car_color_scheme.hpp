#pragma once
// Keeps a car in the colour scheme chosen in the settings: its body paint
// (through ColorRandomizer's palettes, keeping the car's pick), the colour of
// its control indicator (the premium one on premium cars) and of its two
// lane-change markers. It applies the scheme when the car wakes and again
// whenever a setting changes to another scheme, so the cars on the road
// change with the choice. Without a scheme set the authored look stays.
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"

struct ColorScheme;
class ColorSchemeSet;
struct SavableChanged;

class CarColorScheme : public engine::Behaviour<CarColorScheme> {
 public:
  static constexpr bool kReusable = true;
  const ColorSchemeSet* schemes = nullptr;  // authored

  // The scheme the car shows (null before it woke or without a set).
  const ColorScheme* Applied() const { return applied; }

 protected:
  // Runs after the car's other components have woken (the indicator picks
  // its premium material there), so it is added last to the car.
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnSavableChanged(const SavableChanged& e);
  void Apply(const ColorScheme& scheme);

  const ColorScheme* applied = nullptr;
  ComponentSubscriptions subscriptions;
};

#pragma once
// The marker on the root of every car: triggers, contacts and events
// recognise and name a car by it.
#include "engine/component.hpp"

class Car : public engine::Behaviour<Car> {
 public:
  static constexpr bool kReusable = true;
};

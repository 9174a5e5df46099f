#pragma once
// Fits the car's box collider to its body mesh (the template's, or one it
// adds when the template has none: such a car's tree differs from its
// template's and is not reused by a pool), moves the car back so that its
// front stands where it was instantiated, and reports contacts with other
// cars as crashes.
#include "engine/component.hpp"
#include "engine/physics/bounds.hpp"

class Car;

class CarCollisions : public engine::Behaviour<CarCollisions> {
 public:
  static constexpr bool kReusable = true;
  // Local bounds of the body mesh (the first mesh holder on the car or its
  // children), read anew on each access; empty when the car has no mesh.
  engine::Bounds Bounds() const;

 protected:
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void HandleCrash(engine::Vec3 position);
};

#pragma once
// Gives a car a box collider fitted to its body mesh, moves the car back so
// that its front stands where it was instantiated, and reports contacts with
// other cars as crashes.
#include "engine/component.hpp"
#include "engine/physics/bounds.hpp"

class Car;

class CarCollisions : public engine::Behaviour<CarCollisions> {
 public:
  // Local bounds of the body mesh (the first mesh holder on the car or its
  // children), read anew on each access; empty when the car has no mesh.
  engine::Bounds Bounds() const;

 protected:
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void HandleCrash(engine::Vec3 position);
};

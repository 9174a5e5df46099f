/*
 * A car entering the trigger is published as CarPassed, and the progress event that reports the
 * full total comes back to play the win particles.
 */
#include "scoring/pass.hpp"

#include "cars/car.hpp"
#include "cars/visual_hooks.hpp"
#include "core/events/all.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"

void Pass::Awake() {
  if (engine::GameObject* w = gameObject().FindChild(winParticlesName)) winParticles = w->GetComponent<ParticleEffect>();
  subscriptions.Add(LevelProgressAdded::Subscribe<&Pass::OnLevelProgressAdded>(this));
  levelCars.Listen();
}

void Pass::OnTriggerEnter(engine::Collider& other) {
  if (Car* car = other.gameObject().GetComponent<Car>()) CarPassed::Invoke(CarPassed(car, levelCars.Contains(car)));
}

void Pass::OnLevelProgressAdded(const LevelProgressAdded& e) {
  // Passes after the goal announce the full total again, so Play can run more than once in a
  // level.
  if (e.TotalProgress != e.RequiredProgress) return;
  if (ParticleEffect* p = winParticles.Get()) p->Play();
}

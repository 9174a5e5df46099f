/*
 * Destroys a car when it enters the trigger or when a level transition starts. The car's own
 * OnDestroy announces the removal, so both ways out raise the same event.
 */
#include "level/despawner.hpp"

#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene.hpp"

void Despawner::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  // A car already being destroyed is not handed to the scene again.
  if (object.GetComponent<Car>() && !object.IsDestroying()) scene()->Destroy(object);
}

void CarDespawner::Awake() {
  car = GetComponent<Car>();
  subscriptions.Add(LevelTransitionStarted::Subscribe<&CarDespawner::OnLevelTransitionStarted>(this));
}

void CarDespawner::OnLevelTransitionStarted(const LevelTransitionStarted&) {
  if (!gameObject().IsDestroying()) scene()->Destroy(gameObject());
}

void CarDespawner::OnDestroy() {
  subscriptions.Clear();
  CarDespawned::Invoke(CarDespawned(car));
}

/*
 * Sizes the car's box from its mesh while the car wakes, then turns a contact with another car
 * into a CarCrashed event that carries the contact point.
 */
#include "cars/car_collisions.hpp"

#include "cars/car.hpp"
#include "cars/visual_hooks.hpp"
#include "core/events/car_events.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"

engine::Bounds CarCollisions::Bounds() const {
  const MeshBoundsSource* mesh = gameObject().GetComponentInChildren<MeshBoundsSource>(true);
  return mesh ? mesh->LocalMeshBounds() : engine::Bounds{};
}

void CarCollisions::Awake() {
  const engine::Bounds bounds = Bounds();
  auto* box = GetComponent<engine::BoxCollider>();
  if (!box) box = &gameObject().AddComponent<engine::BoxCollider>();
  box->SetCenter(bounds.center);
  box->SetSize(bounds.Size());
  // Backs up by the distance from the pivot to the front face: centre z 0.25 and extent 2 give a
  // move of -2.25.
  transform().Translate({0, 0, -(bounds.center.z + bounds.extents.z)});
}

void CarCollisions::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->GetComponent<Car>()) return;
  if (collision.contactCount <= 0) return;
  HandleCrash(collision.GetContact(0).point);
}

void CarCollisions::HandleCrash(engine::Vec3 position) {
  // The collider goes off before the event, so listeners already find it disabled.
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  CarCrashed::Invoke(CarCrashed(GetComponent<Car>(), position));
}

/*
 * Shows and hides a child object of the car by following three events: control gained shows it,
 * the start of a lane change hides it, and a pause masks it. Awake finds the objects, sets the
 * premium look, places the marker and leaves it hidden. isVisible remembers whether the car holds
 * control and isPaused whether the game is paused; the marker is active just when the first is
 * true and the second false.
 */
#include "cars/car_indicator.hpp"

#include "cars/car.hpp"
#include "cars/car_collisions.hpp"
#include "cars/visual_hooks.hpp"
#include "core/events/all.hpp"
#include "economy/collectible.hpp"
#include "engine/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"

void CarIndicator::Awake() {
  car = GetComponent<Car>();
  collectible = GetComponent<Collectible>();
  carCollisions = GetComponent<CarCollisions>();
  indicator = gameObject().FindChild(indicatorName);
  outline = gameObject().FindChild(outlineName);
  subscriptions.Add(CarControlGained::Subscribe<&CarIndicator::OnCarControlGained>(this));
  subscriptions.Add(CarSteerStarted::Subscribe<&CarIndicator::OnCarSteerStarted>(this));
  subscriptions.Add(PauseToggled::Subscribe<&CarIndicator::OnPauseToggled>(this));
  engine::GameObject* marker = indicator.Get();
  if (!marker) return;
  // Each premium name left empty keeps the authored mesh or material.
  if (const Collectible* c = collectible.Get(); c && c->Type() != CollectibleType::None) {
    if (auto* r = marker->GetComponent<PaintableRenderer>()) {
      if (!premiumMesh.empty()) r->SetMeshName(premiumMesh);
      if (!premiumMaterial.empty()) r->SetMaterialName(premiumMaterial);
    }
    if (engine::GameObject* o = outline.Get())
      if (auto* r = o->GetComponent<PaintableRenderer>(); r && !premiumOutlineMesh.empty()) r->SetMeshName(premiumOutlineMesh);
  }
  if (const CarCollisions* collisions = carCollisions.Get()) {
    const engine::Bounds b = collisions->Bounds();
    // Sits above the top of the mesh: centre y 0.5, extent 0.5 and initialOffset 0.25 put it at
    // local y 1.25.
    marker->GetTransform().SetLocalPosition(b.center + engine::Vec3::Up() * (b.extents.y + initialOffset));
  }
  Hide();
}

void CarIndicator::OnCarControlGained(const CarControlGained& e) {
  if (e.Car == car) Show();
}

void CarIndicator::OnCarSteerStarted(const CarSteerStarted& e) {
  if (e.Car == car) Hide();
}

void CarIndicator::OnPauseToggled(const PauseToggled& e) {
  isPaused = e.IsPaused;
  // A resume must not reveal the marker of a car without control, hence both flags.
  if (engine::GameObject* marker = indicator.Get()) marker->SetActive(isVisible && !isPaused);
}

void CarIndicator::Show() {
  isVisible = true;
  engine::GameObject* marker = indicator.Get();
  if (!marker) return;
  // Control gained during a pause shows once the game resumes.
  marker->SetActive(!isPaused);
  if (!shouldAnimate) return;
  engine::Transform& t = marker->GetTransform();
  // Wider and flatter: scale 0.75 gives x 1.33 and y 0.75.
  const engine::Vec3 squashed{1 / scale, scale, 1};
  t.SetLocalScale(squashed);
  animationSequence.Kill();
  const engine::Vec3 p0 = t.LocalPosition();
  // One round lasts 1 s: 0.75 s up by 1.25 while the shape relaxes to full scale, then 0.25 s down
  // and squashed again. It ends in the pose it began with, so Restart shows no jump.
  animationSequence = engine::Tweens::Sequence()
                          .Append(engine::Tweens::LocalMove(t, p0 + engine::Vec3::Up() * offset, upDuration)
                                      .SetEase(engine::Ease::OutCubic))
                          .Insert(0, engine::Tweens::Scale(t, engine::Vec3::One(), upDuration).SetEase(engine::Ease::OutCubic))
                          .Insert(upDuration, engine::Tweens::LocalMove(t, p0, downDuration).SetEase(engine::Ease::OutQuint))
                          .Insert(upDuration, engine::Tweens::Scale(t, squashed, downDuration).SetEase(engine::Ease::OutQuint))
                          .SetLoops(-1, engine::LoopType::Restart)
                          .SetUpdate(engine::Clock::Frame)
                          .SetTarget(*this);
}

void CarIndicator::Hide() {
  isVisible = false;
  animationSequence.Kill();
  if (engine::GameObject* marker = indicator.Get()) marker->SetActive(false);
}

void CarIndicator::OnDestroy() {
  animationSequence.Kill();
  subscriptions.Clear();
}

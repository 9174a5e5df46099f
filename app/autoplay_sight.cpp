#include "app/autoplay_sight.hpp"

#include <algorithm>
#include <cmath>

#include "cars/car.hpp"
#include "cars/car_indicator.hpp"
#include "cars/obstacle.hpp"
#include "core/events/all.hpp"
#include "engine/camera/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene.hpp"
#include "level/lane.hpp"
#include "level/road_view.hpp"

namespace app {

void RoadSight::Listen() {
  cars_.reserve(64);
  lanes_.reserve(16);
  found_.reserve(16);
  subscriptions_.Add(LevelSpawned::Subscribe<&RoadSight::OnLevelSpawned>(this));
  subscriptions_.Add(CarSpawned::Subscribe<&RoadSight::OnCarSpawned>(this));
  subscriptions_.Add(CarDespawned::Subscribe<&RoadSight::OnCarDespawned>(this));
  subscriptions_.Add(CarScoringTierChanged::Subscribe<&RoadSight::OnTierChanged>(this));
  subscriptions_.Add(LevelFinished::Subscribe<&RoadSight::OnLevelFinished>(this));
}

// A car that appears is looked at from then on; whether it is seen is for
// the camera to say.
void RoadSight::OnCarSpawned(const CarSpawned& e) {
  Car* car = e.Car.Get();
  if (!car) return;
  SeenCar seen;
  seen.car = car;
  seen.body = car->GetComponent<engine::Collider>();
  seen.indicator = car->GetComponent<CarIndicator>();
  cars_.push_back(seen);
}

void RoadSight::OnCarDespawned(const CarDespawned& e) {
  std::erase_if(cars_, [&](const SeenCar& c) { return c.car == e.Car || !c.car.IsAlive(); });
}

void RoadSight::OnTierChanged(const CarScoringTierChanged& e) {
  for (SeenCar& c : cars_)
    if (c.car == e.Car) c.tier = e.TierIndex;
}

// Every finish puts all waiting cars back to the first tier; the emotes go.
void RoadSight::OnLevelFinished(const LevelFinished&) {
  for (SeenCar& c : cars_) c.tier = 0;
}

// The lanes are painted on the road and the closures stand on it.
void RoadSight::FindLanes(const engine::Scene& scene) {
  found_.clear();
  scene.FindComponents(found_);
  lanes_.clear();
  for (Lane* lane : found_) {
    SeenLane seen{lane, lane->transform().Position().x, lane->CanSteer(), 0};
    if (const Obstacle* o = lane->GetObstacle()) {
      const engine::Collider* box = o->GetComponent<engine::Collider>();
      seen.closureZ = box ? box->WorldBounds().Min().z : o->transform().Position().z;
    }
    lanes_.push_back(seen);
  }
  std::sort(lanes_.begin(), lanes_.end(), [](const SeenLane& a, const SeenLane& b) { return a.x > b.x; });
  laneWidth_ = lanes_.size() >= 2 ? std::abs(lanes_[0].x - lanes_[1].x) : 2.5f;
  lanesDirty_ = false;
}

const SeenLane* RoadSight::LaneAt(float x) const {
  const SeenLane* best = nullptr;
  for (const SeenLane& l : lanes_)
    if (!best || std::abs(l.x - x) < std::abs(best->x - x)) best = &l;
  return best;
}

void RoadSight::Look(const engine::Scene& scene, double now) {
  if (lanesDirty_) FindLanes(scene);
  if (!camera_) camera_ = scene.FindComponent<engine::Camera>();
  const engine::Camera* camera = camera_.Get();
  if (!camera) return;
  const RoadView view(*camera);
  for (SeenCar& c : cars_) {
    const engine::Collider* body = c.body.Get();
    if (!body || !view.Shows(body->WorldBounds())) {
      c.visible = false;
      c.judged = false;
      c.sightings = 0;
      continue;
    }
    const engine::Bounds b = body->WorldBounds();
    c.glimpses[static_cast<size_t>(c.sightings) % c.glimpses.size()] = {now, b.Max().z};
    // The oldest glimpse within the span, the newest being this one; a car
    // seen for less than most of the span moves at a speed not yet judged.
    constexpr double kSpan = 0.2;
    const int kept = std::min<int>(c.sightings, static_cast<int>(c.glimpses.size()) - 1);
    for (int back = kept; back >= 1; --back) {
      const SeenCar::Glimpse& then = c.glimpses[static_cast<size_t>(c.sightings - back) % c.glimpses.size()];
      if (now - then.time > kSpan + 1e-6 || now <= then.time) continue;
      c.speed = static_cast<float>((b.Max().z - then.front) / (now - then.time));
      c.judged = now - then.time >= kSpan * 0.75;
      break;
    }
    c.visible = true;
    ++c.sightings;
    c.x = b.center.x;
    c.halfWidth = b.extents.x;
    c.rear = b.Min().z;
    c.front = b.Max().z;
    const CarIndicator* indicator = c.indicator.Get();
    c.marked = indicator && indicator->IsVisible();
  }
}

}  // namespace app

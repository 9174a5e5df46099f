#include "app/autoplay.hpp"

#include <algorithm>
#include <cmath>

#include "cars/car.hpp"
#include "cars/car_movement.hpp"
#include "core/events/all.hpp"
#include "engine/app_info.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "input/pointer_input.hpp"
#include "level/lane.hpp"
#include "scoring/car_scoring.hpp"
#include "scoring/close_call_utils.hpp"

namespace app {
namespace {

constexpr float kStep = 0.02f;
constexpr float kHorizon = 1.6f;
constexpr float kSwipeLatency = 0.05f;  // the gesture reaches the car a few frames later
constexpr float kSideOverlapAfter = 0.08f;  // the slide covers the neighbour's width by then
constexpr float kLaneWidth = 2.5f;

struct Body {
  float rear, front, speed;
};

Body BodyOf(const CarMovement& m, const engine::Collider* c) {
  const engine::Bounds b = c ? c->WorldBounds() : engine::Bounds{m.transform().Position(), {}};
  return {b.Min().z, b.Max().z, m.MultipliedSpeed()};
}

// One fixed step of the speed tween as the car runs it: it closes a share
// of the distance to its target every step.
float Approach(float speed, float target) {
  const float duration = speed > target ? 0.15f : 0.5f;
  const float share = 1 - std::pow(1 - kStep / duration, 5.0f);
  return speed + (target - speed) * share;
}

}  // namespace

void AutoPlayer::Awake() {
  subscriptions.Add(CarSpawned::Subscribe<&AutoPlayer::OnCarSpawned>(this));
  subscriptions.Add(CarDespawned::Subscribe<&AutoPlayer::OnCarDespawned>(this));
  subscriptions.Add(LevelSpawned::Subscribe<&AutoPlayer::OnLevelSpawned>(this));
  cars.reserve(128);
}

void AutoPlayer::OnCarSpawned(const CarSpawned& e) {
  Car* car = e.Car.Get();
  if (!car) return;
  cars.push_back({car, car->GetComponent<CarMovement>(), car->GetComponent<engine::Collider>()});
}

void AutoPlayer::OnCarDespawned(const CarDespawned& e) {
  std::erase_if(cars, [&](const SeenCar& c) { return c.car == e.Car || !c.movement; });
}

void AutoPlayer::OnLevelSpawned(const LevelSpawned&) { lanesDirty = true; }

// A car between two lanes (in the middle of its own lane change) counts for both.
bool AutoPlayer::InsideLane(float x, float laneX) const { return std::abs(x - laneX) < kLaneWidth * 0.95f; }

// Plays the lane change forward in small steps: the steering car speeds up
// towards its base speed, at double speed until mid-slide; the cars of the
// destination lane keep their speed, and a car behind brakes once the
// steering car is within its look-ahead. Any two bodies closer than the
// safety gap along the road, once the slide covers the lane, are a crash.
AutoPlayer::Verdict AutoPlayer::Judge(const CarMovement& car, const Lane& lane) const {
  if (lane.CanSteer()) return Verdict::Unsafe;  // a closed lane is a dead end
  const float laneX = lane.transform().Position().x;
  Body self = BodyOf(car, car.GetComponent<engine::Collider>());
  float speed = car.Speed();
  const bool slow = speed / CarMovement::BaseSpeed < 0.5f;
  float multiplier = car.SpeedMultiplier();
  struct Other {
    Body body;
    bool behind;
  };
  thread_local std::vector<Other> others;
  others.clear();
  for (const SeenCar& seen : cars) {
    const CarMovement* m = seen.movement.Get();
    if (!m || m == &car || !InsideLane(m->transform().Position().x, laneX)) continue;
    Body b = BodyOf(*m, seen.collider.Get());
    // A car in the middle of a lane change drops to the ordinary speed as it
    // settles in: expect the slower speed at once.
    if (m->IsSteering()) b.speed = std::min(b.speed, m->Speed() * CarMovement::DefaultSpeedMultiplier);
    others.push_back({b, b.front <= self.rear + 0.01f});
  }
  for (float t = 0; t < kHorizon; t += kStep) {
    const float sinceSwipe = t - kSwipeLatency;
    if (sinceSwipe >= 0) {
      if (slow || sinceSwipe >= car.SteerDuration() * 0.5f) multiplier = CarMovement::DefaultSpeedMultiplier;
      speed = Approach(speed, CarMovement::BaseSpeed);
    }
    const float selfSpeed = speed * multiplier;
    self.rear += selfSpeed * kStep;
    self.front += selfSpeed * kStep;
    for (Other& o : others) {
      if (o.behind && sinceSwipe > kSideOverlapAfter) {
        const float lookAhead = 0.15f * o.body.speed + 0.5f;
        if (self.rear - o.body.front < lookAhead) o.body.speed = Approach(o.body.speed, selfSpeed);
      }
      o.body.rear += o.body.speed * kStep;
      o.body.front += o.body.speed * kStep;
      if (sinceSwipe < kSideOverlapAfter) continue;
      const float gap = o.behind ? self.rear - o.body.front : o.body.rear - self.front;
      if (gap < safetyGap) return Verdict::Unsafe;
    }
  }
  if (!slow && CloseCallUtils::IsCloseCall(*car.GetComponent<Car>(), lane, car.SteerDuration())) return Verdict::CloseCall;
  return Verdict::Safe;
}

AutoPlayer::Plan AutoPlayer::Evaluate(bool towardsSmallerX) {
  Plan plan;
  for (const auto& handle : lanes) {
    Lane* lane = handle.Get();
    if (!lane || !lane->CanSteer()) continue;
    Car* controlled = lane->ControlledCar();
    CarMovement* m = controlled ? controlled->GetComponent<CarMovement>() : nullptr;
    if (!m || !m->IsControlled() || m->IsPaused()) continue;
    Lane* destination = towardsSmallerX ? m->LeftLane() : m->RightLane();
    if (!destination) continue;
    plan.any = true;
    const Verdict v = Judge(*m, *destination);
    if (v == Verdict::Unsafe) plan.safe = false;
    if (v == Verdict::CloseCall) ++plan.closeCalls;
    if (m->Speed() < 0.5f * CarMovement::BaseSpeed) ++plan.standing;
    if (const CarScoring* s = controlled->GetComponent<CarScoring>(); s && s->StopTimer() > 5.0f) plan.urgent = true;
  }
  return plan;
}

void AutoPlayer::Update() {
  FeedPointer();
  if (swipeStage != 0 || engine::Time::GameTime() < nextDecision) return;
  if (lanesDirty) {
    foundLanes.clear();
    scene()->FindComponents(foundLanes);
    lanes.assign(foundLanes.begin(), foundLanes.end());
    lanesDirty = false;
  }
  const Plan right = Evaluate(true);
  const Plan left = Evaluate(false);
  // A moving car is worth waiting for a close call; a standing one takes any safe gap.
  auto worth = [](const Plan& p) {
    if (!p.any || !p.safe) return 0;
    if (p.closeCalls > 0) return 3 + p.closeCalls;
    if (p.standing > 0) return p.urgent ? 3 : 2;
    return 0;
  };
  const int r = worth(right), l = worth(left);
  if (r == 0 && l == 0) return;
  Swipe(r >= l);
  nextDecision = engine::Time::GameTime() + reactionSeconds;
}

// A rightward swipe moves cars towards smaller world x.
void AutoPlayer::Swipe(bool towardsSmallerX) {
  const engine::ApplicationInfo& info = engine::Application::Info();
  const float w = info.screenWidth > 0 ? static_cast<float>(info.screenWidth) : 540;
  const float h = info.screenHeight > 0 ? static_cast<float>(info.screenHeight) : 960;
  swipeFrom = {w * 0.5f, h * 0.35f};
  swipeTo = {swipeFrom.x + (towardsSmallerX ? 1 : -1) * w * 0.3f, swipeFrom.y + h * 0.01f};
  swipeStage = 1;
}

void AutoPlayer::FeedPointer() {
  PointerInput& pointer = PointerInput::Primary();
  switch (swipeStage) {
    case 1: pointer.OnPointerDown(swipeFrom); swipeStage = 2; break;
    case 2: pointer.OnPointerMove(swipeTo); swipeStage = 3; break;
    case 3: pointer.OnPointerUp(swipeTo); swipeStage = 0; break;
    default: break;
  }
}

}  // namespace app

#pragma once
// The built-in player behind --autoplay. Each frame it looks at the road as
// a person would: the closed lanes and the car that holds control in each,
// the cars in the lanes beside it, where they are and how fast they go. It
// never sees the spawner's plan. When a lane change is safe it swipes, with
// the pointer, as a finger would; it waits for the car to brake for a close
// call and takes any safe gap once the car stands. A swipe moves every car
// that holds control, so it only swipes when that is safe for all of them.
#include <vector>

#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

class Car;
class CarMovement;
class Lane;
class PointerInput;
struct CarSpawned;
struct CarDespawned;
struct LevelSpawned;
namespace engine {
class Collider;
}

namespace app {

class AutoPlayer : public engine::Behaviour<AutoPlayer> {
 public:
  // A person needs a moment between two decisions.
  float reactionSeconds = 0.2f;
  // The smallest free distance along the road the player accepts.
  float safetyGap = 0.35f;

  enum class Verdict : uint8_t { NoLane, Unsafe, Safe, CloseCall };
  // How a lane change of this car into this lane would go, from what is on the road now.
  Verdict Judge(const CarMovement& car, const Lane& lane) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  struct Plan {
    bool any = false;     // some car would move
    bool safe = true;     // for every car that would move
    int closeCalls = 0;
    int standing = 0;     // cars that would move from a standstill
    bool urgent = false;  // a car has waited long
  };
  Plan Evaluate(bool towardsSmallerX);
  void Swipe(bool towardsSmallerX);
  void FeedPointer();
  bool InsideLane(float x, float laneX) const;

  // What is on the road, as it appears and goes.
  void OnCarSpawned(const CarSpawned& e);
  void OnCarDespawned(const CarDespawned& e);
  void OnLevelSpawned(const LevelSpawned& e);
  struct SeenCar {
    engine::Handle<Car> car;
    engine::Handle<CarMovement> movement;
    engine::Handle<engine::Collider> collider;
  };
  std::vector<engine::Handle<Lane>> lanes;
  std::vector<Lane*> foundLanes;  // kept for its capacity: a new road allocates nothing
  std::vector<SeenCar> cars;
  bool lanesDirty = true;
  ComponentSubscriptions subscriptions;
  double nextDecision = 0;
  int swipeStage = 0;  // 0 idle, then press, move, release over three frames
  engine::Vec2 swipeFrom, swipeTo;
};

}  // namespace app

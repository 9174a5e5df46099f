#pragma once
// What the built-in player sees of the road, and nothing more: the lanes and
// the closures at their ends, the cars the camera shows with where they are
// and how fast they move (judged from their motion over the last frames),
// the marker over the car a swipe moves, and the waiting emotes above the
// cars. A car out of the picture is not seen; the spawner's plan, the cars'
// timers and their internal speeds are never read.
#include <array>
#include <vector>

#include "cars/component_subscriptions.hpp"
#include "engine/handle.hpp"

class Car;
class CarIndicator;
class Lane;
namespace engine {
class Camera;
class Collider;
class Scene;
}  // namespace engine
struct CarDespawned;
struct CarScoringTierChanged;
struct CarSpawned;
struct LevelFinished;
struct LevelSpawned;

namespace app {

struct SeenLane {
  engine::Handle<Lane> lane;
  float x = 0;
  bool closed = false;
  float closureZ = 0;  // the near face of the closure, for a closed lane
};

struct SeenCar {
  engine::Handle<Car> car;
  engine::Handle<engine::Collider> body;
  engine::Handle<CarIndicator> indicator;
  bool visible = false;
  int sightings = 0;  // frames in a row on screen
  float x = 0, halfWidth = 0;
  float rear = 0, front = 0;  // along the road
  float speed = 0;            // along the road, judged from the motion
  bool judged = false;        // seen long enough for its speed to be judged
  bool marked = false;        // the control marker shows above it
  int tier = 0;               // the waiting emote shown above it
  // Where the eye saw its front lately: speeds are judged over a fifth of a
  // second, as the eye follows a moving thing.
  struct Glimpse {
    double time = 0;
    float front = 0;
  };
  std::array<Glimpse, 16> glimpses{};
};

class RoadSight {
 public:
  RoadSight() = default;
  // A copy (of a component being cloned) starts blind and silent.
  RoadSight(const RoadSight&) {}
  RoadSight& operator=(const RoadSight&) = delete;

  // The owner looks from its Awake to its OnDestroy.
  void Listen();
  void Stop() { subscriptions_.Clear(); }

  // Looks at the road once (every frame).
  void Look(const engine::Scene& scene, double now);

  // By world x, largest first (the order in which the road lies on screen
  // from left to right).
  const std::vector<SeenLane>& Lanes() const { return lanes_; }
  const std::vector<SeenCar>& Cars() const { return cars_; }
  // The lane whose centre is nearest to x, or null.
  const SeenLane* LaneAt(float x) const;
  float LaneWidth() const { return laneWidth_; }

 private:
  void OnLevelSpawned(const LevelSpawned&) { lanesDirty_ = true; }
  void OnCarSpawned(const CarSpawned& e);
  void OnCarDespawned(const CarDespawned& e);
  void OnTierChanged(const CarScoringTierChanged& e);
  void OnLevelFinished(const LevelFinished&);
  void FindLanes(const engine::Scene& scene);

  std::vector<SeenLane> lanes_;
  std::vector<Lane*> found_;
  std::vector<SeenCar> cars_;
  float laneWidth_ = 2.5f;
  bool lanesDirty_ = true;
  engine::Handle<engine::Camera> camera_;
  ComponentSubscriptions subscriptions_;
};

}  // namespace app

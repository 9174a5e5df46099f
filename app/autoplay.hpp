#pragma once
// The built-in player behind --autoplay. It plays from what a person sees
// (RoadSight: the cars on screen, their lanes and judged speeds, the marker
// over the car a swipe moves, the waiting emotes) and with a person's
// limits (SkillProfile): it looks at the road now and then, misjudges
// positions and speeds a little, and its swipe lands a reaction time after
// it decided, a little early or late. It foresees a lane change with its
// own picture of how cars move, and judges the room and the close calls by
// that picture, not by the game's tests. It swipes through the pointer, as
// a finger would. A swipe moves every car that holds control, so it swipes
// only when that looks safe for all of them. Its dice are its own, seeded
// from the run's seed.
#include <cstdint>
#include <vector>

#include "app/autoplay_dice.hpp"
#include "app/autoplay_sight.hpp"
#include "app/autoplay_skill.hpp"
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace app {

class AutoPlayer : public engine::Behaviour<AutoPlayer> {
 public:
  AutoPlayer();
  AutoPlayer(const AutoPlayer& other) : Behaviour(other), skill(other.skill) {}

  void SetSkill(const SkillProfile& profile) { skill = profile; }
  const RoadSight& Sight() const { return sight; }
  const SkillProfile& Skill() const { return skill; }
  void Seed(uint64_t seed) { dice.Seed(seed, 1); }

  // How a lane change would go as the player pictures it.
  struct Outlook {
    bool safe = true;
    float closestGap = 1e9f;  // the least room to a car of the destination lane
  };
  // The lane change of this car into the lane beside it, the swipe landing
  // `delay` seconds from now, judged from what the player sees (its own
  // misjudgements included when noisy).
  Outlook Foresee(const SeenCar& car, const SeenLane& from, const SeenLane& to, float delay, float safety,
                  bool noisy);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override {
    subscriptions.Clear();
    sight.Stop();
  }

 private:
  struct Option {
    bool any = false;   // some car would move
    bool safe = true;   // for every car that would move
    int closeCalls = 0;
    int standing = 0;   // cars that would move from a standstill
    int eager = 0;      // rolling cars the player means to swipe early
    int worstTier = 0;  // the longest wait shown among them
  };
  Option Evaluate(bool towardsSmallerX);
  const SeenLane* Beside(const SeenLane& lane, bool towardsSmallerX) const;
  // No car of its lane is ahead of it, and it keeps to its lane.
  bool LeadsItsLane(const SeenCar& car, const SeenLane& lane) const;
  bool ChasesEarly(const SeenCar& car);
  void Decide(double now);
  void Swipe(bool towardsSmallerX);
  void FeedPointer();

  SkillProfile skill;
  PlayerDice dice;
  RoadSight sight;
  bool inLevel = false;
  bool paused = false;
  double nextLook = 0;
  bool pending = false;  // a decided swipe on its way to the finger
  bool pendingTowardsSmallerX = false;
  double swipeAt = 0;
  struct Intention {
    engine::Handle<Car> car;
    bool early;  // swipe it while it still rolls, into a close gap
  };
  std::vector<Intention> intentions;
  // How the player misjudges each seen car in the current look, in deviations.
  struct Glance {
    float position = 0, speed = 0;
  };
  std::vector<Glance> glance;
  // Foresee's picture of the destination lane's cars, kept between looks:
  // as seen, and as they move in one variant of the landing.
  struct Body {
    float rear, front, speed, halfWidth;
    bool behind;
  };
  std::vector<Body> seen, others;
  // More cars than a road shows at once, so that looking allocates nothing.
  static constexpr size_t kCarsReserved = 64;
  int swipeStage = 0;  // 0 idle, then press, move, release over three frames
  engine::Vec2 swipeFrom, swipeTo;
  ComponentSubscriptions subscriptions;
};

}  // namespace app

#include "app/autoplay.hpp"

#include <algorithm>
#include <cmath>

#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "engine/app_info.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "app/pointer_queue.hpp"

namespace app {
namespace {

// The player's picture of the road, learnt by watching it: ordinary traffic
// drives at 10; the slide takes about a third of a second; a car that finds
// another cutting in ahead brakes hard to its speed.
constexpr float kTrafficSpeed = 10;
constexpr float kSlideSeconds = 0.35f;
constexpr float kStep = 0.02f;
constexpr float kHorizon = 1.6f;
constexpr float kGestureSeconds = 0.05f;  // press, move, release
constexpr float kCloseCallRoom = 2.0f;    // what looks like a close shave
constexpr float kStanding = 3.0f;  // creeping up to the closure, to the eye a standing car
const float kAccelerateShare = 1 - std::pow(1 - kStep / 0.5f, 5.0f);
const float kBrakeShare = 1 - std::pow(1 - kStep / 0.15f, 5.0f);

// A car of a closed lane drives at twice the traffic's speed; it stalls for
// its closure once that is within its stopping reach (about 0.15 s of its
// speed) and creeps up to just short of it.
constexpr float kClosedLaneBoost = 2;
constexpr float kBrakeReach = 0.15f;
constexpr float kStopShort = 0.5f;
constexpr float kCreep = 3.0f;
float StopFront(const SeenLane& lane) { return lane.closureZ - kStopShort - 0.05f; }

}  // namespace

AutoPlayer::AutoPlayer() : skill(*FindSkill(DefaultSkillName)) {}

void AutoPlayer::Awake() {
  sight.Listen();
  intentions.reserve(16);
  glance.reserve(kCarsReserved);
  seen.reserve(kCarsReserved);
  others.reserve(kCarsReserved);
  subscriptions.Add(LevelStarted::Subscribe([this](const LevelStarted&) { inLevel = true; }));
  subscriptions.Add(ReviveUsed::Subscribe([this](const ReviveUsed&) { inLevel = true; }));
  subscriptions.Add(LevelFinished::Subscribe([this](const LevelFinished&) {
    inLevel = false;
    pending = false;
  }));
  subscriptions.Add(LevelTransitionStarted::Subscribe([this](const LevelTransitionStarted&) {
    inLevel = false;
    pending = false;
  }));
  subscriptions.Add(PauseToggled::Subscribe([this](const PauseToggled& e) { paused = e.IsPaused; }));
}

const SeenLane* AutoPlayer::Beside(const SeenLane& lane, bool towardsSmallerX) const {
  const auto& lanes = sight.Lanes();
  for (size_t i = 0; i < lanes.size(); ++i) {
    if (lanes[i].lane != lane.lane) continue;
    if (towardsSmallerX) return i + 1 < lanes.size() ? &lanes[i + 1] : nullptr;
    return i > 0 ? &lanes[i - 1] : nullptr;
  }
  return nullptr;
}

AutoPlayer::Outlook AutoPlayer::Foresee(const SeenCar& car, const SeenLane& from, const SeenLane& to, float delay,
                                        float safety, bool noisy) {
  // The own car when the swipe lands: it runs on towards its closure, and
  // once the closure is within the distance it needs to stop it stalls and
  // creeps up to just short of it. Whether it has stalled by the moment of a
  // swipe made just then is past telling: both are weighed.
  struct Landing {
    float rear, front, speed;
  };
  Landing landings[2];
  int count = 1;
  {
    Landing stalled{car.rear, car.front, car.speed}, rolling = stalled;
    bool reachedBrake = false;
    for (float t = 0; t < delay; t += kStep) {
      if (from.closureZ - stalled.front < kBrakeReach * car.speed + kStopShort) {
        stalled.speed = std::min(stalled.speed, kCreep);
        reachedBrake = true;
      }
      for (Landing* l : {&stalled, &rolling}) {
        const float step = std::min(l->speed * kStep, std::max(0.0f, StopFront(from) - l->front));
        l->rear += step;
        l->front += step;
      }
    }
    landings[0] = stalled;
    if (reachedBrake && stalled.speed < rolling.speed) landings[count++] = rolling;
  }
  // The cars in the destination lane, or sliding into it, as they will be then.
  seen.clear();
  const auto& cars = sight.Cars();
  for (size_t i = 0; i < cars.size(); ++i) {
    const SeenCar& o = cars[i];
    if (!o.visible || o.car == car.car || std::abs(o.x - to.x) >= sight.LaneWidth() * 0.95f) continue;
    float oSpeed = o.judged ? o.speed : kTrafficSpeed;
    float offset = 0;
    if (noisy && i < glance.size()) {
      const float distance = std::abs(o.front - car.front);
      offset = glance[i].position * skill.positionNoise * std::max(0.5f, distance / 10);
      oSpeed *= 1 + glance[i].speed * skill.speedNoise;
    }
    // A car ahead is not trusted to pull away faster than the traffic: a car
    // just swiped in settles to the traffic's speed.
    if (o.rear > car.front) oSpeed = std::min(oSpeed, kTrafficSpeed);
    seen.push_back({o.rear + offset + oSpeed * delay, o.front + offset + oSpeed * delay, oSpeed, o.halfWidth, false});
  }
  Outlook outlook;
  const float sideDistance = std::abs(to.x - car.x);
  for (int variant = 0; variant < count; ++variant) {
    float rear = landings[variant].rear, front = landings[variant].front;
    // Swiped, it keeps the closed lane's double speed to half-way across
    // unless it was nearly standing, and picks up towards the traffic's
    // speed meanwhile.
    float laneSpeed = landings[variant].speed / kClosedLaneBoost;
    float boost = laneSpeed < kTrafficSpeed * 0.5f ? 1 : kClosedLaneBoost;
    others = seen;
    for (Body& o : others) o.behind = o.front <= rear + 0.01f;
    for (float t = 0; t < kHorizon; t += kStep) {
      // The slide: most of the way across in its first part.
      const float done = t >= kSlideSeconds ? 1 : 1 - std::pow(1 - t / kSlideSeconds, 3.0f);
      const float apart = sideDistance * (1 - done);
      if (t >= kSlideSeconds * 0.5f) boost = 1;
      if (laneSpeed < kTrafficSpeed) laneSpeed += (kTrafficSpeed - laneSpeed) * kAccelerateShare;
      const float speed = laneSpeed * boost;
      rear += speed * kStep;
      front += speed * kStep;
      for (Body& o : others) {
        const bool alongside = apart < car.halfWidth + o.halfWidth;
        if (o.behind && alongside && rear - o.front < 0.15f * o.speed + 0.5f && o.speed > speed)
          o.speed += (speed - o.speed) * kBrakeShare;
        o.rear += o.speed * kStep;
        o.front += o.speed * kStep;
        if (!alongside) continue;
        const float gap = o.behind ? rear - o.front : o.rear - front;
        outlook.closestGap = std::min(outlook.closestGap, gap);
        if (gap < safety) outlook.safe = false;
      }
    }
  }
  return outlook;
}

// Whether the player swipes this car while it still rolls, into a close
// gap: decided once per car, when its marker first shows.
bool AutoPlayer::ChasesEarly(const SeenCar& car) {
  for (const Intention& i : intentions)
    if (i.car == car.car) return i.early;
  std::erase_if(intentions, [](const Intention& i) { return !i.car.IsAlive(); });
  const bool early = dice.Chance(skill.closeCallAppetite);
  intentions.push_back({car.car, early});
  return early;
}

bool AutoPlayer::LeadsItsLane(const SeenCar& car, const SeenLane& lane) const {
  constexpr float kInLane = 0.3f;  // further off its lane's centre it is changing lanes
  if (std::abs(car.x - lane.x) > kInLane) return false;
  for (const SeenCar& other : sight.Cars())
    if (other.visible && other.car != car.car && std::abs(other.x - lane.x) <= kInLane && other.front > car.front)
      return false;
  return true;
}

AutoPlayer::Option AutoPlayer::Evaluate(bool towardsSmallerX) {
  Option option;
  const float delay = skill.reactionSeconds + kGestureSeconds;
  for (const SeenCar& car : sight.Cars()) {
    if (!car.visible) continue;
    const SeenLane* from = sight.LaneAt(car.x);
    if (!from || !from->closed) continue;
    // The car with the marker moves, and so may the first car of a closed
    // lane that is about to get it: the player has seen that the front car
    // of a closed lane is always the one a swipe takes. Only a marked car
    // is a reason to swipe; the other is only a risk to weigh.
    if (!car.marked && !LeadsItsLane(car, *from)) continue;
    const SeenLane* to = Beside(*from, towardsSmallerX);
    if (!to) continue;  // this car stays where it is
    if (car.marked) option.any = true;
    if (!car.judged) {  // it has only just come into sight: no telling yet where a swipe would take it
      option.safe = false;
      continue;
    }
    // A closed lane is a dead end; a car that has just got the marker while
    // still standing back in the queue is about to move up to the closure,
    // and is swiped once it has.
    const bool movingUp = car.speed < kStanding && car.front < StopFront(*from) - 1.0f;
    if (to->closed || movingUp) {
      option.safe = false;
      continue;
    }
    const bool desperate = car.tier >= skill.desperateTier;
    const float safety = skill.safetyGap * (desperate ? 0.5f : 1.0f);
    // The player knows its swipe may land a little early or late: the merge
    // must look safe either way.
    Outlook outlook = Foresee(car, *from, *to, delay, safety, true);
    for (float slip : {-2.0f, 2.0f}) {
      const Outlook other = Foresee(car, *from, *to, std::max(0.05f, delay + slip * skill.reactionDeviation), safety, true);
      outlook.safe = outlook.safe && other.safe;
    }
    if (!outlook.safe) option.safe = false;
    if (!car.marked) continue;
    option.worstTier = std::max(option.worstTier, car.tier);
    const bool standing = car.speed < kStanding;
    if (standing) ++option.standing;
    if (outlook.closestGap < kCloseCallRoom) ++option.closeCalls;
    if (!standing && ChasesEarly(car)) ++option.eager;
  }
  return option;
}

// A standing car takes any gap that looks safe; a rolling one is swiped
// early only by a player out for the close call, and only into a close gap
// (a wide one will still be there when it stands).
void AutoPlayer::Decide(double now) {
  // One look: every car misjudged its own way, the same for every thought of this look.
  glance.resize(sight.Cars().size());
  for (Glance& g : glance) g = {static_cast<float>(dice.Normal(0, 1)), static_cast<float>(dice.Normal(0, 1))};
  auto worth = [](const Option& o) {
    if (!o.any || !o.safe) return 0;
    if (o.standing > 0) return 2 + (o.worstTier > 0 ? 1 : 0) + o.closeCalls;
    if (o.eager > 0 && o.closeCalls > 0) return 2 + o.closeCalls;
    return 0;
  };
  const int right = worth(Evaluate(true)), left = worth(Evaluate(false));
  if (right == 0 && left == 0) return;

  pending = true;
  pendingTowardsSmallerX = right >= left;

  swipeAt = now + std::max(0.08, dice.Normal(skill.reactionSeconds, skill.reactionDeviation));
}

void AutoPlayer::Update() {
  FeedPointer();
  const double now = engine::Time::GameTime();
  sight.Look(*scene(), now);

  if (pending && now >= swipeAt && swipeStage == 0) {
    pending = false;
    if (inLevel && !paused) Swipe(pendingTowardsSmallerX);
    nextLook = now + kGestureSeconds + skill.lookSeconds;
    return;
  }
  if (!inLevel || paused || pending || swipeStage != 0 || now < nextLook) return;
  nextLook = now + skill.lookSeconds;
  Decide(now);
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
  using Phase = platform::PointerEvent::Phase;
  PointerQueue& finger = PointerQueue::Instance();
  switch (swipeStage) {
    case 1: finger.Post(FingerEvent(Phase::Down, swipeFrom)); swipeStage = 2; break;
    case 2: finger.Post(FingerEvent(Phase::Move, swipeTo)); swipeStage = 3; break;
    case 3: finger.Post(FingerEvent(Phase::Up, swipeTo)); swipeStage = 0; break;
    default: break;
  }
}

}  // namespace app

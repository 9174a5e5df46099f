/*
 * Turns game events into pop-ups: each component subscribes in Awake, filters events in its
 * handler and passes the rest to the Show or ShowRaw it inherits. Where an event names a car, the
 * handler resolves the handle through CarPosition and shows nothing once the car is gone.
 * OnDestroy drops the subscriptions before the base class tears down, so no event reaches a
 * half-destroyed pop-up.
 */
#include "effects/feedback/feedback_messages.hpp"

#include "cars/car.hpp"
#include "effects/camera/curved_shader_utils.hpp"
#include "engine/random.hpp"
#include "ui/counters/composite_format.hpp"

namespace {
// Where the car is, or nothing once it is gone.
bool CarPosition(const engine::Handle<Car>& car, engine::Vec3& out) {
  const Car* c = car.Get();
  // On false, out is left as it was, so callers may read their position only after a true result.
  if (!c) return false;
  out = c->transform().Position();
  return true;
}
}  // namespace

void CloseCallFeedbackMessage::Awake() {
  subscriptions.Add(CarSteerCompleted::Subscribe<&CloseCallFeedbackMessage::OnCarSteerCompleted>(this));
}
void CloseCallFeedbackMessage::OnDestroy() {
  subscriptions.Clear();
  FeedbackMessage::OnDestroy();
}
void CloseCallFeedbackMessage::OnCarSteerCompleted(const CarSteerCompleted& e) {
  engine::Vec3 p;
  if (e.SteerType == SteerType::CloseCall && CarPosition(e.Car, p))
    Show(Key, CurvedShaderUtils::ToCurvedWorldPosition(p));
}

void PassFeedbackMessage::Awake() { subscriptions.Add(CarPassed::Subscribe<&PassFeedbackMessage::OnCarPassed>(this)); }
void PassFeedbackMessage::OnDestroy() {
  subscriptions.Clear();
  FeedbackMessage::OnDestroy();
}
void PassFeedbackMessage::OnCarPassed(const CarPassed& e) {
  engine::Vec3 p;
  if (e.IsScored && CarPosition(e.Car, p)) Show(Key, CurvedShaderUtils::ToCurvedWorldPosition(p));
}

void ScoreFeedbackMessage::Awake() {
  subscriptions.Add(ScoreAdded::Subscribe<&ScoreFeedbackMessage::OnScoreAdded>(this));
}
void ScoreFeedbackMessage::OnDestroy() {
  subscriptions.Clear();
  FeedbackMessage::OnDestroy();
}
void ScoreFeedbackMessage::OnScoreAdded(const ScoreAdded& e) {
  // Zero and negative scores show nothing; 50 gives "+50" with the default format. The position
  // comes with the event, so no car has to be alive.
  if (e.Score > 0) ShowRaw(FormatComposite(FormatString, static_cast<long long>(e.Score)), e.SourcePosition);
}

void ScoringEmotes::Awake() {
  subscriptions.Add(CarScoringTierChanged::Subscribe<&ScoringEmotes::OnCarScoringTierChanged>(this));
}
void ScoringEmotes::OnDestroy() {
  subscriptions.Clear();
  FeedbackImage::OnDestroy();
}
void ScoringEmotes::OnCarScoringTierChanged(const CarScoringTierChanged& e) {
  engine::Vec3 p;
  // With 3 sprites, tiers 0 to 2 pass, while -1 and 3 show nothing.
  if (e.TierIndex < 0 || static_cast<size_t>(e.TierIndex) >= scoringTierSprites.size()) return;
  const engine::Sprite& sprite = scoringTierSprites[static_cast<size_t>(e.TierIndex)];
  if (!sprite.Empty() && CarPosition(e.Car, p)) Show(sprite, p);
}

void SteeringEmotes::Awake() {
  subscriptions.Add(CarSteerCompleted::Subscribe<&SteeringEmotes::OnCarSteerCompleted>(this));
}
void SteeringEmotes::OnDestroy() {
  subscriptions.Clear();
  FeedbackImage::OnDestroy();
}
void SteeringEmotes::OnCarSteerCompleted(const CarSteerCompleted& e) {
  // The pointer picks a list without copying it; null stands for the steer types that have no
  // emotes.
  const std::vector<engine::Sprite>* sprites = e.SteerType == SteerType::Normal      ? &normalSteerSprites
                                               : e.SteerType == SteerType::CloseCall ? &closeCallSteerSprites
                                                                                     : nullptr;
  engine::Vec3 p;
  // The empty check has to precede the random pick, which needs at least one sprite to index.
  if (!sprites || sprites->empty() || !CarPosition(e.Car, p)) return;
  Show((*sprites)[static_cast<size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(sprites->size())))], p);
}

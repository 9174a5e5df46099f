#pragma once
// The pop-ups of the game: "Perfect!" on a close call and "Nice!" on a
// scored pass at the car's drawn place (the curved-world rule), "+50" at the
// bent source position of every score, and emotes at the car's plain world
// position when it enters a waiting tier or finishes a lane change.
#include <string>
#include <vector>

#include "core/event_bus.hpp"
#include "core/events/car_events.hpp"
#include "core/events/scoring_events.hpp"
#include "effects/feedback/feedback_image.hpp"
#include "effects/feedback/feedback_message.hpp"
#include "engine/ui/sprite.hpp"
#include "ui/widgets/subscriptions.hpp"

class CloseCallFeedbackMessage : public engine::Behaviour<CloseCallFeedbackMessage, FeedbackMessage> {
 public:
  std::string Key = "PerfectFeedbackMessage";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCarSteerCompleted(const CarSteerCompleted& e);
  Subscriptions subscriptions;
};

class PassFeedbackMessage : public engine::Behaviour<PassFeedbackMessage, FeedbackMessage> {
 public:
  std::string Key = "PassFeedbackMessage";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCarPassed(const CarPassed& e);
  Subscriptions subscriptions;
};

class ScoreFeedbackMessage : public engine::Behaviour<ScoreFeedbackMessage, FeedbackMessage> {
 public:
  std::string FormatString = "+{0}";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnScoreAdded(const ScoreAdded& e);
  Subscriptions subscriptions;
};

// Sprites by waiting tier; an empty sprite shows nothing for that tier.
class ScoringEmotes : public engine::Behaviour<ScoringEmotes, FeedbackImage> {
 public:
  void SetScoringTierSprites(std::vector<engine::Sprite> sprites) { scoringTierSprites = std::move(sprites); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCarScoringTierChanged(const CarScoringTierChanged& e);
  std::vector<engine::Sprite> scoringTierSprites;
  Subscriptions subscriptions;
};

// A sprite at random from the list of the steer type; a slow lane change
// shows none.
class SteeringEmotes : public engine::Behaviour<SteeringEmotes, FeedbackImage> {
 public:
  void SetSprites(std::vector<engine::Sprite> normal, std::vector<engine::Sprite> closeCall) {
    normalSteerSprites = std::move(normal);
    closeCallSteerSprites = std::move(closeCall);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCarSteerCompleted(const CarSteerCompleted& e);
  std::vector<engine::Sprite> normalSteerSprites;
  std::vector<engine::Sprite> closeCallSteerSprites;
  Subscriptions subscriptions;
};

#pragma once
// The rating prompt. Completing a level whose displayed number is at least
// initialLevel and a power of two (4, 8, 16, ...) schedules it, unless a
// rating was submitted before; it comes up when the level summary (and any
// reward screen) has finished. Fewer than 4 stars open the support e-mail,
// more open the store page; the rating is stored as submitted only when
// the address was opened.
#include <vector>

#include "core/events/level_events.hpp"
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"
#include "engine/ui/button.hpp"

class RatePanel : public engine::Behaviour<RatePanel, Panel> {
 public:
  // Int entry of the key-value store, 1 once a rating was submitted and its
  // address opened.
  static constexpr const char* RatedKey = "Rated";

  void Show(bool shouldAnimate) override;

  void SetButtons(engine::Button* submit, engine::Button* decline) {
    rateSubmitButton = submit;
    rateDeclineButton = decline;
  }
  // In display order; each carries (on itself or below) a Mask whose own
  // graphic is the filled star, shown exactly for the stars up to the rating.
  void AddStar(engine::Button* star) { stars.emplace_back(star); }
  void SetInitialLevel(int level) { initialLevel = level; }

  void SetRating(int rating);
  int CurrentRating() const { return currentRating; }
  bool ShowScheduled() const { return showScheduled; }
  bool ShouldShowOnLevel(int displayIndex) const;
  void SubmitClicked();
  void DeclineClicked() { Hide(true); }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  // Opens the address for the rating and publishes it; true when opened.
  bool Submit();
  void OnLevelFinished(const LevelFinished& e);
  void OnLevelSummaryFinished(const LevelSummaryFinished& e);

  engine::Handle<engine::Button> rateSubmitButton;
  engine::Handle<engine::Button> rateDeclineButton;
  std::vector<engine::Handle<engine::Button>> stars;
  int initialLevel = 4;
  bool showScheduled = false;
  int currentRating = 0;
  Subscriptions subscriptions;
  UiConnections clicks;
};

// True for displayIndex >= initialLevel that is a power of two.
bool IsRatingLevel(int displayIndex, int initialLevel);

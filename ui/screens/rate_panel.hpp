#pragma once
// The rating prompt. Completing a level whose displayed number is at least
// initialLevel and a power of two (4, 8, 16, ...) schedules it, unless a
// rating was submitted before; it comes up when the level summary (and any
// reward screen) has finished. Fewer than 4 stars open the support e-mail,
// more open the store page.
#include <vector>

#include "core/events/level_events.hpp"
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/widget_button.hpp"

class RatePanel : public engine::Behaviour<RatePanel, Panel> {
 public:
  // Int entry of the key-value store, 1 once a rating was submitted.
  static constexpr const char* RatedKey = "Rated";

  void Show(bool shouldAnimate) override;

  void SetButtons(WidgetButton* submit, WidgetButton* decline) {
    rateSubmitButton = submit;
    rateDeclineButton = decline;
  }
  // In display order; a star's first child is its filled graphic.
  void AddStar(WidgetButton* star) { stars.emplace_back(star); }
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
  void Submit();
  void OnLevelFinished(const LevelFinished& e);
  void OnLevelSummaryFinished(const LevelSummaryFinished& e);

  engine::Handle<WidgetButton> rateSubmitButton;
  engine::Handle<WidgetButton> rateDeclineButton;
  std::vector<engine::Handle<WidgetButton>> stars;
  int initialLevel = 4;
  bool showScheduled = false;
  int currentRating = 0;
  Subscriptions subscriptions;
};

// True for displayIndex >= initialLevel that is a power of two.
bool IsRatingLevel(int displayIndex, int initialLevel);

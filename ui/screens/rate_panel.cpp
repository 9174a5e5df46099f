#include "ui/screens/rate_panel.hpp"

#include "core/events/navigation_events.hpp"
#include "engine/game_object.hpp"
#include "save/prefs.hpp"
#include "ui/screens/click_binding.hpp"
#include "ui/screens/game_links.hpp"

bool IsRatingLevel(int displayIndex, int initialLevel) {
  return displayIndex >= initialLevel && displayIndex > 0 && (displayIndex & (displayIndex - 1)) == 0;
}

void RatePanel::Awake() {
  BindClick<&RatePanel::SubmitClicked>(rateSubmitButton.Get(), this);
  BindClick<&RatePanel::DeclineClicked>(rateDeclineButton.Get(), this);
  for (size_t i = 0; i < stars.size(); ++i) {
    WidgetButton* star = stars[i].Get();
    if (!star) continue;
    const int rating = static_cast<int>(i) + 1;
    star->OnClick().AddListener([self = engine::Handle<RatePanel>(this), rating] {
      if (RatePanel* p = self.Get()) p->SetRating(rating);
    });
  }
  subscriptions.Add(LevelFinished::Subscribe<&RatePanel::OnLevelFinished>(this));
  subscriptions.Add(LevelSummaryFinished::Subscribe<&RatePanel::OnLevelSummaryFinished>(this));
}

bool RatePanel::ShouldShowOnLevel(int displayIndex) const { return IsRatingLevel(displayIndex, initialLevel); }

void RatePanel::SetRating(int rating) {
  currentRating = rating;
  for (size_t i = 0; i < stars.size(); ++i) {
    WidgetButton* star = stars[i].Get();
    if (star && star->gameObject().ChildCount() > 0)
      star->gameObject().Child(0).SetActive(static_cast<int>(i) < currentRating);
  }
}

void RatePanel::Show(bool shouldAnimate) {
  SetRating(0);
  Panel::Show(shouldAnimate);
}

void RatePanel::OnLevelFinished(const LevelFinished& e) {
  if (e.LevelResult == LevelResult::Completed && ShouldShowOnLevel(e.DisplayIndex()) &&
      Prefs::GetInt(RatedKey, 0) != 1)
    showScheduled = true;
}

void RatePanel::OnLevelSummaryFinished(const LevelSummaryFinished&) {
  if (!showScheduled) return;
  showScheduled = false;
  Show(true);
}

void RatePanel::SubmitClicked() {
  Prefs::SetInt(RatedKey, 1);
  Prefs::Save();
  Submit();
  Hide(true);
}

void RatePanel::Submit() {
  if (currentRating < 4)
    OpenSupportEmail();
  else
    OpenStorePage();
  RatingSubmitted(currentRating).Invoke();
}

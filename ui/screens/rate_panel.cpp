/*
 * Asks for a star rating after certain completed levels and sends the player to the support mail
 * or the store page. OnLevelFinished decides whether to ask, but the panel waits for
 * LevelSummaryFinished to appear. A saved mark stops further asking once a submitted rating has
 * opened its page.
 */
#include "ui/screens/rate_panel.hpp"

#include "core/events/navigation_events.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/mask.hpp"
#include "save/prefs.hpp"
#include "ui/screens/click_binding.hpp"
#include "ui/screens/game_links.hpp"

bool IsRatingLevel(int displayIndex, int initialLevel) {
  // A power of two has a single bit set, so n & (n - 1) is 0: 8 & 7 is 0, 6 & 5 is 4. From initial
  // level 3 this gives 4, 8, 16 and so on. The test for > 0 keeps out 0, which would pass the bit
  // test.
  return displayIndex >= initialLevel && displayIndex > 0 && (displayIndex & (displayIndex - 1)) == 0;
}

void RatePanel::Awake() {
  BindClick<&RatePanel::SubmitClicked>(rateSubmitButton.Get(), this, clicks);
  BindClick<&RatePanel::DeclineClicked>(rateDeclineButton.Get(), this, clicks);
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::Button* star = stars[i].Get();
    if (!star) continue;
    // Star positions count from 0 and ratings from 1; the listener keeps its own copy.
    const int rating = static_cast<int>(i) + 1;
    clicks.Add(star->OnClick().AddListener([this, rating] { SetRating(rating); }));
  }
  subscriptions.Add(LevelFinished::Subscribe<&RatePanel::OnLevelFinished>(this));
  subscriptions.Add(LevelSummaryFinished::Subscribe<&RatePanel::OnLevelSummaryFinished>(this));
}

bool RatePanel::ShouldShowOnLevel(int displayIndex) const { return IsRatingLevel(displayIndex, initialLevel); }

void RatePanel::SetRating(int rating) {
  currentRating = rating;
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::Button* star = stars[i].Get();
    if (!star) continue;
    engine::Mask* filled = star->gameObject().GetComponentInChildren<engine::Mask>(true);
    // Rating 3 fills the stars at 0, 1 and 2; rating 0 fills none.
    if (filled) filled->SetShowMaskGraphic(static_cast<int>(i) < currentRating);
  }
}

void RatePanel::Show(bool shouldAnimate) {
  // Clears the stars left from an earlier showing.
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
  // Cleared before showing, so one scheduled level leads to one showing.
  showScheduled = false;
  Show(true);
}

void RatePanel::SubmitClicked() {
  // A rating counts once the player reached the mail or the store page; a
  // device that opened nothing asks again at the next rating level.
  if (Submit()) {
    Prefs::SetInt(RatedKey, 1);
    Prefs::Save();
  }
  Hide(true);
}

bool RatePanel::Submit() {
  // Ratings below 4 go to the mail, the rest to the store page. RatingSubmitted is published
  // whether or not anything opened.
  const bool opened = currentRating < 4 ? OpenSupportEmail() : OpenStorePage();
  RatingSubmitted(currentRating).Invoke();
  return opened;
}

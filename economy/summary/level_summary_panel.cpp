/*
 * Pays out a completed level and ends its summary once. OnLevelFinished sends the pause event and
 * shows the panel; OnShow starts a timed sequence that converts the score into currency and reward
 * progress and then reveals the buttons. A watched ad pays the currency a second time, while
 * declining skips that. Both ways meet in Transition, which either finishes the summary or hands
 * over to the reward panel. isRunning spans the whole summary, isAwaitingAd one open ad request.
 */
#include "economy/summary/level_summary_panel.hpp"

#include <string>

#include "economy/summary/currency_conversion.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/saturating.hpp"
#include "ui/screens/click_binding.hpp"

using engine::Vec3;

namespace {
int32_t LevelScore() {
  const ScoreAdded* last = ScoreAdded::Last();
  return last ? last->TotalScore : 0;
}

void SetGroupInput(const engine::Handle<engine::CanvasGroup>& group, bool takesInput) {
  if (engine::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(takesInput);
}
}  // namespace

LevelSummaryPanel::LevelSummaryPanel(const LevelSummaryPanel& other)
    : Behaviour(other),
      multiplyCurrencyButtonGroup(other.multiplyCurrencyButtonGroup),
      multiplyCurrencyButton(other.multiplyCurrencyButton),
      declineCurrencyButtonGroup(other.declineCurrencyButtonGroup),
      declineCurrencyButton(other.declineCurrencyButton),
      scoreToRewardProgressMultiplierCurve(other.scoreToRewardProgressMultiplierCurve),
      scoreToCurrencyMultiplier(other.scoreToCurrencyMultiplier),
      currencyCounter(other.currencyCounter),
      currencyAnimation(other.currencyAnimation) {}

void LevelSummaryPanel::Awake() {
  BindClick<&LevelSummaryPanel::OnMultiplyCurrencyButtonClicked>(multiplyCurrencyButton.Get(), this, clicks);
  BindClick<&LevelSummaryPanel::OnDeclineCurrencyClicked>(declineCurrencyButton.Get(), this, clicks);
  subscriptions.Add(LevelFinished::Subscribe<&LevelSummaryPanel::OnLevelFinished>(this));
  subscriptions.Add(AdFinished::Subscribe<&LevelSummaryPanel::OnAdFinished>(this));
}

// Fractions are dropped: a score of 251 at a multiplier of 0.5 earns 125. The counter and both
// payments call this, so they agree as long as the score does not change.
int32_t LevelSummaryPanel::EarnedCurrency() const { return ScoreToAmount(LevelScore(), scoreToCurrencyMultiplier); }

int32_t LevelSummaryPanel::RewardProgressGain() const {
  const float index = static_cast<float>(GameState::Default().Get<LevelIndexSavable>().Value());
  return ScoreToAmount(LevelScore(), scoreToRewardProgressMultiplierCurve.Evaluate(index));
}

void LevelSummaryPanel::OnLevelFinished(const LevelFinished& e) {
  // A second LevelFinished during a running summary is ignored, so the level is not paid again.
  if (e.LevelResult != LevelResult::Completed || isRunning) return;
  isRunning = true;
  PauseToggled(true).Invoke();
  Show(true);
}

void LevelSummaryPanel::Show(bool shouldAnimate) {
  Panel::Show(shouldAnimate);
  HideButtons();
  UpdateCounters();
  LevelSummaryStarted().Invoke();
  VibrationRequested(VibrationType::Success).Invoke();
}

void LevelSummaryPanel::OnShow() {
  Panel::OnShow();
  AnimateConversion();
  // The index is raised after the sequence is built but before its delayed Convert step, so
  // RewardProgressGain evaluates the curve at the raised index.
  AddSaturating(GameState::Default().Get<LevelIndexSavable>(), 1);
  AdLureShown(AdSourceId).Invoke();
}

// Does not stop the reveal sequence; a caller that must keep the buttons hidden calls KillSequence
// first, as AnimateMultiplyCurrency does.
void LevelSummaryPanel::HideButtons() {
  if (engine::CanvasGroup* g = multiplyCurrencyButtonGroup.Get()) {
    g->SetBlocksRaycasts(false);
    g->transform().SetLocalScale(Vec3{});
  }
  if (engine::CanvasGroup* g = declineCurrencyButtonGroup.Get()) {
    g->SetBlocksRaycasts(false);
    g->SetAlpha(0);
  }
}

void LevelSummaryPanel::ShowButtons() {
  if (engine::CanvasGroup* g = multiplyCurrencyButtonGroup.Get()) {
    g->SetBlocksRaycasts(true);
    g->transform().SetLocalScale(Vec3::One());
  }
  if (engine::CanvasGroup* g = declineCurrencyButtonGroup.Get()) {
    g->SetBlocksRaycasts(true);
    g->SetAlpha(1);
  }
}

void LevelSummaryPanel::UpdateCounters() {
  if (Counter* counter = currencyCounter.Get()) counter->Initialize(EarnedCurrency());
}

void LevelSummaryPanel::KillSequence() {
  if (animationSequence.IsActive()) animationSequence.Kill();
}

// Order matters: Convert comes before either button takes input, so a click that asks for the ad
// or ends the summary finds the base amount already paid. A missing group leaves an equal interval
// in its place.
void LevelSummaryPanel::AnimateConversion() {
  KillSequence();
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(AnimationClock).SetTarget(*this);
  sequence.AppendInterval(ConversionAnimationDelay);
  sequence.AppendCallback([this] { Convert(); });
  sequence.AppendInterval(ConversionAnimationDuration);
  if (engine::CanvasGroup* g = multiplyCurrencyButtonGroup.Get())
    sequence.Append(
        engine::Tweens::Scale(g->transform(), 1.0f, ButtonsAnimationDuration).SetEase(engine::Ease::OutBack));
  else
    sequence.AppendInterval(ButtonsAnimationDuration);
  sequence.AppendCallback([this] { SetGroupInput(multiplyCurrencyButtonGroup, true); });
  sequence.AppendInterval(DeclineAnimationDelay);
  if (engine::CanvasGroup* g = declineCurrencyButtonGroup.Get())
    sequence.Append(
        engine::Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, ButtonsAnimationDuration)
            .SetTarget(*g));
  else
    sequence.AppendInterval(ButtonsAnimationDuration);
  sequence.AppendCallback([this] { SetGroupInput(declineCurrencyButtonGroup, true); });
  animationSequence = sequence;
}

void LevelSummaryPanel::Convert() {
  ConvertCurrency();
  ConvertRewardProgress();
}

// Runs in the first conversion and again after a watched ad, so 125 earned becomes 250 in total.
// Reward progress is not part of the second payment.
void LevelSummaryPanel::ConvertCurrency() {
  AddSaturating(GameState::Default().Get<CurrencySavable>(), EarnedCurrency());
  if (UIAnimation* animation = currencyAnimation.Get()) animation->Play();
}

void LevelSummaryPanel::ConvertRewardProgress() {
  RewardProgressSavable& progress = GameState::Default().Get<RewardProgressSavable>();
  // Surplus is lost at the cap: 90 stored plus a gain of 25 gives 100.
  progress.SetValue(AddRewardProgress(progress.Value(), RewardProgressGain()));
}

void LevelSummaryPanel::OnMultiplyCurrencyButtonClicked() {
  HideButtons();
  isAwaitingAd = true;
  AdRequested(AdType::Rewarded, AdSourceId).Invoke();
}

void LevelSummaryPanel::OnAdFinished(const AdFinished& e) {
  if (e.SourceId != AdSourceId || !isAwaitingAd) return;
  if (e.AdResult == AdResult::Watched) {
    isAwaitingAd = false;
    AnimateMultiplyCurrency();
  } else {
    // The request stays open: an SDK may report the close before the reward.
    ShowButtons();
  }
}

void LevelSummaryPanel::AnimateMultiplyCurrency() {
  KillSequence();
  // The choice is made: a decline button revealed while the ad was on
  // screen must not end the summary a second time.
  HideButtons();
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(AnimationClock).SetTarget(*this);
  sequence.AppendCallback([this] { ConvertCurrency(); });
  sequence.AppendInterval(ConversionAnimationDuration);
  sequence.AppendCallback([this] { Transition(); });
  animationSequence = sequence;
}

void LevelSummaryPanel::OnDeclineCurrencyClicked() {
  HideButtons();
  Transition();
}

void LevelSummaryPanel::Transition() {
  // One summary ends once, whichever of its endings comes first.
  if (!isRunning) return;
  // Both flags drop before anything is hidden or announced, so a listener that calls back in finds
  // the summary over, and a late ad result pays nothing.
  isRunning = false;
  isAwaitingAd = false;
  // Only the first branch sends LevelSummaryFinished itself; with a full bar the reward panel
  // sends it when it closes, and this panel hides without animation to make way.
  if (GameState::Default().Get<RewardProgressSavable>().Value() < MaxRewardProgress) {
    Hide(true);
    LevelSummaryFinished().Invoke();
  } else {
    Hide(false);
    RewardPanelRequested().Invoke();
  }
}

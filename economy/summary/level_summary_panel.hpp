#pragma once
// The end of a completed level: pauses the level, shows the currency the
// score is worth, pays it into the wallet together with the reward progress,
// and offers to pay the currency once more for a rewarded advertisement.
// Declining, or the end of the doubling, hands over to the reward panel
// (reward progress full) or to the level transition. The saved level index
// advances here, once per summary, when the panel has finished showing.
//
// Timeline from the end of the show animation (Panel::AnimationClock, real
// time, so it runs while the level is paused): payment at 0.5 s, multiply
// button usable at 1.85 s, decline button usable at 4.2 s.
//
// Only the answer to this panel's own open request counts: a completed view
// reports Skipped after Watched, and bringing the buttons back then would let
// the currency be paid again or the summary end twice.
#include <string_view>

#include "core/events/all.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"
#include "level/keyframe_curve.hpp"
#include "ui/counters/counter.hpp"
#include "ui/panels/panel.hpp"
#include "ui/panels/ui_animation.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"

class LevelSummaryPanel : public engine::Behaviour<LevelSummaryPanel, Panel> {
 public:
  static constexpr std::string_view AdSourceId = "MultiplyCurrency";
  static constexpr float ConversionAnimationDelay = 0.5f;
  static constexpr float ConversionAnimationDuration = 1;
  static constexpr float ButtonsAnimationDuration = 0.35f;
  static constexpr float DeclineAnimationDelay = 2;

  LevelSummaryPanel() = default;
  LevelSummaryPanel(const LevelSummaryPanel& other);

  void Show(bool shouldAnimate) override;

  // Authored settings and references.
  void SetMultiplyCurrencyButton(engine::CanvasGroup* group, engine::Button* button) {
    multiplyCurrencyButtonGroup = group;
    multiplyCurrencyButton = button;
  }
  void SetDeclineCurrencyButton(engine::CanvasGroup* group, engine::Button* button) {
    declineCurrencyButtonGroup = group;
    declineCurrencyButton = button;
  }
  // Reward progress points per score point, by the saved level index.
  void SetScoreToRewardProgressMultiplierCurve(KeyframeCurve curve) {
    scoreToRewardProgressMultiplierCurve = std::move(curve);
  }
  void SetScoreToCurrencyMultiplier(float multiplier) { scoreToCurrencyMultiplier = multiplier; }
  void SetCurrencyCounter(Counter* counter) { currencyCounter = counter; }
  void SetCurrencyAnimation(UIAnimation* animation) { currencyAnimation = animation; }

  // The currency the current level score is worth.
  int32_t EarnedCurrency() const;
  // The reward progress the current level score adds at the saved level index.
  int32_t RewardProgressGain() const;
  bool IsRunning() const { return isRunning; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void OnShow() override;

 private:
  void OnLevelFinished(const LevelFinished& e);
  void OnAdFinished(const AdFinished& e);
  void OnMultiplyCurrencyButtonClicked();
  void OnDeclineCurrencyClicked();
  void AnimateConversion();
  void AnimateMultiplyCurrency();
  void Convert();
  void ConvertCurrency();
  void ConvertRewardProgress();
  void HideButtons();
  void ShowButtons();
  void UpdateCounters();
  void Transition();
  void KillSequence();

  engine::Handle<engine::CanvasGroup> multiplyCurrencyButtonGroup;
  engine::Handle<engine::Button> multiplyCurrencyButton;
  engine::Handle<engine::CanvasGroup> declineCurrencyButtonGroup;
  engine::Handle<engine::Button> declineCurrencyButton;
  KeyframeCurve scoreToRewardProgressMultiplierCurve;
  float scoreToCurrencyMultiplier = 0.1f;
  engine::Handle<Counter> currencyCounter;
  engine::Handle<UIAnimation> currencyAnimation;
  engine::TweenSequence animationSequence;
  // From the completed level to the hand-over: a second completion report
  // in the meantime neither restarts the summary nor advances the index again.
  bool isRunning = false;
  bool isAwaitingAd = false;
  Subscriptions subscriptions;
  UiConnections clicks;
};

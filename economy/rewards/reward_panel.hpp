#pragma once
// Opens when a summary ends with a full reward progress: empties the bar,
// offers the first eligible reward of its subpanels, and gives it for a
// rewarded advertisement or lets the player decline it. Closing (either way)
// ends the end-of-level screens with LevelSummaryFinished.
//
// Timeline from the end of the show (Panel::AnimationClock): claim button
// usable at 0.35 s, decline button at 2.7 s.
//
// Only the answer to this panel's own open request counts: a completed view
// reports Skipped after Watched, and bringing the buttons back then would let
// the reward be claimed twice or the panel close twice.
#include <string_view>
#include <vector>

#include "core/events/all.hpp"
#include "economy/rewards/reward_subpanel.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

class RewardPanel : public engine::Behaviour<RewardPanel, Panel> {
 public:
  static constexpr std::string_view AdSourceId = "Reward";
  static constexpr float ButtonsAnimationDuration = 0.35f;
  static constexpr float DeclineAnimationDelay = 2;

  RewardPanel() = default;
  RewardPanel(const RewardPanel& other);

  void Show(bool shouldAnimate) override;
  void ResetRewardProgress();
  void UpdateSubtitle(bool isLocked);

  // Authored references; subpanels in order of preference, the always
  // eligible currency reward last.
  void SetSubpanels(std::vector<RewardSubpanel*> candidates);
  void SetClaimRewardButton(engine::CanvasGroup* group, engine::Button* button) {
    claimRewardButtonGroup = group;
    claimRewardButton = button;
  }
  void SetDeclineRewardButton(engine::CanvasGroup* group, engine::Button* button) {
    declineRewardButtonGroup = group;
    declineRewardButton = button;
  }
  void SetSubtitles(engine::Text* locked, engine::Text* unlocked) {
    subtitleLockedText = locked;
    subtitleUnlockedText = unlocked;
  }

  RewardSubpanel* CurrentSubpanel() const { return currentSubpanel.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void OnShow() override;
  void OnHide() override;

 private:
  void OnRewardPanelRequested(const RewardPanelRequested&) { Show(false); }
  void OnAdFinished(const AdFinished& e);
  void OnClaimClicked();
  void OnDeclineClicked();
  void InitializeSubpanel();
  void HideButtons();
  void ShowButtons();
  void AnimateButtons();

  std::vector<engine::Handle<RewardSubpanel>> subpanels;
  engine::Handle<engine::CanvasGroup> claimRewardButtonGroup;
  engine::Handle<engine::Button> claimRewardButton;
  engine::Handle<engine::CanvasGroup> declineRewardButtonGroup;
  engine::Handle<engine::Button> declineRewardButton;
  engine::Handle<engine::Text> subtitleLockedText;
  engine::Handle<engine::Text> subtitleUnlockedText;
  engine::TweenSequence animationSequence;
  engine::Handle<RewardSubpanel> currentSubpanel;
  bool isAwaitingAd = false;
  // From a Show to the end of the hide that follows it. Only that hide ends
  // the summary: not the initial one, nor one a Show completed early.
  bool isOpen = false;
  Subscriptions subscriptions;
  UiConnections clicks;
};

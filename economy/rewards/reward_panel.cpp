/*
 * Runs one reward offer from request to close. Show zeroes the progress and picks a subpanel,
 * OnShow reveals the buttons one after the other, and a click either asks for an ad or hides the
 * panel. A watched ad leads to the subpanel's Claim, whose callback hides the panel; OnHide then
 * sends LevelSummaryFinished. isAwaitingAd decides whether an ad result counts, and isOpen whether
 * a hide ends the summary.
 */
#include "economy/rewards/reward_panel.hpp"

#include <string>

#include "engine/tween/easing.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "ui/screens/click_binding.hpp"

using engine::Vec3;

namespace {
void SetGroupInput(const engine::Handle<engine::CanvasGroup>& group, bool takesInput) {
  if (engine::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(takesInput);
}

void SetVisible(const engine::Handle<engine::Text>& text, bool visible) {
  if (engine::Text* t = text.Get()) t->gameObject().SetActive(visible);
}
}  // namespace

RewardPanel::RewardPanel(const RewardPanel& other)
    : Behaviour(other),
      subpanels(other.subpanels),
      claimRewardButtonGroup(other.claimRewardButtonGroup),
      claimRewardButton(other.claimRewardButton),
      declineRewardButtonGroup(other.declineRewardButtonGroup),
      declineRewardButton(other.declineRewardButton),
      subtitleLockedText(other.subtitleLockedText),
      subtitleUnlockedText(other.subtitleUnlockedText) {}

void RewardPanel::SetSubpanels(std::vector<RewardSubpanel*> candidates) {
  subpanels.clear();
  for (RewardSubpanel* s : candidates) subpanels.emplace_back(s);
}

void RewardPanel::Awake() {
  BindClick<&RewardPanel::OnClaimClicked>(claimRewardButton.Get(), this, clicks);
  BindClick<&RewardPanel::OnDeclineClicked>(declineRewardButton.Get(), this, clicks);
  subscriptions.Add(RewardPanelRequested::Subscribe<&RewardPanel::OnRewardPanelRequested>(this));
  subscriptions.Add(AdFinished::Subscribe<&RewardPanel::OnAdFinished>(this));
}

void RewardPanel::Show(bool shouldAnimate) {
  Panel::Show(shouldAnimate);
  isOpen = true;
  isAwaitingAd = false;
  ResetRewardProgress();
  InitializeSubpanel();
}

void RewardPanel::ResetRewardProgress() { GameState::Default().Get<RewardProgressSavable>().SetValue(0); }

void RewardPanel::UpdateSubtitle(bool isLocked) {
  SetVisible(subtitleLockedText, isLocked);
  SetVisible(subtitleUnlockedText, !isLocked);
}

// Hides the candidates first, so a subpanel left from an earlier offer does not stay beside the
// new one, then takes the first eligible in list order. With none eligible, currentSubpanel stays
// null and a watched ad just closes the panel.
void RewardPanel::InitializeSubpanel() {
  for (const auto& s : subpanels)
    if (RewardSubpanel* subpanel = s.Get()) subpanel->Hide(false);
  currentSubpanel = nullptr;
  for (const auto& s : subpanels) {
    RewardSubpanel* subpanel = s.Get();
    if (subpanel && subpanel->IsEligible()) {
      currentSubpanel = subpanel;
      break;
    }
  }
  if (RewardSubpanel* subpanel = currentSubpanel.Get()) {
    subpanel->Show(true);
    subpanel->Initialize();
  }
  UpdateSubtitle(true);
}

void RewardPanel::OnShow() {
  Panel::OnShow();
  HideButtons();
  AnimateButtons();
  AdLureShown(AdSourceId).Invoke();
}

// Stops the running reveal as well, or it would go on to enlarge the buttons and give them input
// again. The zero scale and zero alpha are also the values from which AnimateButtons starts its
// tweens.
void RewardPanel::HideButtons() {
  if (animationSequence.IsActive()) animationSequence.Kill();
  if (engine::CanvasGroup* g = claimRewardButtonGroup.Get()) {
    g->SetBlocksRaycasts(false);
    g->transform().SetLocalScale(Vec3{});
  }
  if (engine::CanvasGroup* g = declineRewardButtonGroup.Get()) {
    g->SetBlocksRaycasts(false);
    g->SetAlpha(0);
  }
}

// Jumps to the end state of the reveal. HideButtons killed the sequence at the claim click, so
// nothing else would bring the buttons back after an ad that was not watched.
void RewardPanel::ShowButtons() {
  if (animationSequence.IsActive()) animationSequence.Kill();
  if (engine::CanvasGroup* g = claimRewardButtonGroup.Get()) {
    g->SetBlocksRaycasts(true);
    g->transform().SetLocalScale(Vec3::One());
  }
  if (engine::CanvasGroup* g = declineRewardButtonGroup.Get()) {
    g->SetBlocksRaycasts(true);
    g->SetAlpha(1);
  }
}

// Each button takes input only after its own tween has ended. A missing group is replaced by an
// interval of the same length, so the other button keeps its timing.
void RewardPanel::AnimateButtons() {
  if (animationSequence.IsActive()) animationSequence.Kill();
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(AnimationClock).SetTarget(*this);
  if (engine::CanvasGroup* g = claimRewardButtonGroup.Get())
    sequence.Append(
        engine::Tweens::Scale(g->transform(), 1.0f, ButtonsAnimationDuration).SetEase(engine::Ease::OutBack));
  else
    sequence.AppendInterval(ButtonsAnimationDuration);
  sequence.AppendCallback([this] { SetGroupInput(claimRewardButtonGroup, true); });
  sequence.AppendInterval(DeclineAnimationDelay);
  if (engine::CanvasGroup* g = declineRewardButtonGroup.Get())
    sequence.Append(
        engine::Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, ButtonsAnimationDuration)
            .SetTarget(*g));
  else
    sequence.AppendInterval(ButtonsAnimationDuration);
  sequence.AppendCallback([this] { SetGroupInput(declineRewardButtonGroup, true); });
  animationSequence = sequence;
}

void RewardPanel::OnClaimClicked() {
  HideButtons();
  // Set before the request goes out, so a result sent during Invoke is accepted.
  isAwaitingAd = true;
  AdRequested(AdType::Rewarded, AdSourceId).Invoke();
}

void RewardPanel::OnDeclineClicked() {
  // A reward reported after this point is ignored, so declining cannot also pay.
  isAwaitingAd = false;
  HideButtons();
  Hide(true);
}

void RewardPanel::OnAdFinished(const AdFinished& e) {
  if (e.SourceId != AdSourceId || !isAwaitingAd) return;
  if (e.AdResult != AdResult::Watched) {
    // The request stays open: an SDK may report the close before the reward.
    ShowButtons();
    return;
  }
  // Cleared before the claim, so a Skipped that follows Watched is dropped by the check above.
  isAwaitingAd = false;
  // The choice is made: buttons brought back by a close reported before the
  // reward must not claim again or decline a reward being paid.
  HideButtons();
  UpdateSubtitle(false);
  // The claim finishes after a delay, so the callback holds a handle and does nothing if the panel
  // is gone by then.
  engine::Handle<RewardPanel> self(this);
  auto close = [self] {
    if (RewardPanel* panel = self.Get()) panel->Hide(true);
  };
  if (RewardSubpanel* subpanel = currentSubpanel.Get())
    subpanel->Claim(close);
  else
    close();  // no reward could be offered (a content error): close all the same
}

void RewardPanel::OnHide() {
  Panel::OnHide();
  if (!wasShown || !isOpen) return;
  // Clearing the flag before the event keeps a further hide from sending it twice.
  isOpen = false;
  LevelSummaryFinished().Invoke();
}

/*
 * Shows the swipe hint on a level start or revive while TryShow allows it, and hides it on a lane
 * change or level end. The first OnShow that finds a hand builds one endless sequence. Later shows
 * reuse it while it is active, and OnDestroy kills it.
 */
#include "ui/screens/tutorial_overlay.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

void TutorialOverlay::Awake() {
  subscriptions.Add(LevelStarted::Subscribe([this](const LevelStarted&) { TryShow(); }));
  subscriptions.Add(ReviveUsed::Subscribe([this](const ReviveUsed&) { TryShow(); }));
  subscriptions.Add(LevelFinished::Subscribe([this](const LevelFinished&) { Hide(true); }));
  // Once the player has changed a lane, the hint has done its job.
  subscriptions.Add(CarSteerStarted::Subscribe([this](const CarSteerStarted&) {
    // Lane changes go on all through play, so one that comes with the hint already down is
    // ignored.
    engine::CanvasGroup* group = Content();
    if (group && group->gameObject().ActiveSelf()) Hide(true);
  }));
}

void TutorialOverlay::OnDestroy() {
  subscriptions.Clear();
  if (animationSequence.IsActive()) animationSequence.Kill();
}

void TutorialOverlay::TryShow() {
  if (GameState::Default().Get<LevelIndexSavable>().Value() == 0) Show(true);
}

void TutorialOverlay::OnShow() {
  Panel::OnShow();
  engine::Graphic* hand = handImage.Get();
  // A second loop would start from wherever the hand is: begun at x 50, it would swing to -50
  // instead of from 200 to -200.
  if (!hand || animationSequence.IsActive()) return;
  engine::Transform& t = hand->transform();
  const engine::Vec3 start = t.LocalPosition();
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(AnimationClock).SetTarget(*hand);
  sequence.Insert(0, engine::Tweens::LocalMove(t, {-start.x, start.y, start.z}, handAnimationDuration)
                         .SetEase(engine::Ease::InOutQuad));
  sequence.Insert(0, engine::Tweens::Scale(t, 1.0f, animationDuration).SetEase(engine::Ease::OutQuint));
  // InQuint holds the fade back: halfway through, only 1/32 of it is done.
  sequence.Insert(0, engine::Tweens::To([hand] { return hand->GetColor().a; },
                                        [hand](float a) { hand->SetAlpha(a); }, 0.0f, handAnimationDuration)
                         .SetEase(engine::Ease::InQuint)
                         .SetTarget(*hand));
  sequence.SetLoops(-1, engine::LoopType::Restart);
  animationSequence = sequence;
}

/*
 * Shows or hides the home screen in answer to events, and turns its two buttons into requests.
 * Play does not hide the panel itself: it publishes LevelStartRequested, and the hide follows when
 * LevelStarted arrives.
 */
#include "ui/screens/home_panel.hpp"

#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "ui/screens/click_binding.hpp"

namespace {
int32_t SavedLevelIndex() { return GameState::Default().Get<LevelIndexSavable>().Value(); }
}  // namespace

void HomePanel::Awake() {
  BindClick<&HomePanel::Play>(playButton.Get(), this);
  BindClick<&HomePanel::OpenCollection>(collectionButton.Get(), this);
  auto self = engine::Handle<HomePanel>(this);
  // The auto parameter lets one lambda serve several event types.
  auto hide = [self](const auto&) {
    if (HomePanel* p = self.Get()) p->HideAnimated();
  };
  auto show = [self](const auto&) {
    if (HomePanel* p = self.Get()) p->ShowAnimated();
  };
  subscriptions.Add(PolicyAccepted::Subscribe([self](const PolicyAccepted&) {
    if (HomePanel* p = self.Get()) p->TryShow();
  }));
  subscriptions.Add(LevelStarted::Subscribe(hide));
  subscriptions.Add(CollectionPanelRequested::Subscribe(hide));
  subscriptions.Add(SettingsPanelRequested::Subscribe(hide));
  subscriptions.Add(DeveloperPanelRequested::Subscribe(hide));
  subscriptions.Add(LevelTransitionFinished::Subscribe(show));
  subscriptions.Add(BackToHomeRequested::Subscribe(show));
}

void HomePanel::Begin() {
  Panel::Begin();
  // Covers a start with the policy already accepted; on a first run the PolicyAccepted
  // subscription calls TryShow instead.
  if (GameState::Default().Get<PolicyAcceptedSavable>().Value()) TryShow();
}

void HomePanel::TryShow() {
  // Saved index 0 means the first level is still to be completed.
  if (SavedLevelIndex() != 0)
    Show(false);
  else
    Play();
}

void HomePanel::Play() { LevelStartRequested(SavedLevelIndex()).Invoke(); }

void HomePanel::OpenCollection() { CollectionPanelRequested().Invoke(); }

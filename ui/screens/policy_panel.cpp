/*
 * Shows the consent at start while the saved flag is unset, and records the acceptance.
 */
#include "ui/screens/policy_panel.hpp"

#include "core/events/navigation_events.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "ui/screens/click_binding.hpp"

void PolicyPanel::Awake() { BindClick<&PolicyPanel::Accept>(acceptButton.Get(), this); }

void PolicyPanel::Begin() {
  Hide(false);
  if (!GameState::Default().Get<PolicyAcceptedSavable>().Value()) Show(false);
}

void PolicyPanel::Accept() {
  // Saved before PolicyAccepted goes out, so a subscriber that reads the flag finds it set.
  GameState::Default().Get<PolicyAcceptedSavable>().SetValue(true);
  Hide(true);
  PolicyAccepted().Invoke();
}

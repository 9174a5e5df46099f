/*
 * Turns a toggle switching on into a section event carrying the tab's type.
 */
#include "economy/collection/collection_tab.hpp"

#include "core/events/economy_events.hpp"
#include "engine/game_object.hpp"

void CollectionTab::Awake() {
  toggle = gameObject().GetComponentInChildren<engine::Toggle>(true);
  engine::Toggle* t = toggle.Get();
  if (!t) return;
  // Set before listening: the starting state announces nothing.
  t->SetIsOn(type == CollectibleType::Currency);
  connections.Add(t->OnValueChanged().AddListener([this](bool isOn) { OnToggleChanged(isOn); }));
}

void CollectionTab::OnToggleChanged(bool isOn) {
  // Switching off is silent, so moving between two tabs sends one event, from the tab that came
  // on.
  if (isOn) CollectionSectionChanged(type).Invoke();
}

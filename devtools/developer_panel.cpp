/*
 * Turns two navigation events into showing and hiding the panel.
 */
#include "devtools/developer_panel.hpp"

#include "core/events/navigation_events.hpp"

void DeveloperPanel::Awake() {
  // Both lambdas capture this, so OnDestroy has to clear them.
  subscriptions.Add(DeveloperPanelRequested::Subscribe([this](const DeveloperPanelRequested&) { Show(true); }));
  subscriptions.Add(BackToHomeRequested::Subscribe([this](const BackToHomeRequested&) { Hide(true); }));
}

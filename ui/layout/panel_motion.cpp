#include "ui/layout/panel_motion.hpp"

#include "core/events/navigation_events.hpp"
#include "ui/panels/panel.hpp"

void PanelMotion::Awake() {
  subscriptions.Add(ReducedMotionChanged::Subscribe([this](const ReducedMotionChanged& e) { Apply(e.IsReduced); }));
  Apply(ReducedMotionChanged::IsMotionReduced());
}

// A running animation keeps what it started with; the next one takes these.
void PanelMotion::Apply(bool isReduced) {
  if (Panel* panel = GetComponent<Panel>()) (isReduced ? reduced : full).ApplyTo(*panel);
}

/*
 * Binds the click on waking and looks the ad service up at each click, holding none in between.
 */
#include "devtools/ad_debugger_button.hpp"

#include "engine/scene.hpp"
#include "services/ads/rewarded_ad_service.hpp"
#include "ui/screens/click_binding.hpp"

void AdDebuggerButton::Awake() { BindClick<&AdDebuggerButton::Click>(GetComponent<engine::Button>(), this, clicks); }

void AdDebuggerButton::Click() {
  engine::Scene* s = scene();
  // Without a scene the service reads as null.
  if (RewardedAdService* service = s ? s->FindComponent<RewardedAdService>(true) : nullptr) service->ShowDiagnostics();
}

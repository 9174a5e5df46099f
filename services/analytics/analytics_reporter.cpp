/*
 * Gates analytics reports on the policy flag in the saved game. Awake builds the backend and then
 * subscribes to the events; an incoming report is logged or held depending on that flag.
 * StartWhenConsented both starts the service and hands over the held reports, and it is reached
 * from Initialize, from saved-value changes and from incoming reports.
 */
#include "services/analytics/analytics_reporter.hpp"

#include "engine/app_info.hpp"
#include "engine/time.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "services/keys/key_manager.hpp"

namespace {

bool PolicyAccepted() { return GameState::Default().Get<PolicyAcceptedSavable>().Value(); }

// The key of the phone the service serves; empty when there is none.
const std::string& AnalyticsKey(const AnalyticsSdk& sdk) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string none;
  const KeyManager* keys = KeyManager::Find();
  return keys ? keys->AnalyticsKey().KeyFor(sdk.ServedPlatform()) : none;
}

}  // namespace

void AnalyticsReporter::Awake() {
  Initialize();
  analyticsEventInvoked = AnalyticsEventInvoked::Subscribe<&AnalyticsReporter::OnAnalyticsEventInvoked>(this);
  savableChanged = SavableChanged::Subscribe<&AnalyticsReporter::OnSavableChanged>(this);
  pauseToggled = PauseToggled::Subscribe<&AnalyticsReporter::OnPauseToggled>(this);
}

void AnalyticsReporter::Initialize() {
  if (!sdkFactory || engine::Application::Info().isEditor) return;
  std::unique_ptr<AnalyticsSdk> service = sdkFactory();
  // The backend is created before the key is looked up, since its ServedPlatform chooses which key
  // applies.
  if (!service || AnalyticsKey(*service).empty()) return;
  sdk = std::move(service);
  StartWhenConsented();
}

void AnalyticsReporter::StartWhenConsented() {
  if (!sdk || !PolicyAccepted()) return;
  if (!isInitialized) {
    sdk->SetVersionName(engine::Application::Info().version);
    sdk->Start(AnalyticsSdkOptions{}, AnalyticsKey(*sdk));
    isInitialized = sdk->IsStarted();
    if (!isInitialized) return;
  }
  // held is emptied before the loop, so each report is handed over once and a later call finds
  // nothing waiting.
  std::vector<HeldReport> waiting = std::exchange(held, {});
  for (const HeldReport& report : waiting) sdk->LogEvent(report.eventId, report.parameters);
}

// The policy is read at each report: wiping the saved game takes the consent
// back until it is given again.
void AnalyticsReporter::OnAnalyticsEventInvoked(const AnalyticsEventInvoked& e) {
  if (!sdk) return;
  if (PolicyAccepted()) {
    // Runs first so that held reports go out ahead of this newer one.
    StartWhenConsented();
    if (isInitialized) sdk->LogEvent(e.EventId, e.Parameters);
    return;
  }
  if (held.size() < heldLimit) held.push_back({e.EventId.ToString(), e.Parameters});
}

void AnalyticsReporter::OnSavableChanged(const SavableChanged&) { StartWhenConsented(); }

void AnalyticsReporter::OnPauseToggled(const PauseToggled& e) {
  if (e.IsPaused && isInitialized) sdk->Flush();
}

void AnalyticsReporter::OnApplicationPause(bool paused) {
  if (isInitialized) sdk->OnApplicationPause(paused);
}

void AnalyticsReporter::Update() {
  if (isInitialized) sdk->Tick(engine::Time::UnscaledDeltaTime());
}

void AnalyticsReporter::OnDestroy() {
  // The subscriptions are dropped before the service their handlers use.
  analyticsEventInvoked.Reset();
  savableChanged.Reset();
  pauseToggled.Reset();
  if (isInitialized) sdk->Flush();
  sdk.reset();
  held.clear();
  isInitialized = false;
}

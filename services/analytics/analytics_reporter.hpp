#pragma once
// Passes every analytics report (AnalyticsEventInvoked) to the analytics
// service. The service is configured when this build has a backend and the
// analytics key of the backend's phone is set; otherwise every report is
// dropped. Nothing reaches the service while the player has not accepted the
// privacy policy (before it, or after a wipe of the saved game took it
// back): the service is started once it is accepted, and until then the
// reports are held in memory (the first heldLimit of them; later ones are
// dropped) and handed over, in order, once it is. A run that ends without
// the policy accepted sends nothing.
//
// The service flushes what it batches when the level pauses, when the
// application is hidden (OnApplicationPause, from the app) and when this
// component goes.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus.hpp"
#include "core/events/level_events.hpp"
#include "core/events/service_events.hpp"
#include "engine/component.hpp"
#include "services/analytics/analytics_sdk.hpp"

using AnalyticsSdkFactory = std::function<std::unique_ptr<AnalyticsSdk>()>;

class AnalyticsReporter final : public engine::Behaviour<AnalyticsReporter> {
 public:
  explicit AnalyticsReporter(AnalyticsSdkFactory factory = {}, size_t maxHeld = 200)
      : sdkFactory(std::move(factory)), heldLimit(maxHeld) {}
  // A copy gets a service of its own when it wakes.
  AnalyticsReporter(const AnalyticsReporter& other)
      : Behaviour(other), sdkFactory(other.sdkFactory), heldLimit(other.heldLimit) {}

  // A backend and a key: reports go out once the policy is accepted.
  bool IsConfigured() const { return sdk != nullptr; }
  // The service was started (the policy is accepted).
  bool IsInitialized() const { return isInitialized; }
  size_t HeldCount() const { return held.size(); }
  AnalyticsSdk* Sdk() const { return sdk.get(); }
  // The application was hidden (true) or shown again.
  void OnApplicationPause(bool paused);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct HeldReport {
    std::string eventId;
    AnalyticsParameters parameters;
  };
  void Initialize();
  void StartWhenConsented();
  void OnAnalyticsEventInvoked(const AnalyticsEventInvoked& e);
  void OnSavableChanged(const SavableChanged& e);
  void OnPauseToggled(const PauseToggled& e);

  AnalyticsSdkFactory sdkFactory;
  size_t heldLimit;
  std::unique_ptr<AnalyticsSdk> sdk;
  std::vector<HeldReport> held;
  bool isInitialized = false;
  Ondrel::Subscription analyticsEventInvoked;
  Ondrel::Subscription savableChanged;
  Ondrel::Subscription pauseToggled;
};

#pragma once
// Turns AdRequested into rewarded-ad views and answers every request with
// AdFinished (plus AdStarted when an ad is about to show):
//
//   keys empty, editor run, no backend     Watched at once (not configured)
//   SDK not initialised (yet, or offline)  Watched at once (not ready)
//   initialised, no ad unit on this phone  Watched (not configured)
//   an ad on screen already                NotReady (the view keeps its source)
//   no ad ready                            NotReady
//   ready                                  AdStarted, then per notification:
//                                          Watched on reward, Skipped on close,
//                                          NotReady if it cannot be displayed
//
// While FakeAdsSavable is on the fake panel answers and this does nothing.
// SDK notifications arrive from AdSdk::Tick, run in Update on the
// Clock::UnscaledFrame seconds, never from inside a request.
#include <memory>
#include <string>

#include "core/event_bus.hpp"
#include "core/events/ad_events.hpp"
#include "engine/component.hpp"
#include "services/adsdk/ad_diagnostics.hpp"
#include "services/adsdk/ad_sdk.hpp"
#include "services/adsdk/ad_sdk_factory.hpp"

class RewardedAdService final : public engine::Behaviour<RewardedAdService>, private RewardedAdListener {
 public:
  explicit RewardedAdService(AdSdkFactory factory = CreateAdSdk) : sdkFactory(std::move(factory)) {}
  // A copy gets a network of its own when it wakes.
  RewardedAdService(const RewardedAdService& other)
      : Behaviour(other),
        sdkFactory(other.sdkFactory),
        presenter(other.presenter),
        diagnosticsPresenter(other.diagnosticsPresenter) {}

  // Who draws a full-screen ad (kept for a network created later). The
  // presenter must outlive the service or be replaced by null first.
  void SetPresenter(AdPresenter* adPresenter);
  // Who draws the network's diagnostic screen, kept the same way; the
  // presenter must outlive the service or be replaced by null first.
  void SetDiagnosticsPresenter(AdDiagnosticsPresenter* adDiagnosticsPresenter);
  // Opens the network's diagnostic screen. Without a network the presenter
  // hears at once that none is configured.
  void ShowDiagnostics();
  // The network in use, or null when the service is not configured.
  AdSdk* Sdk() const { return sdk.get(); }
  std::string_view CurrentSourceId() const { return currentSourceId; }
  bool IsConfigured() const { return sdk != nullptr; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void OnInitialized();
  void InitializeRewarded();
  void LoadRewarded();
  void ShowAd(AdType adType);
  void ShowRewarded();
  void OnAdRequested(const AdRequested& request);
  const std::string& RewardedAdUnitId() const;
  // Publishes and reloads, unless a listener of the result destroyed this.
  void FinishViewAndReload(AdResult result);

  void OnRewardedAdFailed(const std::string& adUnitId, int errorCode) override;
  void OnRewardedAdDisplayFailed(const std::string& adUnitId, int errorCode) override;
  void OnRewardedAdReceivedReward(const std::string& adUnitId, const AdReward& reward) override;
  void OnRewardedAdHidden(const std::string& adUnitId) override;

  AdSdkFactory sdkFactory;
  AdPresenter* presenter = nullptr;
  AdDiagnosticsPresenter* diagnosticsPresenter = nullptr;
  std::shared_ptr<AdSdk> sdk;
  AnalyticsText currentSourceId;
  bool viewOnScreen = false;
  Ondrel::Subscription adRequested;
};

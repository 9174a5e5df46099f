#pragma once
// A local ad network for builds without a real one: it initialises after a
// delay, loads rewarded ads that fail at a seeded rate, and shows an ad as
// a countdown that the game's presenter draws. Its clock is real time: Tick
// takes the frame's Clock::UnscaledFrame seconds, so a paused or scaled game
// does not stretch an ad.
//
// The reward is earned when the countdown ends, but like an app suspended by
// its phone for the ad, the game hears of it only once the ad has closed: a
// completed view reports reward and then hidden in the tick after the close,
// and a view closed early reports hidden only. Without a presenter nobody
// could see or close an ad, so showing fails.
#include <map>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "services/adsdk/ad_diagnostics.hpp"
#include "services/adsdk/ad_sdk.hpp"
#include "services/adsdk/full_screen_ad.hpp"
#include "services/adsdk/sandbox_ad_config.hpp"

class SandboxAdNetwork final : public AdSdk {
 public:
  struct Diagnostics : AdNetworkActivity {
    bool shown = false;  // ShowDiagnostics was called
  };

  SandboxAdNetwork();
  SandboxAdNetwork(const SandboxAdNetwork&) = delete;
  SandboxAdNetwork& operator=(const SandboxAdNetwork&) = delete;

  void SetSdkKey(const std::string& sdkKey) override;
  void SetHasUserConsent(bool consent) override { diagnostics.hasUserConsent = consent; }
  void SetIsAgeRestrictedUser(bool restricted) override { diagnostics.isAgeRestrictedUser = restricted; }
  void SetDoNotSell(bool doNotSell) override { diagnostics.doNotSell = doNotSell; }
  void Initialize(InitializedCallback onInitialized) override;
  bool IsInitialized() const override { return initialized; }

  void SetRewardedListener(RewardedAdListener* listener) override { rewardedListener = listener; }
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId, std::string_view placement) override;

  KeyManagement::Internal::DevicePlatform ServedPlatform() const override { return config.phone; }
  // A presenter replaced while an ad is open hears OnAdClosed, and the new
  // one OnAdOpened at the next tick; with none left the display fails.
  void SetPresenter(AdPresenter* presenter) override;
  // The report reaches the diagnostics presenter at the next tick; several
  // requests before it open the screen once.
  void ShowDiagnostics() override {
    diagnostics.shown = true;
    diagnosticsRequested = true;
  }
  void SetDiagnosticsPresenter(AdDiagnosticsPresenter* presenter) override { diagnosticsPresenter = presenter; }
  AdDiagnosticsReport Report() const;
  void Tick(float unscaledSeconds) override;

  const SandboxAdConfig& Config() const { return config; }
  const Diagnostics& Stats() const { return diagnostics; }
  // The ad on screen, or null.
  const FullScreenAd* ShowingAd() const { return ad.open ? &ad : nullptr; }
  FullScreenAd* ShowingAd() { return ad.open ? &ad : nullptr; }

 private:
  enum class UnitState { Idle, Loading, Ready };
  struct Unit {
    UnitState state = UnitState::Idle;
    float secondsLeft = 0;
  };
  struct Notification {
    enum class Kind { Initialized, Loaded, LoadFailed, Displayed, DisplayFailed, Reward, Hidden };
    Kind kind = Kind::Initialized;
    std::string adUnitId;
    int errorCode = 0;
  };
  class Ad final : public FullScreenAd {
   public:
    const FullScreenAdState& State() const override { return state; }
    void Close() override;
    FullScreenAdState state;
    std::string adUnitId;
    SandboxAdNetwork* network = nullptr;
    bool open = false;       // shown and not yet closed
    bool presented = false;  // the presenter has been told
  };

  void Queue(Notification::Kind kind, const std::string& adUnitId, int errorCode = 0);
  void AdvanceLoads(float seconds);
  void AdvanceAd(float seconds);
  void Deliver(const Notification& n);
  void OnAdClosed();
  void QueueEndOfView();

  SandboxAdConfig config;
  engine::Rng rng;
  InitializedCallback initializedCallback;
  bool initializing = false;
  bool initialized = false;
  float initSecondsLeft = 0;
  RewardedAdListener* rewardedListener = nullptr;
  AdPresenter* adPresenter = nullptr;
  AdDiagnosticsPresenter* diagnosticsPresenter = nullptr;
  bool diagnosticsRequested = false;
  std::map<std::string, Unit> units;
  // Notifications in order, the first queuedCount of queued (the entries
  // beyond are kept for their texts' storage); Tick delivers them from
  // delivering while new ones queue behind.
  std::vector<Notification> queued;
  std::vector<Notification> delivering;
  size_t queuedCount = 0;
  Ad ad;
  bool closedSinceTick = false;
  int creatives = 0;
  Diagnostics diagnostics;
};

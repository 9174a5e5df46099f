#pragma once
// What the game needs of an ad network. Every call is made on the main
// thread, and a backend never calls back from inside a call: notifications
// are queued and delivered by Tick, which the frame loop runs once a frame.
#include <functional>
#include <string>
#include <string_view>

#include "services/keys/device_platform.hpp"

class AdPresenter;
class AdDiagnosticsPresenter;

struct AdReward {
  std::string label;
  int amount = 0;
};

// Error codes carried by the failure notifications.
namespace AdErrorCode {
inline constexpr int NotInitialized = -1;
inline constexpr int NoFill = 204;
inline constexpr int NotLoaded = -2;
inline constexpr int AlreadyShowing = -3;
inline constexpr int NoPresenter = -4;
}  // namespace AdErrorCode

// The notifications of rewarded ads. The receiver must stay registered only
// while it lives; it leaves with SetRewardedListener(nullptr).
class RewardedAdListener {
 public:
  virtual void OnRewardedAdLoaded(const std::string& /*adUnitId*/) {}
  virtual void OnRewardedAdFailed(const std::string& /*adUnitId*/, int /*errorCode*/) {}
  virtual void OnRewardedAdDisplayed(const std::string& /*adUnitId*/) {}
  virtual void OnRewardedAdDisplayFailed(const std::string& /*adUnitId*/, int /*errorCode*/) {}
  virtual void OnRewardedAdReceivedReward(const std::string& /*adUnitId*/, const AdReward& /*reward*/) {}
  // The ad on screen was closed, after a completed view or before.
  virtual void OnRewardedAdHidden(const std::string& /*adUnitId*/) {}

 protected:
  ~RewardedAdListener() = default;
};

class AdSdk {
 public:
  using InitializedCallback = std::function<void()>;
  virtual ~AdSdk() = default;

  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  // Starts initialisation; onInitialized is delivered once it has succeeded
  // and never when it fails.
  virtual void Initialize(InitializedCallback onInitialized) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void SetRewardedListener(RewardedAdListener* listener) = 0;
  // Asynchronous: a loaded or a load-failed notification follows.
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  // Shows a ready ad full screen: displayed (or display failed), then reward
  // when earned and hidden when closed.
  virtual void ShowRewardedAd(const std::string& adUnitId, std::string_view placement) = 0;

  // The phone platform whose ad units this network serves.
  virtual KeyManagement::Internal::DevicePlatform ServedPlatform() const {
    return KeyManagement::Internal::RunningDevicePlatform();
  }
  // Who draws the full-screen ad, for a network that leaves drawing to the
  // game; a network with a screen of its own ignores it.
  virtual void SetPresenter(AdPresenter* /*presenter*/) {}
  // Opens the network's diagnostic screen. A network that leaves drawing it
  // to the game hands its report to the diagnostics presenter at the next
  // Tick; one with a screen of its own ignores the presenter.
  virtual void ShowDiagnostics() {}
  virtual void SetDiagnosticsPresenter(AdDiagnosticsPresenter* /*presenter*/) {}

  // Advances the network by this many seconds of real time (the frame loop
  // passes Clock::UnscaledFrame) and delivers the notifications queued
  // before the call.
  virtual void Tick(float unscaledSeconds) = 0;
};

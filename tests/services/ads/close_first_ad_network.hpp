#pragma once
// An ad network that is initialised and has an ad ready from its first
// tick, and reports a completed view as some phones do: the close first,
// then the reward, both in the tick after the show. Served phone: Android.
#include <string>
#include <vector>

#include "services/adsdk/ad_sdk.hpp"

class CloseFirstAdNetwork final : public AdSdk {
 public:
  void SetSdkKey(const std::string&) override {}
  void SetHasUserConsent(bool) override {}
  void SetIsAgeRestrictedUser(bool) override {}
  void SetDoNotSell(bool) override {}
  void Initialize(InitializedCallback onInitialized) override { pendingInit = std::move(onInitialized); }
  bool IsInitialized() const override { return initialized; }
  void SetRewardedListener(RewardedAdListener* l) override { listener = l; }
  void LoadRewardedAd(const std::string&) override {}
  bool IsRewardedAdReady(const std::string&) const override { return initialized; }
  void ShowRewardedAd(const std::string& adUnitId, std::string_view) override {
    ++shows;
    showing.push_back(adUnitId);
  }
  KeyManagement::Internal::DevicePlatform ServedPlatform() const override {
    return KeyManagement::Internal::DevicePlatform::Android;
  }
  void Tick(float) override {
    if (pendingInit) {
      initialized = true;
      std::exchange(pendingInit, nullptr)();
    }
    for (const std::string& unit : std::exchange(showing, {})) {
      if (!listener) continue;
      listener->OnRewardedAdDisplayed(unit);
      listener->OnRewardedAdHidden(unit);
      listener->OnRewardedAdReceivedReward(unit, AdReward{"coins", 1});
    }
  }

  int shows = 0;

 private:
  InitializedCallback pendingInit;
  bool initialized = false;
  RewardedAdListener* listener = nullptr;
  std::vector<std::string> showing;
};

/*
 * Records the two outgoing sides of an ad network for a test to compare. The listener turns each
 * callback into text, and the presenter keeps a pointer to the open ad so that a test can close
 * it.
 */
#pragma once
// A listener that writes every notification of a network as one line, and
// a presenter that records what it was shown and closes when told to.
#include <string>
#include <vector>

#include "services/adsdk/ad_sdk.hpp"
#include "services/adsdk/full_screen_ad.hpp"

class RecordingListener final : public RewardedAdListener {
 public:
  void OnRewardedAdLoaded(const std::string& unit) override { log.push_back("loaded " + unit); }
  void OnRewardedAdFailed(const std::string& unit, int code) override {
    log.push_back("failed " + unit + " " + std::to_string(code));
  }
  void OnRewardedAdDisplayed(const std::string& unit) override { log.push_back("displayed " + unit); }
  void OnRewardedAdDisplayFailed(const std::string& unit, int code) override {
    log.push_back("display failed " + unit + " " + std::to_string(code));
  }
  void OnRewardedAdReceivedReward(const std::string& unit, const AdReward&) override {
    log.push_back("reward " + unit);
  }
  void OnRewardedAdHidden(const std::string& unit) override { log.push_back("hidden " + unit); }
  // Emptying the log makes each call cover only what arrived since the one before.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};

class RecordingPresenter final : public AdPresenter {
 public:
  void OnAdOpened(FullScreenAd& shown) override {
    ad = &shown;
    ++opened;
  }
  // A copy of the state stays readable after the ad is gone; it is untouched until the first
  // update, as opening does not fill it.
  void OnAdUpdated(FullScreenAd& shown) override { last = shown.State(); }
  void OnAdClosed() override {
    ad = nullptr;
    ++closed;
  }
  FullScreenAd* ad = nullptr;
  FullScreenAdState last;
  int opened = 0;
  int closed = 0;
};

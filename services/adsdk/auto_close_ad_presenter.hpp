#pragma once
// The built-in player's presenter for runs without a screen (--autoplay,
// headless): it draws nothing, waits out the countdown like a viewer and
// closes the ad as soon as the close button is available.
#include "services/adsdk/full_screen_ad.hpp"

class AutoCloseAdPresenter final : public AdPresenter {
 public:
  void OnAdOpened(FullScreenAd& ad) override;
  void OnAdUpdated(FullScreenAd& ad) override;
  void OnAdClosed() override {}
  int ClosedCount() const { return closed; }

 private:
  int closed = 0;
};

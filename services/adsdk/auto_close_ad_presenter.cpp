/*
 * Checks the ad's state on each callback and closes it once allowed, counting closes.
 */
#include "services/adsdk/auto_close_ad_presenter.hpp"

void AutoCloseAdPresenter::OnAdOpened(FullScreenAd& ad) { OnAdUpdated(ad); }

void AutoCloseAdPresenter::OnAdUpdated(FullScreenAd& ad) {
  if (!ad.State().canClose) return;
  ad.Close();
  ++closed;
}

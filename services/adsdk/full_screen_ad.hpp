#pragma once
// A full-screen ad that the game draws for the network, and the interface
// that draws it. The network owns the ad; a presenter may use it from
// OnAdOpened until OnAdClosed, and all three calls come from AdSdk::Tick.
#include <string>

struct FullScreenAdState {
  std::string placement;       // the placement the ad was shown for
  float durationSeconds = 0;   // length of the countdown
  float secondsRemaining = 0;  // countdown left; 0 once it has ended
  bool canClose = false;       // the close button is available
  bool rewardEarned = false;   // the countdown ended: the reward was granted
  int creative = 0;            // which sandbox picture to draw

  // The countdown as the viewer reads it: whole seconds, rounded up, so
  // "1" stays until the close button appears.
  int WholeSecondsRemaining() const {
    const int whole = static_cast<int>(secondsRemaining);
    return static_cast<float>(whole) < secondsRemaining ? whole + 1 : whole;
  }
};

class FullScreenAd {
 public:
  virtual const FullScreenAdState& State() const = 0;
  // Closes the ad: after the countdown a completed view, before it a view
  // abandoned without reward. A second call does nothing.
  virtual void Close() = 0;

 protected:
  ~FullScreenAd() = default;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void OnAdOpened(FullScreenAd& ad) = 0;
  // Once per tick while the ad is open, after its countdown has advanced.
  virtual void OnAdUpdated(FullScreenAd& /*ad*/) {}
  virtual void OnAdClosed() = 0;
};

#pragma once
// Draws the sandbox network's full-screen ad over the whole game: a picture,
// the countdown ("Reward in 3"), "Reward earned!" once it has run out, and
// the close button, shown only while the ad allows closing. A tap on close
// closes the ad (a completed view after the countdown). The network drives
// it from AdSdk::Tick (Clock::UnscaledFrame), so it runs while a level is
// paused.
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "services/ads/rewarded_ad_service.hpp"
#include "services/adsdk/full_screen_ad.hpp"
#include "ui/widgets/ui_connections.hpp"

class SandboxAdScreen final : public engine::Behaviour<SandboxAdScreen>, public AdPresenter {
 public:
  SandboxAdScreen() = default;
  SandboxAdScreen(const SandboxAdScreen& other) : Behaviour(other) {}

  // Authored references: the block shown while an ad is open, its labels and
  // the close button.
  void SetContent(engine::GameObject* object) { content = object; }
  void SetCountdown(engine::Text* text) { countdown = text; }
  void SetCloseButton(engine::Button* button) { closeButton = button; }
  // The service this screen draws for: the screen becomes its presenter when
  // it wakes and leaves it when destroyed, whichever of the two goes first.
  void SetService(RewardedAdService* adService) { service = adService; }

  void OnAdOpened(FullScreenAd& ad) override;
  void OnAdUpdated(FullScreenAd& ad) override;
  void OnAdClosed() override;

  bool IsOpen() const { return open != nullptr; }
  engine::Button* CloseButton() const { return closeButton.Get(); }

 protected:
  void Awake() override;
  void Start() override { SetShown(false); }
  void OnDestroy() override;

 private:
  void Refresh(const FullScreenAdState& state);
  void SetShown(bool shown);
  void OnCloseClicked();

  engine::Handle<engine::GameObject> content;
  engine::Handle<engine::Text> countdown;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<RewardedAdService> service;
  FullScreenAd* open = nullptr;  // from OnAdOpened to OnAdClosed
  int shownSeconds = -1;
  UiConnections clicks;
};

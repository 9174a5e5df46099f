#pragma once
// The offer to undo a failed level by watching a rewarded advertisement.
// Every failed LevelFinished (crash or time-out) pauses the level and shows
// the panel with its two buttons: revive (asks for the ad) and decline.
//
// States: hidden -> shown with buttons (level paused) -> buttons hidden
// while the ad runs -> buttons back (ad not watched) or panel hidden
// (revived: the level resumes; declined: the level transition takes over and
// unpauses when it ends).
//
// Only the answer to this panel's own open request counts: a completed view
// also reports Skipped after Watched, and a stale "Revive" result can arrive
// when no offer is open; neither may resume a level or bring the buttons back.
#include <string_view>

#include "core/events/all.hpp"
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"

class RevivePanel : public engine::Behaviour<RevivePanel, Panel> {
 public:
  static constexpr std::string_view AdSourceId = "Revive";

  RevivePanel() = default;
  RevivePanel(const RevivePanel& other)
      : Behaviour(other),
        reviveButton(other.reviveButton),
        declineReviveButton(other.declineReviveButton),
        buttonGroup(other.buttonGroup) {}

  void Show(bool shouldAnimate) override;

  // Authored references.
  void SetReviveButton(engine::Button* button) { reviveButton = button; }
  void SetDeclineReviveButton(engine::Button* button) { declineReviveButton = button; }
  void SetButtonGroup(engine::CanvasGroup* group) { buttonGroup = group; }

  bool IsAwaitingAd() const { return isAwaitingAd; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void OnShow() override;

 private:
  void OnLevelFinished(const LevelFinished& e);
  void OnAdFinished(const AdFinished& e);
  void OnReviveClicked();
  void OnDeclineClicked();
  void ShowButtons();
  void HideButtons();

  engine::Handle<engine::Button> reviveButton;
  engine::Handle<engine::Button> declineReviveButton;
  engine::Handle<engine::CanvasGroup> buttonGroup;
  bool isAwaitingAd = false;
  Subscriptions subscriptions;
  UiConnections clicks;
};

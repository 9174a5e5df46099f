#pragma once
// The home screen with its play and collection buttons. A player who has
// not completed the first level never sees it at start: the game goes
// straight into level 1 (TryShow). After any level it is shown again.
#include "core/events/level_events.hpp"
#include "core/events/navigation_events.hpp"
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/widget_button.hpp"

class HomePanel : public engine::Behaviour<HomePanel, Panel> {
 public:
  void SetPlayButton(WidgetButton* button) { playButton = button; }
  void SetCollectionButton(WidgetButton* button) { collectionButton = button; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void Begin() override;

 private:
  void TryShow();
  void Play();
  void OpenCollection();
  void HideAnimated() { Hide(true); }
  void ShowAnimated() { Show(true); }

  engine::Handle<WidgetButton> playButton;
  engine::Handle<WidgetButton> collectionButton;
  Subscriptions subscriptions;
};

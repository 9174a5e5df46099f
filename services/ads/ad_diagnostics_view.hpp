#pragma once
// The game's drawing of the ad network's diagnostic screen, for a network
// without one of its own: the network, whether it is initialised, each ad
// unit's state, the counts of loads, failures, shows and rewards, and the
// consent flags. A tap anywhere on it closes it. It is the diagnostics
// presenter of the service it is attached to until either is destroyed.
#include <string>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "services/ads/rewarded_ad_service.hpp"
#include "services/adsdk/ad_diagnostics.hpp"
#include "ui/widgets/ui_connections.hpp"

class AdDiagnosticsView final : public engine::Behaviour<AdDiagnosticsView>, public AdDiagnosticsPresenter {
 public:
  AdDiagnosticsView() = default;
  AdDiagnosticsView(const AdDiagnosticsView& other) : Behaviour(other) {}

  // Authored references: the block shown while open, the label for the
  // report, and the button covering the block that closes it.
  void SetContent(engine::GameObject* object) { content = object; }
  void SetReportLabel(engine::Text* text) { reportLabel = text; }
  void SetCloseButton(engine::Button* button) { closeButton = button; }
  // Becomes the service's diagnostics presenter (null: leaves the old one).
  void Attach(RewardedAdService* adService);

  void OnDiagnosticsOpened(const AdDiagnosticsReport& report) override;
  void Close() { SetShown(false); }
  bool IsOpen() const;

  // The report as the view writes it, one fact a line.
  static std::string Format(const AdDiagnosticsReport& report);

 protected:
  void Awake() override;
  void Start() override { SetShown(false); }
  void OnDestroy() override;

 private:
  void SetShown(bool shown);

  engine::Handle<engine::GameObject> content;
  engine::Handle<engine::Text> reportLabel;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<RewardedAdService> service;
  UiConnections clicks;
};

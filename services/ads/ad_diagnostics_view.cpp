/*
 * Shows an ad service's diagnostic report as text in a block that is switched on and off. The
 * service holds a plain pointer to this view, so Attach and OnDestroy keep that registration in
 * step with the view's life.
 */
#include "services/ads/ad_diagnostics_view.hpp"

#include "engine/game_object.hpp"

namespace {
const char* YesNo(bool on) { return on ? "yes" : "no"; }
}  // namespace

void AdDiagnosticsView::Awake() {
  if (engine::Button* button = closeButton.Get()) clicks.Add(button->OnClick().AddListener([this] { Close(); }));
}

void AdDiagnosticsView::OnDestroy() {
  clicks.Clear();
  // Takes this view out of the service, which would otherwise call a destroyed presenter.
  Attach(nullptr);
}

void AdDiagnosticsView::Attach(RewardedAdService* adService) {
  // The old service is released first, so attaching to the same one again still ends registered.
  if (RewardedAdService* old = service.Get()) old->SetDiagnosticsPresenter(nullptr);
  service = adService;
  if (adService) adService->SetDiagnosticsPresenter(this);
}

void AdDiagnosticsView::OnDiagnosticsOpened(const AdDiagnosticsReport& report) {
  if (engine::Text* label = reportLabel.Get()) label->SetText(Format(report));
  // Shown after the text is set, so the block does not open on an earlier report.
  SetShown(true);
}

bool AdDiagnosticsView::IsOpen() const {
  const engine::GameObject* c = content.Get();
  return c && c->ActiveSelf();
}

void AdDiagnosticsView::SetShown(bool shown) {
  if (engine::GameObject* c = content.Get()) c->SetActive(shown);
}

std::string AdDiagnosticsView::Format(const AdDiagnosticsReport& report) {
  // An empty name means no network, so the counts and flags would say nothing and are left out.
  if (report.network.empty()) return "Ad network: not configured\nEvery ad request is granted at once.";
  std::string out = "Ad network: " + report.network + "\nInitialised: " + YesNo(report.initialized);
  if (report.units.empty()) out += "\nRewarded unit: none loaded";
  for (const AdUnitDiagnostics& unit : report.units) out += "\nUnit " + unit.adUnitId + ": " + unit.state;
  out += "\nLoads: " + std::to_string(report.loadRequests) + "   Failures: " + std::to_string(report.loadFailures);
  out += "\nShows: " + std::to_string(report.shows) + "   Rewards: " + std::to_string(report.rewards);
  // One operand must be a std::string, since two C strings cannot be joined with +.
  out += std::string("\nUser consent: ") + YesNo(report.hasUserConsent);
  out += std::string("\nAge restricted: ") + YesNo(report.isAgeRestrictedUser);
  out += std::string("\nDo not sell: ") + YesNo(report.doNotSell);
  return out;
}

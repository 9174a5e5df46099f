#include "services/adsdk/sandbox_ad_network.hpp"

#include <cstdio>
#include <utility>

SandboxAdNetwork::SandboxAdNetwork() {
  // Room for what a few frames queue (a load, a show, its reward and close),
  // with ids of an ad unit's length, so a first ad late in a run allocates
  // nothing.
  constexpr size_t kKeptNotifications = 8;
  constexpr size_t kAdUnitIdBytes = 64;
  for (std::vector<Notification>* list : {&queued, &delivering}) {
    list->resize(kKeptNotifications);
    for (Notification& n : *list) n.adUnitId.reserve(kAdUnitIdBytes);
  }
  ad.adUnitId.reserve(kAdUnitIdBytes);
  ad.state.placement.reserve(kAdUnitIdBytes);
}

void SandboxAdNetwork::SetSdkKey(const std::string& sdkKey) {
  config = SandboxAdConfig::Parse(sdkKey);
  for (const std::string& issue : config.issues)
    std::fprintf(stderr, "lanecode: sandbox ad network: %s\n", issue.c_str());
  // One draw from the global source keeps a seeded run reproducible without
  // tying the sandbox's draws to the rest of the game's.
  rng.Seed(config.seed ? *config.seed : engine::Random::Global().NextU32());
}

void SandboxAdNetwork::Initialize(InitializedCallback onInitialized) {
  if (initializing || initialized) return;
  initializedCallback = std::move(onInitialized);
  initializing = !config.offline;
  initSecondsLeft = config.initSeconds;
}

void SandboxAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
  ++diagnostics.loadRequests;
  if (!initialized) {
    ++diagnostics.loadFailures;
    Queue(Notification::Kind::LoadFailed, adUnitId, AdErrorCode::NotInitialized);
    return;
  }
  Unit& unit = units[adUnitId];
  if (unit.state != UnitState::Idle) return;  // one load at a time; a ready ad stays ready
  unit.state = UnitState::Loading;
  unit.secondsLeft = config.loadSeconds;
}

bool SandboxAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
  auto it = units.find(adUnitId);
  return initialized && !ad.open && it != units.end() && it->second.state == UnitState::Ready;
}

void SandboxAdNetwork::ShowRewardedAd(const std::string& adUnitId, std::string_view placement) {
  auto it = units.find(adUnitId);
  int error = 0;
  if (ad.open)
    error = AdErrorCode::AlreadyShowing;
  else if (!initialized || it == units.end() || it->second.state != UnitState::Ready)
    error = AdErrorCode::NotLoaded;
  else if (!adPresenter)
    error = AdErrorCode::NoPresenter;
  if (error != 0) {
    Queue(Notification::Kind::DisplayFailed, adUnitId, error);
    return;
  }
  it->second.state = UnitState::Idle;  // a shown ad is used up
  ++diagnostics.shows;
  // A fresh state that keeps the placement's storage from the last ad.
  std::string kept = std::move(ad.state.placement);
  ad.state = FullScreenAdState{};
  ad.state.placement = std::move(kept);
  ad.state.placement.assign(placement);
  ad.state.durationSeconds = config.countdownSeconds;
  ad.state.secondsRemaining = config.countdownSeconds;
  ad.state.creative = creatives++ % 4;
  ad.adUnitId = adUnitId;
  ad.network = this;
  ad.open = true;
  ad.presented = false;
  Queue(Notification::Kind::Displayed, adUnitId);
}

void SandboxAdNetwork::SetPresenter(AdPresenter* presenter) {
  if (presenter == adPresenter) return;
  if (ad.open && ad.presented && adPresenter) adPresenter->OnAdClosed();
  adPresenter = presenter;
  ad.presented = false;
}

void SandboxAdNetwork::Ad::Close() {
  if (!open) return;
  open = false;
  network->OnAdClosed();
}

void SandboxAdNetwork::OnAdClosed() {
  closedSinceTick = true;
  QueueEndOfView();
}

void SandboxAdNetwork::QueueEndOfView() {
  // The game behind a full-screen ad hears nothing until the ad has left
  // the screen, as an app does that its phone suspends for the ad: a reward
  // earned at the end of the countdown is reported together with the close.
  if (ad.state.rewardEarned) Queue(Notification::Kind::Reward, ad.adUnitId);
  Queue(Notification::Kind::Hidden, ad.adUnitId);
}

void SandboxAdNetwork::Queue(Notification::Kind kind, const std::string& adUnitId, int errorCode) {
  if (queuedCount == queued.size()) queued.emplace_back();
  Notification& n = queued[queuedCount++];
  n.kind = kind;
  n.adUnitId.assign(adUnitId);
  n.errorCode = errorCode;
}

void SandboxAdNetwork::AdvanceLoads(float seconds) {
  for (auto& [id, unit] : units) {
    if (unit.state != UnitState::Loading) continue;
    unit.secondsLeft -= seconds;
    if (unit.secondsLeft > 0) continue;
    if (rng.Value01() < config.failRate) {
      unit.state = UnitState::Idle;
      ++diagnostics.loadFailures;
      Queue(Notification::Kind::LoadFailed, id, AdErrorCode::NoFill);
    } else {
      unit.state = UnitState::Ready;
      Queue(Notification::Kind::Loaded, id);
    }
  }
}

void SandboxAdNetwork::AdvanceAd(float seconds) {
  if (!ad.open) return;
  if (!adPresenter) {
    ad.open = false;
    // A completed view that lost its screen still ends as a completed view.
    if (ad.state.rewardEarned)
      QueueEndOfView();
    else
      Queue(Notification::Kind::DisplayFailed, ad.adUnitId, AdErrorCode::NoPresenter);
    return;
  }
  if (!ad.presented) {
    // The ad opens on the tick after Show, never inside the request.
    ad.presented = true;
    adPresenter->OnAdOpened(ad);
  } else if (!ad.state.rewardEarned) {
    ad.state.secondsRemaining -= seconds;
  }
  if (!ad.state.rewardEarned && ad.state.secondsRemaining <= 0) {
    ad.state.secondsRemaining = 0;
    ad.state.canClose = true;
    ad.state.rewardEarned = true;
    ++diagnostics.rewards;
  }
  if (ad.open) adPresenter->OnAdUpdated(ad);
}

void SandboxAdNetwork::Tick(float unscaledSeconds) {
  const float seconds = unscaledSeconds > 0 ? unscaledSeconds : 0;
  // Only what was queued before this tick is delivered in it, so a listener
  // that reloads at once after a failure waits at least a frame.
  delivering.swap(queued);
  const size_t deliveringCount = std::exchange(queuedCount, 0);
  if (initializing) {
    initSecondsLeft -= seconds;
    if (initSecondsLeft <= 0) {
      initializing = false;
      initialized = true;
      Queue(Notification::Kind::Initialized, {});
    }
  }
  AdvanceLoads(seconds);
  AdvanceAd(seconds);
  if (std::exchange(closedSinceTick, false) && adPresenter) adPresenter->OnAdClosed();
  for (size_t i = 0; i < deliveringCount; ++i) Deliver(delivering[i]);
  if (diagnosticsRequested && diagnosticsPresenter) {
    diagnosticsRequested = false;
    diagnosticsPresenter->OnDiagnosticsOpened(Report());
  }
}

AdDiagnosticsReport SandboxAdNetwork::Report() const {
  AdDiagnosticsReport report;
  report.network = "Sandbox";
  report.initialized = initialized;
  for (const auto& [id, unit] : units) {
    const char* state = unit.state == UnitState::Ready ? "Ready" : unit.state == UnitState::Loading ? "Loading" : "Idle";
    report.units.push_back({id, ad.open && ad.adUnitId == id ? "Showing" : state});
  }
  static_cast<AdNetworkActivity&>(report) = diagnostics;
  return report;
}

void SandboxAdNetwork::Deliver(const Notification& n) {
  using Kind = Notification::Kind;
  if (n.kind == Kind::Initialized) {
    if (initializedCallback) initializedCallback();
    return;
  }
  RewardedAdListener* l = rewardedListener;
  if (!l) return;
  switch (n.kind) {
    case Kind::Loaded: l->OnRewardedAdLoaded(n.adUnitId); break;
    case Kind::LoadFailed: l->OnRewardedAdFailed(n.adUnitId, n.errorCode); break;
    case Kind::Displayed: l->OnRewardedAdDisplayed(n.adUnitId); break;
    case Kind::DisplayFailed: l->OnRewardedAdDisplayFailed(n.adUnitId, n.errorCode); break;
    case Kind::Reward: l->OnRewardedAdReceivedReward(n.adUnitId, AdReward{"sandbox coins", 1}); break;
    case Kind::Hidden: l->OnRewardedAdHidden(n.adUnitId); break;
    case Kind::Initialized: break;
  }
}

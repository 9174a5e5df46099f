#include "services/ads/rewarded_ad_service.hpp"

#include <utility>

#include "engine/app_info.hpp"
#include "engine/time.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"
#include "services/keys/key_manager.hpp"

namespace {
bool FakeAdsOn() { return GameSettings::Default().Get<FakeAdsSavable>().Value(); }
}  // namespace

void RewardedAdService::SetPresenter(AdPresenter* adPresenter) {
  presenter = adPresenter;
  if (sdk) sdk->SetPresenter(presenter);
}

void RewardedAdService::SetDiagnosticsPresenter(AdDiagnosticsPresenter* adDiagnosticsPresenter) {
  diagnosticsPresenter = adDiagnosticsPresenter;
  if (sdk) sdk->SetDiagnosticsPresenter(diagnosticsPresenter);
}

void RewardedAdService::ShowDiagnostics() {
  if (sdk) {
    sdk->ShowDiagnostics();
    return;
  }
  if (diagnosticsPresenter) diagnosticsPresenter->OnDiagnosticsOpened(AdDiagnosticsReport{});
}

void RewardedAdService::Awake() {
  Initialize();
  adRequested = AdRequested::Subscribe<&RewardedAdService::OnAdRequested>(this);
}

void RewardedAdService::Update() {
  // Held for the tick: a listener of an outcome may destroy this service.
  if (std::shared_ptr<AdSdk> network = sdk) network->Tick(engine::Time::UnscaledDeltaTime());
}

void RewardedAdService::OnDestroy() {
  adRequested.Reset();
  if (sdk) {
    sdk->SetRewardedListener(nullptr);
    sdk->SetPresenter(nullptr);
    sdk->SetDiagnosticsPresenter(nullptr);
  }
  sdk.reset();
}

void RewardedAdService::Initialize() {
  const KeyManager* keys = KeyManager::Find();
  if (!keys || keys->AdSdkKey().Key().empty() || engine::Application::Info().isEditor) return;
  std::shared_ptr<AdSdk> network = sdkFactory ? sdkFactory(keys->AdSdkKey().Key()) : nullptr;
  if (!network) return;
  sdk = std::move(network);
  sdk->SetPresenter(presenter);
  sdk->SetDiagnosticsPresenter(diagnosticsPresenter);
  sdk->SetSdkKey(keys->AdSdkKey().Key());
  sdk->SetHasUserConsent(true);
  sdk->SetIsAgeRestrictedUser(false);
  sdk->SetDoNotSell(false);
  engine::Handle<RewardedAdService> self(this);
  sdk->Initialize([self] {
    if (RewardedAdService* service = self.Get()) service->OnInitialized();
  });
}

void RewardedAdService::OnInitialized() { InitializeRewarded(); }

void RewardedAdService::InitializeRewarded() {
  sdk->SetRewardedListener(this);
  LoadRewarded();
}

const std::string& RewardedAdService::RewardedAdUnitId() const {
  static const std::string none;
  const KeyManager* keys = KeyManager::Find();
  if (!keys || !sdk) return none;
  return keys->RewardedAdUnit().KeyFor(sdk->ServedPlatform());
}

void RewardedAdService::LoadRewarded() {
  const std::string& unit = RewardedAdUnitId();
  if (!unit.empty()) sdk->LoadRewardedAd(unit);
}

void RewardedAdService::OnAdRequested(const AdRequested& request) {
  if (FakeAdsOn()) return;
  if (!sdk || !sdk->IsInitialized()) {
    // No network to ask (no key, an editor run, no backend for the key) or
    // one not ready yet (still starting, offline, failed to start): the
    // reward is granted without an ad, so an offline player keeps revives
    // and doublings.
    AdFinished(request.AdType, AdResult::Watched, request.SourceId).Invoke();
    return;
  }
  if (viewOnScreen) {
    // The view on screen keeps its source id, so its reward reaches the offer
    // that asked for it.
    AdFinished(request.AdType, AdResult::NotReady, request.SourceId).Invoke();
    return;
  }
  currentSourceId = request.SourceId;
  ShowAd(request.AdType);
}

void RewardedAdService::ShowAd(AdType adType) {
  if (adType == AdType::Rewarded && !RewardedAdUnitId().empty()) {
    ShowRewarded();
    return;
  }
  AdFinished(adType, AdResult::Watched, currentSourceId).Invoke();
}

void RewardedAdService::ShowRewarded() {
  const std::string& unit = RewardedAdUnitId();
  if (!sdk->IsRewardedAdReady(unit)) {
    AdFinished(AdType::Rewarded, AdResult::NotReady, currentSourceId).Invoke();
    return;
  }
  viewOnScreen = true;
  AdStarted().Invoke();
  sdk->ShowRewardedAd(unit, currentSourceId);
}

void RewardedAdService::FinishViewAndReload(AdResult result) {
  engine::Handle<RewardedAdService> self(this);
  AdFinished(AdType::Rewarded, result, currentSourceId).Invoke();
  if (self.Get() && sdk) LoadRewarded();
}

void RewardedAdService::OnRewardedAdFailed(const std::string&, int) { LoadRewarded(); }

void RewardedAdService::OnRewardedAdDisplayFailed(const std::string&, int) {
  // Without this the offer would wait for ever for an ad that never came.
  if (!std::exchange(viewOnScreen, false)) return;
  FinishViewAndReload(AdResult::NotReady);
}

void RewardedAdService::OnRewardedAdReceivedReward(const std::string&, const AdReward&) {
  FinishViewAndReload(AdResult::Watched);
}

void RewardedAdService::OnRewardedAdHidden(const std::string&) {
  viewOnScreen = false;
  FinishViewAndReload(AdResult::Skipped);
}

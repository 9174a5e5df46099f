/*
 * Owns the attribution service for the life of the component. Start creates it only when every
 * condition holds; otherwise sdk stays null and Update does nothing. The notification handlers use
 * sdk untested, because it is the service that calls them.
 */
#include "services/attribution/attribution_manager.hpp"

#include "engine/app_info.hpp"
#include "engine/time.hpp"
#include "services/keys/device_platform.hpp"
#include "services/keys/key_manager.hpp"

void AttributionManager::Start() {
  using KeyManagement::Internal::DevicePlatform;
  if (engine::Application::Info().isEditor || !sdkFactory) return;
  const KeyManager* keys = KeyManager::Find();
  if (!keys || keys->AttributionKey().Key().empty()) return;
  const bool onIOS = KeyManagement::Internal::RunningDevicePlatform() == DevicePlatform::IOS;
  // The store id is required on iOS only; elsewhere an empty one is passed on.
  if (onIOS && keys->AppStoreAppId().Key().empty()) return;
  sdk = sdkFactory();
  if (!sdk) return;
  sdk->Initialize(keys->AttributionKey().Key(), onIOS ? keys->AppStoreAppId().Key() : std::string(), this);
  sdk->Start();
}

void AttributionManager::Update() {
  if (sdk) sdk->Tick(engine::Time::UnscaledDeltaTime());
}

void AttributionManager::OnDestroy() {
  // The service holds a plain pointer to this component, so it is detached first and cannot notify
  // a receiver that is going away.
  if (sdk) sdk->DetachReceiver();
  sdk.reset();
}

void AttributionManager::OnConversionDataSuccess(const std::string& data) {
  sdk->Log("onConversionDataSuccess", data);
  (void)sdk->ParseNotification(data);  // read and let go: nothing in the game depends on it
}

void AttributionManager::OnConversionDataFail(const std::string& error) { sdk->Log("onConversionDataFail", error); }

void AttributionManager::OnAppOpenAttribution(const std::string& data) {
  sdk->Log("onAppOpenAttribution", data);
  (void)sdk->ParseNotification(data);
}

void AttributionManager::OnAppOpenAttributionFailure(const std::string& error) {
  sdk->Log("onAppOpenAttributionFailure", error);
}

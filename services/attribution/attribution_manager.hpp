#pragma once
// Starts the attribution service before the first frame, outside the
// authoring editor, when its developer key is set (and, on iOS, the game's
// store id): it initialises the service with the key, the app id (the store
// id on iOS, none elsewhere) and itself as receiver, then starts it. Its
// notifications are only written to the service's log, each under its own
// label; it has no other effect on the game.
#include <functional>
#include <memory>

#include "engine/component.hpp"
#include "services/attribution/attribution_sdk.hpp"

using AttributionSdkFactory = std::function<std::unique_ptr<AttributionSdk>()>;

class AttributionManager final : public engine::Behaviour<AttributionManager>, private AttributionReceiver {
 public:
  explicit AttributionManager(AttributionSdkFactory factory = {}) : sdkFactory(std::move(factory)) {}
  // A copy gets a service of its own when it starts.
  AttributionManager(const AttributionManager& other) : Behaviour(other), sdkFactory(other.sdkFactory) {}

  // The service in use, or null when it was not started.
  AttributionSdk* Sdk() const { return sdk.get(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnConversionDataSuccess(const std::string& data) override;
  void OnConversionDataFail(const std::string& error) override;
  void OnAppOpenAttribution(const std::string& data) override;
  void OnAppOpenAttributionFailure(const std::string& error) override;

  AttributionSdkFactory sdkFactory;
  std::unique_ptr<AttributionSdk> sdk;
};

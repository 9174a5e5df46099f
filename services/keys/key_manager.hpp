#pragma once
// The keys and identifiers of the outside services, read from the one
// "KeyManager" asset of the bundle. An empty key leaves its service off.
// Keys are secrets of the game's service accounts: nothing here prints,
// logs or reports a key's value, error messages name fields only.
//
//   {"type": "KeyManager",
//    "localizationGameSheet": {"key": ""},
//    "analyticsKey": {"androidKey": "", "iOSKey": ""},
//    "adSdkKey": {"key": ""},
//    "rewardedAdUnit": {"androidKey": "", "iOSKey": ""},
//    "attributionKey": {"key": ""},
//    "appStoreAppId": {"key": ""}}
//
// A missing field is an empty key; a field of the wrong shape rejects the
// whole asset (every service then stays off), naming the field.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/singletons.hpp"
#include "services/keys/mobile_key_pair.hpp"
#include "services/keys/universal_key.hpp"

class KeyManager : public AssetSingleton<KeyManager> {
 public:
  using MobileKeyPair = KeyManagement::Internal::MobileKeyPair;
  using UniversalKey = KeyManagement::Internal::UniversalKey;

  static constexpr const char* kTypeName = "KeyManager";
  // The resource folder that holds the one asset.
  static constexpr const char* ResourcesFolder = "KeyManagement";

  static std::unique_ptr<KeyManager> FromJson(const nlohmann::json& doc, std::string& error);

  // Identifier of the game's localization sheet; not read at run time.
  const UniversalKey& LocalizationGameSheet() const { return localizationGameSheet; }
  // API key of the analytics service.
  const MobileKeyPair& AnalyticsKey() const { return analyticsKey; }
  // SDK key of the ad network.
  const UniversalKey& AdSdkKey() const { return adSdkKey; }
  // Ad unit id of the rewarded ad.
  const MobileKeyPair& RewardedAdUnit() const { return rewardedAdUnit; }
  // Developer key of the attribution service.
  const UniversalKey& AttributionKey() const { return attributionKey; }
  // The game's application id in the iOS app store.
  const UniversalKey& AppStoreAppId() const { return appStoreAppId; }

  // Find() (from AssetSingleton): the asset, or null when the bundle has
  // none or its lookup fails (two assets, a malformed one); every service
  // then counts as not configured.

 private:
  UniversalKey localizationGameSheet;
  MobileKeyPair analyticsKey;
  UniversalKey adSdkKey;
  MobileKeyPair rewardedAdUnit;
  UniversalKey attributionKey;
  UniversalKey appStoreAppId;
};

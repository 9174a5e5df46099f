/*
 * Checks how the key asset is found, read and refused, and which key a phone gets. The tests write
 * JSON into a temporary bundle, let KeyManager look it up and compare the keys field by field.
 * Each write makes the bundle forget what it had loaded, so a test has to call Find again after
 * it. The platform name, the platform override and the resource root are global, and are put back
 * after each test.
 */
#include "services/keys/key_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app_info.hpp"
#include "services/key_bundle.hpp"

using KeyManagement::Internal::DevicePlatform;
using KeyManagement::Internal::MobileKeyPair;
using KeyManagement::Internal::OverrideDevicePlatform;
using KeyManagement::Internal::RunningDevicePlatform;
using KeyManagement::Internal::UniversalKey;

namespace {

// Each key has its own value, so a reader that mixes up two fields or the two phones is noticed.
const char* kFullAsset = R"({
  "type": "KeyManager",
  "localizationGameSheet": {"key": "sheet-1"},
  "analyticsKey": {"androidKey": "an-android", "iOSKey": "an-ios"},
  "adSdkKey": {"key": "sdk-key"},
  "rewardedAdUnit": {"androidKey": "unit-android", "iOSKey": "unit-ios"},
  "attributionKey": {"key": "attr-key"},
  "appStoreAppId": {"key": "123456"}
})";

// The platform name is saved while the fixture is built, before a test can change it, and TearDown
// restores it even when an assertion ends the test early.
class KeyManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Application::Info().platform = previousPlatform; }
  KeyBundle bundle;
  std::string previousPlatform = engine::Application::Info().platform;
};

}  // namespace

TEST_F(KeyManagerTest, MobileKeysFollowTheRunningPhoneAndAreEmptyOffAPhone) {
  // The Android key comes first and the iOS key second.
  const MobileKeyPair pair("droid", "apple");
  const UniversalKey universal("everywhere");
  struct Case {
    const char* platformName;
    const char* expected;
  };
  for (const Case& c :
       std::vector<Case>{{"Android", "droid"}, {"iOS", "apple"}, {"Desktop", ""}, {"Web", ""}, {"Headless", ""}}) {
    engine::Application::Info().platform = c.platformName;
    EXPECT_EQ(pair.Key(), c.expected) << c.platformName;
    EXPECT_EQ(universal.Key(), "everywhere") << c.platformName;
  }
  engine::Application::Info().platform = "Desktop";
  // The override beats the platform name: the name still says Desktop, yet the pair gives the iOS
  // key. Without the override the name counts again and the key is empty.
  OverrideDevicePlatform(DevicePlatform::IOS);
  EXPECT_EQ(RunningDevicePlatform(), DevicePlatform::IOS);
  EXPECT_EQ(pair.Key(), "apple");
  OverrideDevicePlatform(std::nullopt);
  EXPECT_EQ(pair.Key(), "");
}

TEST_F(KeyManagerTest, ReadsEveryFieldAndTreatsMissingOnesAsEmpty) {
  bundle.Write("KeyManagement/KeyManager.json", kFullAsset);
  const KeyManager* keys = KeyManager::Find();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->LocalizationGameSheet().Key(), "sheet-1");
  EXPECT_EQ(keys->AnalyticsKey().KeyFor(DevicePlatform::Android), "an-android");
  EXPECT_EQ(keys->AnalyticsKey().KeyFor(DevicePlatform::IOS), "an-ios");
  EXPECT_EQ(keys->AdSdkKey().Key(), "sdk-key");
  EXPECT_EQ(keys->RewardedAdUnit().KeyFor(DevicePlatform::Android), "unit-android");
  EXPECT_EQ(keys->RewardedAdUnit().KeyFor(DevicePlatform::IOS), "unit-ios");
  EXPECT_EQ(keys->AttributionKey().Key(), "attr-key");
  EXPECT_EQ(keys->AppStoreAppId().Key(), "123456");

  // Covers three ways to be absent: a field that is left out, a pair with only one of its keys,
  // and a key that is null. All of them read as an empty string and do not reject the asset.
  bundle.Write("KeyManagement/KeyManager.json", R"({"type": "KeyManager", "adSdkKey": {"key": "k"},
      "rewardedAdUnit": {"androidKey": "only-android"}, "appStoreAppId": {"key": null}})");
  // The old pointer belongs to the asset loaded before the rewrite, so it is fetched again.
  keys = KeyManager::Find();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->AdSdkKey().Key(), "k");
  EXPECT_EQ(keys->RewardedAdUnit().KeyFor(DevicePlatform::IOS), "");
  EXPECT_EQ(keys->AnalyticsKey().KeyFor(DevicePlatform::Android), "");
  EXPECT_EQ(keys->AppStoreAppId().Key(), "");
}

TEST_F(KeyManagerTest, AMalformedFieldRejectsTheAssetNamingTheFieldButNoKey) {
  struct Case {
    const char* json;
    const char* field;
  };
  // The rows hold a string, a number inside a pair and a list where an object or text is expected.
  // Each key text contains the word "secret", so one search below covers them all, including valid
  // keys that sit beside the bad field.
  const std::vector<Case> cases = {
      {R"({"type": "KeyManager", "adSdkKey": "secret-in-a-string", "attributionKey": {"key": "secret-attr"}})",
       "adSdkKey"},
      {R"({"type": "KeyManager", "adSdkKey": {"key": "secret-sdk"}, "rewardedAdUnit": {"androidKey": 7}})",
       "rewardedAdUnit"},
      {R"({"type": "KeyManager", "adSdkKey": {"key": "secret-sdk"}, "appStoreAppId": ["secret-id"]})", "appStoreAppId"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A new file name per case: the bundle reports a bad file once.
    const std::string file = "KeyManagement/Keys" + std::to_string(i) + ".json";
    bundle.Write(file, cases[i].json);
    testing::internal::CaptureStderr();
    EXPECT_EQ(KeyManager::Find(), nullptr) << cases[i].field;
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(cases[i].field), std::string::npos) << printed;
    EXPECT_EQ(printed.find("secret"), std::string::npos) << printed;
    // Leaves the next row with a single asset in the bundle, so that what is printed can only come
    // from its own bad field.
    std::filesystem::remove(std::filesystem::path(engine::Resources::Root()) / file);
  }
}

TEST_F(KeyManagerTest, TwoAssetsLeaveEveryServiceOffInsteadOfFailing) {
  bundle.Write("KeyManagement/KeyManager.json", kFullAsset);
  // The second asset lies in another folder, so the lookup has to go by type across the bundle and
  // not by one fixed path.
  bundle.Write("Other/KeyManager.json", kFullAsset);
  // Two candidates are an error for Instance, while Find turns the same state into null so that
  // callers can carry on without keys.
  EXPECT_THROW(KeyManager::Instance(), InvalidOperationError);
  testing::internal::CaptureStderr();
  EXPECT_EQ(KeyManager::Find(), nullptr);
  EXPECT_EQ(KeyManager::Find(), nullptr);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.find("sdk-key"), std::string::npos);
}

TEST_F(KeyManagerTest, TheShippedAssetConfiguresTheLocalBackends) {
  // The fixture's bundle restores the earlier root when it is destroyed, so the switch needs no
  // undoing here.
  engine::Resources::SetRoot(KeyBundle::ShippedAssets().string());
  const KeyManager* keys = KeyManager::Find();
  ASSERT_NE(keys, nullptr);
  for (DevicePlatform phone : {DevicePlatform::Android, DevicePlatform::IOS}) {
    EXPECT_FALSE(keys->AnalyticsKey().KeyFor(phone).empty());
    EXPECT_FALSE(keys->RewardedAdUnit().KeyFor(phone).empty());
  }
  EXPECT_FALSE(keys->AttributionKey().Key().empty());
  EXPECT_EQ(keys->AppStoreAppId().Key(), "");
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the key begins with this prefix.
  EXPECT_EQ(keys->AdSdkKey().Key().rfind("sandbox:", 0), 0u);
}

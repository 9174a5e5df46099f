// The attribution manager on the local backend: when it starts, with which
// app id, what it logs, and that the key goes nowhere.
#include "services/attribution/attribution_manager.hpp"

#include <gtest/gtest.h>

#include "engine/app_info.hpp"
#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "services/attribution/local_attribution.hpp"
#include "services/key_bundle.hpp"

namespace {

using KeyManagement::Internal::DevicePlatform;
using KeyManagement::Internal::OverrideDevicePlatform;

// The editor flag is global, so the destructor puts it back for later tests. The scene is cleared
// first, while the key bundle and the loop still exist.
class AttributionTest : public ::testing::Test {
 protected:
  AttributionTest() { engine::Time::Reset(); }
  ~AttributionTest() override {
    scene.Clear();
    engine::Application::Info().isEditor = false;
  }
  // Both values are pasted into the JSON as they are, so they must not contain quotes or
  // backslashes. An empty string gives a key that is present but empty.
  void Keys(const std::string& developerKey, const std::string& storeId) {
    bundle.Write("KeyManagement/KeyManager.json", R"({"type": "KeyManager", "attributionKey": {"key": ")" +
                                                      developerKey + R"("}, "appStoreAppId": {"key": ")" + storeId +
                                                      R"("}})");
  }
  // Starts a manager and runs a few frames; the backend it made, if any.
  LocalAttribution* Launch() {
    // If the manager makes no backend, the result must be null and not a pointer left from an
    // earlier launch.
    local = nullptr;
    // The manager owns the backend it gets from this factory; local is only a view of it and
    // dangles once the scene is cleared.
    scene.CreateObject("Attribution").AddComponent<AttributionManager>([this] {
      auto sdk = std::make_unique<LocalAttribution>();
      local = sdk.get();
      return std::unique_ptr<AttributionSdk>(std::move(sdk));
    });
    for (int i = 0; i < 3; ++i) loop.Tick(1.0 / 60);
    return local;
  }

  KeyBundle bundle;
  engine::Scene scene;
  engine::Loop loop{scene};
  LocalAttribution* local = nullptr;
};

TEST_F(AttributionTest, WithAKeyItStartsAndOnlyLogsTheOrganicConversion) {
  Keys("dev-key-0042", "");
  LocalAttribution* sdk = Launch();
  ASSERT_NE(sdk, nullptr);
  EXPECT_TRUE(sdk->IsStarted());
  EXPECT_FALSE(sdk->HasAppId()) << "off iOS the service takes no app id";
  ASSERT_FALSE(sdk->LogLines().empty());
  EXPECT_EQ(sdk->LogLines().back(), std::string("onConversionDataSuccess: ") + LocalAttribution::kOrganicConversion);
  // Looks through the whole log, not just the last line, since the key could have slipped out
  // while starting.
  for (const std::string& line : sdk->LogLines()) EXPECT_EQ(line.find("dev-key-0042"), std::string::npos) << line;
  EXPECT_EQ(sdk->ParseNotification(LocalAttribution::kOrganicConversion),
            (std::map<std::string, std::string>{{"status", "Organic"}}));
  EXPECT_TRUE(sdk->ParseNotification("not json").empty());
  // A member nested beyond any real payload is refused, not written back out
  // level by level.
  const std::string deep = "{\"status\": \"Organic\", \"extra\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
  // The readable status beside the nested member is not kept either: the whole notification gives
  // an empty map.
  EXPECT_TRUE(sdk->ParseNotification(deep).empty());
}

TEST_F(AttributionTest, IsLeftOffWithoutItsKeysOrInTheEditor) {
  struct Case {
    const char* what;
    const char* key;
    const char* storeId;
    DevicePlatform phone;
    bool editor;
    bool starts;
  };
  // A missing key turns the service off, iOS also needs the store id, Android does not, and the
  // editor wins even when both keys are there.
  for (const Case& c : std::vector<Case>{{"no key", "", "id1", DevicePlatform::Android, false, false},
                                         {"iOS without the store id", "k", "", DevicePlatform::IOS, false, false},
                                         {"iOS with it", "k", "id1", DevicePlatform::IOS, false, true},
                                         {"Android without it", "k", "", DevicePlatform::Android, false, true},
                                         {"the editor", "k", "id1", DevicePlatform::Android, true, false}}) {
    Keys(c.key, c.storeId);
    // Set anew for each row; the bundle's destructor removes the last override.
    OverrideDevicePlatform(c.phone);
    engine::Application::Info().isEditor = c.editor;
    LocalAttribution* sdk = Launch();
    // No backend at all and a backend that was not started both count as off.
    EXPECT_EQ(sdk != nullptr && sdk->IsStarted(), c.starts) << c.what;
    if (sdk && c.phone == DevicePlatform::IOS) {
      EXPECT_TRUE(sdk->HasAppId()) << c.what;
    }
    // Removes this row's manager before the next row rewrites the keys. The sdk pointer must not
    // be used after this.
    scene.Clear();
  }
}

}  // namespace

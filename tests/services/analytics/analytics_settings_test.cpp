/*
 * Checks that analytics settings are accepted as a whole or not at all. FromJson returns either an
 * object whose absent members have their defaults, or null with an error that names the bad
 * member. The shipped asset goes through Find, so an edit that makes it invalid fails here too.
 */
#include "services/analytics/analytics_settings.hpp"

#include <gtest/gtest.h>

#include "services/key_bundle.hpp"

namespace {

TEST(AnalyticsSettings, TheShippedAssetIsReadAndABadMemberRejectsTheAssetNamingIt) {
  engine::Resources::SetRoot(KeyBundle::ShippedAssets().string());
  const AnalyticsSettings& shipped = AnalyticsSettings::Find();
  EXPECT_FALSE(shipped.Path().empty()) << "the asset, not the built-in defaults";
  EXPECT_EQ(shipped.fileName, "analytics.jsonl");
  EXPECT_GT(shipped.fileLimitBytes, 0u);

  struct Case {
    const char* json;
    const char* member;
  };
  // Each object holds one bad member and leaves out the rest, which is allowed, so the rejection
  // can only come from that member. A count of 2.5 is refused and not cut to 2, and a file name
  // may not lead out of its folder.
  for (const Case& c : std::vector<Case>{{R"({"batchSize": 0})", "batchSize"},
                                         {R"({"batchSize": 2.5})", "batchSize"},
                                         {R"({"flushSeconds": -1})", "flushSeconds"},
                                         {R"({"flushSeconds": "soon"})", "flushSeconds"},
                                         {R"({"phone": "desktop"})", "phone"},
                                         {R"({"fileName": "../prefs.json"})", "fileName"},
                                         {R"({"fileName": ".."})", "fileName"},
                                         {R"({"fileLimitBytes": 10})", "fileLimitBytes"},
                                         {R"({"browserQueueBytes": 99999999})", "browserQueueBytes"},
                                         {R"({"heldBeforeConsent": -3})", "heldBeforeConsent"}}) {
    std::string error;
    EXPECT_EQ(AnalyticsSettings::FromJson(nlohmann::json::parse(c.json), error), nullptr) << c.json;
    EXPECT_NE(error.find(c.member), std::string::npos) << error;
  }
  std::string error;
  auto partial = AnalyticsSettings::FromJson(nlohmann::json::parse(R"({"batchSize": 5, "phone": "ios"})"), error);
  ASSERT_NE(partial, nullptr) << error;
  EXPECT_EQ(partial->batchSize, 5u);
  EXPECT_EQ(partial->phone, KeyManagement::Internal::DevicePlatform::IOS);
  // The comparison uses a fresh object, so the default can change without breaking this test.
  EXPECT_EQ(partial->pendingLimit, AnalyticsSettings().pendingLimit) << "a missing member keeps its default";
}

}  // namespace

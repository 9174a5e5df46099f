/*
 * Checks how a sandbox key turns into a configuration: the prefix that selects the sandbox, the
 * comma-separated options behind it, and what a bad option leaves behind. In these cases Parse
 * returns a usable configuration even for a bad key, with the problem listed in issues and the
 * field left at its default. The last test sends the key from the shipped assets through the same
 * two functions, so an edit to that asset can fail here.
 */
#include "services/adsdk/sandbox_ad_config.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/resources.hpp"
#include "services/key_bundle.hpp"
#include "services/keys/key_manager.hpp"

using KeyManagement::Internal::DevicePlatform;

TEST(SandboxAdConfig, ReadsEveryOptionAndKeepsDefaultsForTheRest) {
  const SandboxAdConfig defaults = SandboxAdConfig::Parse("sandbox:");
  EXPECT_TRUE(defaults.issues.empty());
  EXPECT_EQ(defaults.phone, DevicePlatform::Android);
  EXPECT_FALSE(defaults.seed.has_value());
  EXPECT_FALSE(defaults.offline);

  const SandboxAdConfig c =
      SandboxAdConfig::Parse("sandbox:phone=ios,init=0.25,load=2,fail=1,countdown=0,seed=18446744073709551615,offline");
  EXPECT_TRUE(c.issues.empty());
  EXPECT_EQ(c.phone, DevicePlatform::IOS);
  EXPECT_FLOAT_EQ(c.initSeconds, 0.25f);
  EXPECT_FLOAT_EQ(c.loadSeconds, 2);
  EXPECT_FLOAT_EQ(c.failRate, 1);
  EXPECT_FLOAT_EQ(c.countdownSeconds, 0);
  // This is the largest unsigned 64-bit value, which a detour through a signed or floating-point
  // number would change.
  EXPECT_EQ(c.seed, 18446744073709551615ull);
  EXPECT_TRUE(c.offline);
  EXPECT_FALSE(SandboxAdConfig::Selects("sandbo:fail=1"));
  EXPECT_FALSE(SandboxAdConfig::Selects("0123abcd"));
}

TEST(SandboxAdConfig, BadOptionsKeepTheirDefaultAndAreReportedWithoutTheirText) {
  struct Case {
    const char* key;
    const char* issue;
  };
  // Each key has exactly one fault, as the loop expects a single issue. The unknown option is
  // reported by position because its name could be part of a real key pasted by mistake. The empty
  // entry counts as a position but raises no issue: init is 1, the gap 2 and secretthing 3.
  const std::vector<Case> cases = {
      {"sandbox:fail=1.5", "option \"fail\" has a bad value and keeps its default"},
      {"sandbox:fail=-0.1", "option \"fail\" has a bad value and keeps its default"},
      {"sandbox:init=nan", "option \"init\" has a bad value and keeps its default"},
      {"sandbox:load=2s", "option \"load\" has a bad value and keeps its default"},
      {"sandbox:countdown=", "option \"countdown\" has a bad value and keeps its default"},
      {"sandbox:seed=-4", "option \"seed\" has a bad value and keeps its default"},
      {"sandbox:phone=windows", "option \"phone\" has a bad value and keeps its default"},
      {"sandbox:offline=yes", "option \"offline\" has a bad value and keeps its default"},
      {"sandbox:init=1,,secretthing=4", "option 3 is unknown and ignored"},
      {"sandbox:init", "option \"init\" has a bad value and keeps its default"},
  };
  const SandboxAdConfig defaults;
  for (const Case& c : cases) {
    const SandboxAdConfig config = SandboxAdConfig::Parse(c.key);
    ASSERT_EQ(config.issues.size(), 1u) << c.key;
    EXPECT_EQ(config.issues[0], c.issue) << c.key;
    EXPECT_FLOAT_EQ(config.failRate, defaults.failRate) << c.key;
    EXPECT_EQ(config.phone, defaults.phone) << c.key;
    EXPECT_FALSE(config.offline) << c.key;
  }
}

TEST(SandboxAdConfig, TheShippedKeyParsesCleanly) {
  // The root has to point at the shipped assets before the key manager is looked up.
  engine::Resources::SetRoot(KeyBundle::ShippedAssets().string());
  const KeyManager* keys = KeyManager::Find();
  ASSERT_NE(keys, nullptr);
  ASSERT_TRUE(SandboxAdConfig::Selects(keys->AdSdkKey().Key()));
  const SandboxAdConfig config = SandboxAdConfig::Parse(keys->AdSdkKey().Key());
  EXPECT_TRUE(config.issues.empty());
  EXPECT_FALSE(config.offline);
  EXPECT_GT(config.countdownSeconds, 0);
  EXPECT_LT(config.failRate, 1);
}

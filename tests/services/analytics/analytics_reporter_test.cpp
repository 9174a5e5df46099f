// The reporter between the hub and the analytics service: keys, consent and
// the moments the service flushes.
#include "services/analytics/analytics_reporter.hpp"

#include "analytics_fixture.hpp"
#include "engine/app_info.hpp"
#include "services/key_bundle.hpp"

namespace {

using KeyManagement::Internal::DevicePlatform;

// Writes what it is asked into the test's list, which outlives it.
class FakeAnalytics final : public AnalyticsSdk {
 public:
  // Only a reference is kept, so calls made while the service is being destroyed can still be read
  // afterwards.
  explicit FakeAnalytics(std::vector<std::string>& log) : calls(log) {}
  void SetVersionName(const std::string& version) override { calls.push_back("version " + version); }
  void Start(const AnalyticsSdkOptions& o, const std::string& key) override {
    options = o;
    calls.push_back("start " + key);
    started = true;
  }
  bool IsStarted() const override { return started; }
  void LogEvent(std::string_view id, const AnalyticsParameters& p) override {
    // Only the parameter "n" is written, and only if present, so an event reads as "log CarStopped
    // 1".
    const auto n = p.Find("n");
    calls.push_back("log " + std::string(id) + (n ? " " + std::string(*n) : ""));
  }
  void Flush() override { calls.push_back("flush"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
  // The time is summed and not logged, as a line for each frame would drown the calls under test.
  void Tick(float seconds) override { tickSeconds += seconds; }
  DevicePlatform ServedPlatform() const override { return platform; }

  std::vector<std::string>& calls;
  AnalyticsSdkOptions options;
  DevicePlatform platform = DevicePlatform::Android;
  float tickSeconds = 0;
  bool started = false;
};

class AnalyticsReporterTest : public AnalyticsTest {
 protected:
  AnalyticsReporterTest() {
    bundle.Write("KeyManagement/KeyManager.json",
                 R"({"type": "KeyManager", "analyticsKey": {"androidKey": "android-key", "iOSKey": "ios-key"}})");
  }
  // The base destructor clears the scene as well, but by then the calls list of this class is
  // already gone.
  ~AnalyticsReporterTest() override {
    scene.Clear();  // the services flush into the calls list as they go
    // The application info is global, so a value left at true would switch analytics off in later
    // tests.
    engine::Application::Info().isEditor = false;
  }
  AnalyticsReporter& Create(size_t held = 200, DevicePlatform platform = DevicePlatform::Android) {
    AnalyticsSdkFactory factory = [this, platform]() -> std::unique_ptr<AnalyticsSdk> {
      auto sdk = std::make_unique<FakeAnalytics>(calls);
      sdk->platform = platform;
      // The reporter owns the service; this pointer is only valid as long as the reporter keeps
      // it.
      fake = sdk.get();
      return sdk;
    };
    return scene.CreateObject("Analytics").AddComponent<AnalyticsReporter>(factory, held);
  }
  // Publishes the finished report directly, so no hub is needed. Inside this class the name hides
  // the fixture's Report struct.
  static void Report(int n) { AnalyticsEventInvoked("CarStopped", {{"n", std::to_string(n)}}).Invoke(); }
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  KeyBundle bundle;
  std::vector<std::string> calls;
  FakeAnalytics* fake = nullptr;
};

TEST_F(AnalyticsReporterTest, ReportsWaitForThePolicyAndThenGoOutInOrder) {
  AnalyticsReporter& reporter = Create();
  ASSERT_TRUE(reporter.IsConfigured());
  Report(1);
  Report(2);
  EXPECT_FALSE(reporter.IsInitialized());
  EXPECT_TRUE(calls.empty()) << "the service is not even started before the consent";
  EXPECT_EQ(reporter.HeldCount(), 2u);

  // Setting the value is enough: the service starts and the held reports go out inside this call,
  // without a frame in between.
  SetPolicyAccepted(true);
  EXPECT_TRUE(reporter.IsInitialized());
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"version " + engine::Application::Info().version,
                                                   "start android-key", "log CarStopped 1", "log CarStopped 2"}));
  EXPECT_TRUE(fake->options.crashReporting && fake->options.logging && fake->options.messaging &&
              fake->options.includeBackgroundSessionsInMetrics);
  EXPECT_EQ(fake->options.logLevel, AnalyticsLogLevel::Verbose);
  Report(3);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"log CarStopped 3"}));

  SetPolicyAccepted(false);  // the saved game was wiped
  Report(4);
  EXPECT_TRUE(calls.empty());
  // The second consent releases report 4 without another "version" or "start" call.
  SetPolicyAccepted(true);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"log CarStopped 4"})) << "started once, held again meanwhile";
}

TEST_F(AnalyticsReporterTest, OnlyTheFirstReportsAreHeldAndARunWithoutConsentSendsNothing) {
  AnalyticsReporter& reporter = Create(2);
  // With room for two, reports 1 and 2 are kept and 3 and 4 are dropped, so the oldest win.
  for (int i = 1; i <= 4; ++i) Report(i);
  EXPECT_EQ(reporter.HeldCount(), 2u);
  // The service was never started, so ending the scene must not even cause a flush.
  scene.Clear();
  EXPECT_TRUE(calls.empty());
}

TEST_F(AnalyticsReporterTest, HeldReportsBeyondTheBoundAreDroppedAfterConsentToo) {
  Create(2);
  for (int i = 1; i <= 3; ++i) Report(i);
  SetPolicyAccepted(true);
  const std::vector<std::string> sent = TakeCalls();
  // The first two calls are "version" and "start"; what follows must be the two held reports, with
  // the third lost for good.
  EXPECT_EQ(std::vector<std::string>(sent.begin() + 2, sent.end()),
            (std::vector<std::string>{"log CarStopped 1", "log CarStopped 2"}));
}

TEST_F(AnalyticsReporterTest, AnAcceptedPolicyStartsTheServiceAtOnce) {
  SetPolicyAccepted(true);
  // The consent is older than the reporter, so no change will announce it and the reporter has to
  // read the value itself.
  AnalyticsReporter& reporter = Create();
  EXPECT_TRUE(reporter.IsInitialized());
  Report(1);
  EXPECT_EQ(TakeCalls().back(), "log CarStopped 1");
}

TEST_F(AnalyticsReporterTest, TheKeyIsTheOneOfThePhoneTheServiceServes) {
  SetPolicyAccepted(true);
  Create(200, DevicePlatform::IOS);
  // Entry 0 is the version, entry 1 the start. The phone is the one the service names, whatever
  // machine the test runs on.
  EXPECT_EQ(TakeCalls()[1], "start ios-key");

  bundle.Write("KeyManagement/KeyManager.json",
               R"({"type": "KeyManager", "analyticsKey": {"androidKey": "android-key", "iOSKey": ""}})");
  // The Android key is still present, but an empty iOS key must not fall back to it.
  AnalyticsReporter& unkeyed = Create(200, DevicePlatform::IOS);
  EXPECT_FALSE(unkeyed.IsConfigured());
  EXPECT_EQ(unkeyed.Sdk(), nullptr) << "without a key the service is let go and every report dropped";
}

TEST_F(AnalyticsReporterTest, NoBackendOrTheEditorLeavesAnalyticsOff) {
  SetPolicyAccepted(true);
  // Without a factory argument there is nothing to create a service from, even though key and
  // consent are in place.
  AnalyticsReporter& none = scene.CreateObject("None").AddComponent<AnalyticsReporter>();
  EXPECT_FALSE(none.IsConfigured());
  engine::Application::Info().isEditor = true;
  // This reporter has a factory, a key and the consent, so the editor flag alone keeps it off.
  EXPECT_FALSE(Create().IsConfigured());
  Report(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(AnalyticsReporterTest, TheServiceFlushesWhenTheGamePausesIsHiddenOrEnds) {
  SetPolicyAccepted(true);
  AnalyticsReporter& reporter = Create();
  TakeCalls();
  // Of the two toggles only the one that pauses flushes. The application's own pause is passed on
  // to the service in both directions, with no flush added by the reporter.
  PauseToggled(false).Invoke();
  PauseToggled(true).Invoke();
  reporter.OnApplicationPause(true);
  reporter.OnApplicationPause(false);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"flush", "paused", "resumed"}));
  // 30 frames of 1/60 s make the 0.5 s expected below.
  Frames(30);
  EXPECT_NEAR(fake->tickSeconds, 0.5f, 1e-4f) << "real time drives the service's timer";
  // The fake goes away with its reporter, so from here on only the calls list may be read.
  scene.DestroyImmediate(reporter.gameObject());
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"flush"}));
}

}  // namespace

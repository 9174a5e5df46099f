/*
 * Drives the simulated ad network by hand: a test makes requests, advances time with Tick and
 * compares the lines its recording listener collected. A request or an expired timer only queues
 * its notification, and a later Tick delivers it, which is why many steps end with an extra tick
 * of zero seconds. Start brings the fixture's network to the initialised state and LoadReady
 * brings one unit to the ready state. The codes seen here are -1 for a failed load, and for a
 * failed display -2 without a ready ad, -3 while another is open and -4 without a presenter.
 */
#include "services/adsdk/sandbox_ad_network.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sandbox_test_support.hpp"
#include "services/adsdk/auto_close_ad_presenter.hpp"

namespace {

using Lines = std::vector<std::string>;

class SandboxAdNetworkTest : public ::testing::Test {
 protected:
  // An initialised network for the key; init takes 0.5 s unless the key says.
  void Start(const std::string& options) {
    network.SetSdkKey("sandbox:init=0.5," + options);
    network.SetRewardedListener(&listener);
    network.SetPresenter(&presenter);
    network.Initialize([this] { ++initialized; });
    // The first tick uses up the 0.5 s delay and the empty one delivers the callback that the
    // first has queued.
    Run(0.5f);
    Run(0);
    // A failed ASSERT leaves only this helper, so the calling test would still run on.
    ASSERT_EQ(initialized, 1);
  }
  void Run(float seconds) { network.Tick(seconds); }
  // Loads the unit and runs until its notification has been delivered.
  void LoadReady(const std::string& unit) {
    network.LoadRewardedAd(unit);
    // The time comes from the parsed key, so the helper fits a load of zero seconds as well as a
    // longer one.
    Run(network.Config().loadSeconds);
    Run(0);
    ASSERT_TRUE(network.IsRewardedAdReady(unit));
    // The "loaded" line is dropped here, so the test sees only what follows.
    listener.Take();
  }

  SandboxAdNetwork network;
  RecordingListener listener;
  RecordingPresenter presenter;
  int initialized = 0;
};

}  // namespace

TEST_F(SandboxAdNetworkTest, InitialisesAfterItsDelayOnRealTimeAndNeverOffline) {
  network.SetSdkKey("sandbox:init=1");
  network.Initialize([this] { ++initialized; });
  Run(0.6f);
  EXPECT_FALSE(network.IsInitialized());
  // 0.6 s and 0.4 s together reach the delay of 1 s; the state changes in this tick, one delivery
  // ahead of the callback.
  Run(0.4f);
  EXPECT_TRUE(network.IsInitialized());
  EXPECT_EQ(initialized, 0) << "the callback waits for the next delivery";
  Run(0);
  EXPECT_EQ(initialized, 1);
  Run(5);
  EXPECT_EQ(initialized, 1);

  SandboxAdNetwork offline;
  int calls = 0;
  offline.SetSdkKey("sandbox:init=0,offline");
  offline.Initialize([&] { ++calls; });
  // Even with a delay of zero, 100 simulated seconds must not initialise an offline network.
  for (int i = 0; i < 100; ++i) offline.Tick(1);
  EXPECT_FALSE(offline.IsInitialized());
  EXPECT_EQ(calls, 0);
}

TEST_F(SandboxAdNetworkTest, NotifiesOnlyFromTickNeverFromInsideACall) {
  network.SetSdkKey("sandbox:init=0,load=0,fail=0");
  network.SetRewardedListener(&listener);
  network.LoadRewardedAd("u");  // before initialisation
  EXPECT_TRUE(listener.log.empty());
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"failed u -1"}));

  network.Initialize([] {});
  Run(0);
  network.LoadRewardedAd("u");
  // No tick has run since the load began, so the unit is not ready and the show fails with -2. The
  // next tick delivers that failure first and only then finishes the load, so "loaded" comes one
  // tick later.
  network.ShowRewardedAd("u", "Revive");
  EXPECT_TRUE(listener.log.empty());
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"display failed u -2"}));
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"loaded u"}));
}

TEST_F(SandboxAdNetworkTest, FailuresFollowTheSeedAndTheRate) {
  // Which of 400 loads fail, each ready ad used up by a view closed at once.
  auto outcomes = [](const std::string& options) {
    // Every run gets its own network, so the pattern depends on the options alone and not on draws
    // made by an earlier run.
    SandboxAdNetwork n;
    AutoCloseAdPresenter close;
    n.SetSdkKey("sandbox:init=0,load=1,countdown=0," + options);
    n.SetPresenter(&close);
    n.Initialize([] {});
    n.Tick(0);
    std::string pattern;
    for (int i = 0; i < 400; ++i) {
      n.LoadRewardedAd("u");
      n.Tick(1);
      pattern += n.IsRewardedAdReady("u") ? '.' : 'x';
      // Showing uses up a ready ad, so the next round has to load again; after a failed load it
      // merely adds a display failure nobody listens to.
      n.ShowRewardedAd("u", "p");
      n.Tick(0);
    }
    EXPECT_EQ(n.Stats().loadFailures, static_cast<int>(std::count(pattern.begin(), pattern.end(), 'x')));
    return pattern;
  };
  const std::string a = outcomes("fail=0.25,seed=11");
  EXPECT_EQ(a, outcomes("fail=0.25,seed=11"));
  EXPECT_NE(a, outcomes("fail=0.25,seed=12"));
  const auto failures = std::count(a.begin(), a.end(), 'x');
  // A rate of 0.25 over 400 loads gives 100 failures on average, with a standard deviation of
  // about 8.7, so the bounds of 60 and 140 leave wide room for another seed.
  EXPECT_GT(failures, 60);
  EXPECT_LT(failures, 140);
  // The ends of the range must be exact: rate 0 lets no load fail and rate 1 lets none succeed,
  // whatever is drawn.
  EXPECT_EQ(outcomes("fail=0,seed=3"), std::string(400, '.'));
  EXPECT_EQ(outcomes("fail=1,seed=3"), std::string(400, 'x'));
}

TEST_F(SandboxAdNetworkTest, ACompletedViewEarnsAtTheEndOfTheCountdownAndReportsOnClose) {
  Start("load=0.5,fail=0,countdown=3");
  LoadReady("u");
  network.ShowRewardedAd("u", "Revive");
  EXPECT_FALSE(network.IsRewardedAdReady("u")) << "a shown ad is used up";
  EXPECT_EQ(presenter.opened, 0) << "the ad opens on the next tick";
  Run(1);
  ASSERT_NE(presenter.ad, nullptr);
  EXPECT_EQ(presenter.ad->State().placement, "Revive");
  EXPECT_FLOAT_EQ(presenter.ad->State().secondsRemaining, 3) << "the opening tick does not count";
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"displayed u"}));
  // 3 s less 1.5 s leaves 1.5 s, which the whole-second display rounds up to 2; an exact 1.0 below
  // stays 1.
  Run(1.5f);
  EXPECT_EQ(presenter.last.WholeSecondsRemaining(), 2);
  Run(0.5f);
  EXPECT_FLOAT_EQ(presenter.last.secondsRemaining, 1);
  EXPECT_EQ(presenter.last.WholeSecondsRemaining(), 1);
  EXPECT_FALSE(presenter.last.canClose);
  // This tick is longer than the 1 s left, and the remainder must stop at zero instead of going
  // negative.
  Run(1.5f);
  EXPECT_TRUE(presenter.last.canClose);
  EXPECT_TRUE(presenter.last.rewardEarned);
  EXPECT_EQ(presenter.last.secondsRemaining, 0);
  // The reward is already earned, yet its notification is held back until the ad closes.
  Run(10);
  EXPECT_TRUE(listener.Take().empty()) << "the game hears nothing while the ad is on screen";
  presenter.ad->Close();
  // The second call must not produce another reward or hidden line. It also relies on OnAdClosed
  // coming from a later tick, because that callback clears the pointer used here.
  presenter.ad->Close();
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"reward u", "hidden u"}));
  EXPECT_EQ(presenter.closed, 1);
  EXPECT_EQ(network.ShowingAd(), nullptr);
  EXPECT_EQ(network.Stats().rewards, 1);
}

TEST_F(SandboxAdNetworkTest, ClosingBeforeTheCountdownEndsGivesNoReward) {
  Start("load=0,fail=0,countdown=3");
  LoadReady("u");
  network.ShowRewardedAd("u", "MultiplyCurrency");
  Run(0);
  // 2.9 s of the 3 s countdown leave 0.1 s, so the close comes just too early for a reward.
  Run(2.9f);
  ASSERT_NE(presenter.ad, nullptr);
  presenter.ad->Close();
  // Time passing after the close must not finish the countdown and grant the reward late.
  Run(5);
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"displayed u", "hidden u"}));
  EXPECT_EQ(network.Stats().rewards, 0);
}

TEST_F(SandboxAdNetworkTest, ShowingFailsWithoutAPresenterOrAReadyAdOrWhileAnotherIsOpen) {
  Start("load=0,fail=0,countdown=1");
  network.ShowRewardedAd("u", "p");
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"display failed u -2"}));

  LoadReady("u");
  network.SetPresenter(nullptr);
  // The unit is ready this time, so the missing presenter is the only cause of the failure.
  network.ShowRewardedAd("u", "p");
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"display failed u -4"}));
  EXPECT_TRUE(network.IsRewardedAdReady("u")) << "a failed display keeps the ad";

  network.SetPresenter(&presenter);
  LoadReady("v");
  network.ShowRewardedAd("u", "p");
  // The first show takes the screen at once although its ad opens on the next tick. The second is
  // therefore refused with -3, not with -2, even though v reports itself as not ready by now.
  network.ShowRewardedAd("v", "q");
  EXPECT_FALSE(network.IsRewardedAdReady("v")) << "nothing is ready while an ad is on screen";
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"displayed u", "display failed v -3"}));
}

TEST_F(SandboxAdNetworkTest, APresenterReplacedWhileAnAdIsOpenHandsItOver) {
  Start("load=0,fail=0,countdown=1");
  LoadReady("u");
  network.ShowRewardedAd("u", "p");
  Run(0);
  ASSERT_EQ(presenter.opened, 1);
  RecordingPresenter second;
  // The old presenter is told of the close inside this call, while the new one gets the ad on the
  // next tick.
  network.SetPresenter(&second);
  EXPECT_EQ(presenter.closed, 1);
  Run(0);
  ASSERT_NE(second.ad, nullptr);
  Run(1);
  second.ad->Close();
  Run(0);
  // The handover stays between the presenters: the listener sees one "displayed" line although two
  // of them opened the ad.
  EXPECT_EQ(listener.Take(), (Lines{"displayed u", "reward u", "hidden u"}));

  LoadReady("u");
  network.SetPresenter(&presenter);
  network.ShowRewardedAd("u", "p");
  // The show was accepted while a presenter was set, so "displayed" is still delivered before the
  // failure that ends the view.
  network.SetPresenter(nullptr);  // nobody left to draw it
  Run(0);
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"displayed u", "display failed u -4"}));
  EXPECT_EQ(network.ShowingAd(), nullptr);
  // A completed view whose screen goes away ends as a completed view.
  LoadReady("u");
  network.SetPresenter(&presenter);
  network.ShowRewardedAd("u", "p");
  Run(0);
  Run(1);
  // The 1 s countdown has run out by now, so the view ends with its reward, where the unfinished
  // one above ended with -4.
  network.SetPresenter(nullptr);
  Run(0);
  Run(0);
  EXPECT_EQ(listener.Take(), (Lines{"displayed u", "reward u", "hidden u"}));
  EXPECT_EQ(network.ShowingAd(), nullptr);
}

TEST_F(SandboxAdNetworkTest, TheAutoClosePresenterWaitsOutTheCountdownAndCloses) {
  AutoCloseAdPresenter autoClose;
  Start("load=0,fail=0,countdown=2");
  network.SetPresenter(&autoClose);
  LoadReady("u");
  network.ShowRewardedAd("u", "Reward");
  // The first frame only opens the ad, so 59 frames count and about 1 s of the 2 s countdown is
  // left.
  for (int frame = 0; frame < 60; ++frame) Run(1.0f / 60);
  EXPECT_EQ(autoClose.ClosedCount(), 0);
  ASSERT_NE(network.ShowingAd(), nullptr);
  // That makes 122 frames in all: one opens the ad, 120 cover the 2 s countdown, and one is spare
  // for rounding in the repeated 1/60 steps.
  for (int frame = 0; frame < 62; ++frame) Run(1.0f / 60);
  EXPECT_EQ(autoClose.ClosedCount(), 1);
  Run(1.0f / 60);
  EXPECT_EQ(network.ShowingAd(), nullptr);
  EXPECT_EQ(listener.Take(), (Lines{"displayed u", "reward u", "hidden u"}));
}

TEST_F(SandboxAdNetworkTest, RecordsConsentFlagsAndDiagnostics) {
  // No key has been set and nothing initialised: the flags are kept from the moment they are
  // given.
  network.SetHasUserConsent(true);
  network.SetIsAgeRestrictedUser(false);
  network.SetDoNotSell(false);
  network.ShowDiagnostics();
  EXPECT_TRUE(network.Stats().hasUserConsent);
  EXPECT_FALSE(network.Stats().isAgeRestrictedUser);
  EXPECT_TRUE(network.Stats().shown);
}

namespace {
class RecordingDiagnostics final : public AdDiagnosticsPresenter {
 public:
  void OnDiagnosticsOpened(const AdDiagnosticsReport& report) override { reports.push_back(report); }
  std::vector<AdDiagnosticsReport> reports;
};
}  // namespace

TEST_F(SandboxAdNetworkTest, HandsItsDiagnosticsToThePresenterAtTheNextTick) {
  RecordingDiagnostics screen;
  network.SetDiagnosticsPresenter(&screen);
  Start("load=0.3,fail=0,countdown=1");
  network.SetHasUserConsent(true);
  network.LoadRewardedAd("u");
  network.ShowDiagnostics();
  network.ShowDiagnostics();
  EXPECT_TRUE(screen.reports.empty()) << "never from inside the call";
  Run(0);
  ASSERT_EQ(screen.reports.size(), 1u) << "two requests before a tick open it once";
  // This refers into the vector, so it stays valid only while no further report is pushed.
  const AdDiagnosticsReport& loading = screen.reports[0];
  EXPECT_EQ(loading.network, "Sandbox");
  EXPECT_TRUE(loading.initialized);
  ASSERT_EQ(loading.units.size(), 1u);
  EXPECT_EQ(loading.units[0].adUnitId, "u");
  EXPECT_EQ(loading.units[0].state, "Loading");
  EXPECT_EQ(loading.loadRequests, 1);
  EXPECT_TRUE(loading.hasUserConsent);
  EXPECT_FALSE(loading.isAgeRestrictedUser);
  EXPECT_FALSE(loading.doNotSell);

  Run(0.3f);
  Run(0);
  // Report can also be asked directly, without a request or a presenter, and gives the state of
  // that moment.
  EXPECT_EQ(network.Report().units[0].state, "Ready");
  network.ShowRewardedAd("u", "Revive");
  Run(0);
  EXPECT_EQ(network.Report().units[0].state, "Showing");
  EXPECT_EQ(network.Report().shows, 1);

  network.SetDiagnosticsPresenter(nullptr);
  network.ShowDiagnostics();
  Run(0);
  EXPECT_EQ(screen.reports.size(), 1u) << "nobody to draw it: nothing is called";
}

// The queue keeps its entries (and their ids' storage) from tick to tick: a
// long id followed by short ones, more entries than it keeps at first, and
// failures queued from inside a delivery all arrive once, in order, exact.
TEST_F(SandboxAdNetworkTest, QueuedNotificationsKeepTheirOrderAndExactIdsAcrossTicks) {
  class Reloading final : public RewardedAdListener {
   public:
    explicit Reloading(SandboxAdNetwork& n) : network(n) {}
    void OnRewardedAdFailed(const std::string& unit, int) override {
      log.push_back(unit);
      // Only the long id triggers a reload, since the short ones have at most five characters. The
      // counter is touched for long ids alone and limits the listener to one reload.
      if (unit.size() > 20 && reloads-- > 0) network.LoadRewardedAd("again-" + unit.substr(0, 3));
    }
    SandboxAdNetwork& network;
    int reloads = 1;
    Lines log;
  } reloading(network);
  // Initialize is never called in this test, so the loads fail whatever the delay says.
  network.SetSdkKey("sandbox:init=100");
  network.SetRewardedListener(&reloading);
  const std::string longId = "rewarded-unit-with-a-long-identifier-0123456789";
  Lines expected = {longId};
  network.LoadRewardedAd(longId);  // before initialisation: each load fails at the next tick
  for (int i = 0; i < 20; ++i) {
    // The ids vary in length, such as "0", "x5" and "xxx19", so characters left over in reused
    // storage would show up in the comparison.
    expected.push_back(std::string(static_cast<size_t>(i % 4), 'x') + std::to_string(i));
    network.LoadRewardedAd(expected.back());
  }
  Run(0);
  EXPECT_EQ(reloading.log, expected) << "a reload from inside the delivery waits for the next tick";
  reloading.log.clear();
  network.LoadRewardedAd("u");
  Run(0);
  // The reload was queued during the previous delivery, before "u" was requested, and so it comes
  // first.
  EXPECT_EQ(reloading.log, (Lines{"again-rew", "u"}));
  reloading.log.clear();
  Run(0);
  EXPECT_TRUE(reloading.log.empty());
}

/*
 * Drives the rewarded ad service against a sandbox network and compares the outcomes the game
 * would hear, in delivery order. The key text sets the sandbox's delays, failure rate and
 * countdown, and has to be written before CreateService, which builds the service. A request is
 * answered at once with AdFinished, or with AdStarted and the view's outcome in later frames.
 * Reading the log directly after a request therefore separates immediate answers from delayed
 * ones.
 */
#include "services/ads/rewarded_ad_service.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads_fixture.hpp"
#include "engine/random.hpp"
#include "services/adsdk/auto_close_ad_presenter.hpp"
#include "services/adsdk/sandbox_test_support.hpp"

namespace {
class RewardedAdServiceTest : public AdsTest {};
}  // namespace

TEST_F(RewardedAdServiceTest, AnswersARequestAtOnceWhenNoAdCanBeShown) {
  struct Case {
    const char* situation;
    const char* sdkKey;  // null: no KeyManager asset at all
    const char* androidUnit;
    bool editor;
    double secondsBefore;
    const char* expected;
    const char* currentSourceId;  // set once a request reaches the showing step
  };
  // Where ads cannot run at all the request is granted as Watched: with init=5 and a request after
  // 1 s, initialisation is still pending. NotReady is the answer once the network is up and has a
  // unit but no loaded ad, as with load=100 after 1 s.
  const std::vector<Case> cases = {
      {"no key asset", nullptr, "", false, 1, "Watched Revive", ""},
      {"empty keys", "", "", false, 1, "Watched Revive", ""},
      {"editor run", "sandbox:init=0,load=0,fail=0", "u", true, 1, "Watched Revive", ""},
      {"a network this build has no backend for", "0123abcd", "u", false, 1, "Watched Revive", ""},
      {"offline", "sandbox:init=0,offline", "u", false, 2, "Watched Revive", ""},
      {"initialisation pending", "sandbox:init=5", "u", false, 1, "Watched Revive", ""},
      {"no ad unit for the served phone", "sandbox:init=0,load=0,fail=0", "", false, 1, "Watched Revive", "Revive"},
      {"no ad loaded yet", "sandbox:init=0,load=100", "u", false, 1, "NotReady Revive", "Revive"},
      {"every load fails", "sandbox:init=0,load=0.1,fail=1", "u", false, 3, "NotReady Revive", "Revive"},
  };
  RecordingPresenter presenter;
  for (const Case& c : cases) {
    // Destroys the service of the previous case; otherwise both would hear the request and the log
    // would hold two answers.
    scene.Clear();
    // Both branches write the key file, because one bundle serves all cases and would still hold
    // the keys of the case before.
    if (c.sdkKey)
      bundle.WriteAdKeys(c.sdkKey, c.androidUnit, "ios-unit");
    else
      bundle.Write("KeyManagement/KeyManager.json", "{}");
    engine::Application::Info().isEditor = c.editor;
    RewardedAdService& service = CreateService(&presenter);
    RunSeconds(c.secondsBefore);
    TakeLog();
    Request("Revive");
    EXPECT_EQ(TakeLog(), Lines{c.expected}) << c.situation;
    // Another second of frames shows that the immediate answer is also the last one for this
    // request.
    RunSeconds(1);
    EXPECT_EQ(TakeLog(), Lines{}) << c.situation;
    EXPECT_EQ(presenter.opened, 0) << c.situation;
    // There is no sandbox to inspect when the key leads to another kind of network or to none.
    if (network) {
      EXPECT_EQ(network->Stats().shows, 0) << c.situation;
    }
    EXPECT_EQ(service.CurrentSourceId(), c.currentSourceId) << c.situation;
  }
}

TEST_F(RewardedAdServiceTest, ACompletedViewYieldsWatchedThenSkippedForItsSource) {
  bundle.WriteAdKeys("sandbox:init=0,load=0.2,fail=0,countdown=2", "u");
  RecordingPresenter presenter;
  CreateService(&presenter);
  RunSeconds(0.5);
  ASSERT_TRUE(network->IsRewardedAdReady("u"));
  EXPECT_TRUE(network->Stats().hasUserConsent);

  Request("MultiplyCurrency");
  EXPECT_EQ(TakeLog(), Lines{"AdStarted"}) << "nothing of the view is delivered inside the request";
  RunFrames(1);
  ASSERT_NE(presenter.ad, nullptr);
  EXPECT_EQ(presenter.ad->State().placement, "MultiplyCurrency");
  // 1 frame plus 114 is 115, short of the 120 frames of the 2 s countdown; the 12 frames that
  // follow bring it to 127 and past the end.
  RunSeconds(1.9);
  EXPECT_EQ(TakeLog(), Lines{});
  RunSeconds(0.2);
  ASSERT_TRUE(presenter.ad->State().rewardEarned);
  EXPECT_EQ(TakeLog(), Lines{}) << "the game hears of the reward when the ad has left the screen";
  presenter.ad->Close();
  RunFrames(1);
  // A completed view reports two outcomes, reward first and closing second, so a listener must not
  // take the Skipped as a withdrawal of the reward.
  EXPECT_EQ(TakeLog(), (Lines{"Watched MultiplyCurrency", "Skipped MultiplyCurrency"}));

  // Reloaded after the view: the next request shows a new ad.
  RunSeconds(0.5);
  Request("Reward");
  EXPECT_EQ(TakeLog(), Lines{"AdStarted"});
  RunFrames(1);
  presenter.ad->Close();
  RunFrames(2);
  EXPECT_EQ(TakeLog(), Lines{"Skipped Reward"}) << "closed before the countdown ended: no reward";
  EXPECT_EQ(network->Stats().shows, 2);
}

TEST_F(RewardedAdServiceTest, AViewThatCannotBeDisplayedEndsAsNotReady) {
  bundle.WriteAdKeys("sandbox:init=0,load=0,fail=0", "u");
  // With no presenter the show is still accepted, so AdStarted goes out and the failure follows a
  // frame later. A listener that reacts to AdStarted must expect NotReady after it.
  CreateService();  // nobody to draw the ad
  RunSeconds(0.2);
  Request("Revive");
  EXPECT_EQ(TakeLog(), Lines{"AdStarted"});
  RunFrames(1);
  EXPECT_EQ(TakeLog(), Lines{"NotReady Revive"});
}

TEST_F(RewardedAdServiceTest, ARequestDuringAViewDoesNotTakeOverItsReward) {
  bundle.WriteAdKeys("sandbox:init=0,load=0,fail=0,countdown=1", "u");
  RecordingPresenter presenter;
  RewardedAdService& service = CreateService(&presenter);
  RunSeconds(0.2);
  Request("Revive");
  RunSeconds(0.2);
  Request("GainCurrency");
  // The second request is refused at once without an AdStarted of its own, and the running view
  // keeps its source id, so the reward still goes to Revive.
  EXPECT_EQ(TakeLog(), (Lines{"AdStarted", "NotReady GainCurrency"}));
  EXPECT_EQ(service.CurrentSourceId(), "Revive");
  RunSeconds(1);
  presenter.ad->Close();
  RunFrames(1);
  EXPECT_EQ(TakeLog(), (Lines{"Watched Revive", "Skipped Revive"}));
}

TEST_F(RewardedAdServiceTest, AFailedLoadIsRetriedAtOnceWithoutLimit) {
  bundle.WriteAdKeys("sandbox:init=0,load=0.5,fail=1", "u");
  CreateService();
  int retriedAtOnce = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const int failuresBefore = network->Stats().loadFailures;
    const int requestsBefore = network->Stats().loadRequests;
    RunFrames(1);
    // A failure is delivered a frame after it happened; the reload follows
    // inside that delivery.
    if (network->Stats().loadRequests > requestsBefore && failuresBefore > 0) ++retriedAtOnce;
    // At most one load may be outstanding, so retrying at once does not pile up requests.
    EXPECT_LE(network->Stats().loadRequests - network->Stats().loadFailures, 1);
  }
  // A load of 30 frames plus one frame between loads is 31, and 600 / 31 is about 19, so 18 leaves
  // room for the start.
  EXPECT_GE(network->Stats().loadFailures, 18) << "10 s of 0.5 s loads, one frame between them";
  // All requests except the first must have been retries made in the frame that delivered a
  // failure.
  EXPECT_EQ(retriedAtOnce, network->Stats().loadRequests - 1);
}

TEST_F(RewardedAdServiceTest, TheAutoClosePresenterCompletesEveryViewOfAHeadlessRun) {
  bundle.WriteAdKeys("sandbox:init=0.5,load=0.5,fail=0.3,countdown=3,seed=5", "u");
  AutoCloseAdPresenter autoClose;
  CreateService(&autoClose);
  // Leaves time for 0.5 s of initialisation and several 0.5 s loads, since some may fail; the seed
  // in the key keeps the run repeatable.
  RunSeconds(3);
  Request("Revive");
  RunSeconds(4);
  EXPECT_EQ(TakeLog(), (Lines{"AdStarted", "Watched Revive", "Skipped Revive"}));
  EXPECT_EQ(autoClose.ClosedCount(), 1);
}

TEST_F(RewardedAdServiceTest, DestroyingTheServiceOnAnOutcomeStopsItCleanly) {
  bundle.WriteAdKeys("sandbox:init=0,load=0,fail=0,countdown=0", "u");
  AutoCloseAdPresenter autoClose;
  RewardedAdService& service = CreateService(&autoClose);
  engine::GameObject* object = &service.gameObject();
  Ondrel::Subscription destroyer = AdFinished::Subscribe([&](const AdFinished&) {
    // The pointer is cleared before the destruction, so a further outcome cannot destroy the
    // object twice.
    if (object) scene.DestroyImmediate(*std::exchange(object, nullptr));
  });
  RunSeconds(0.2);
  Request("Revive");
  RunSeconds(0.5);
  EXPECT_EQ(object, nullptr);
  // A view that ran to its end would add Skipped Revive; its absence shows that the destroyed
  // service no longer reports.
  EXPECT_EQ(TakeLog(), (Lines{"AdStarted", "Watched Revive"})) << "the hidden notification has no service left";
}

TEST_F(RewardedAdServiceTest, ASeededRunRepeatsItsOutcomesExactly) {
  // No seed in the key: the sandbox takes its seed from the global source.
  bundle.WriteAdKeys("sandbox:init=0.3,load=0.4,fail=0.5,countdown=1", "u");
  auto run = [this](uint64_t seed) {
    // Clears the scene before seeding, so that a service left from an earlier run cannot draw
    // numbers from the new sequence.
    scene.Clear();
    engine::Random::Seed(seed);
    AutoCloseAdPresenter autoClose;
    CreateService(&autoClose);
    TakeLog();
    for (int i = 0; i < 40; ++i) {
      // Requests come 21 frames apart while a view counts down for 60, so some arrive during a
      // view and the log mixes several outcomes.
      RunSeconds(0.35);
      // Numbered source ids tie each outcome to its request, so a shifted or swapped result
      // changes the log.
      Request("Revive" + std::to_string(i));
    }
    RunSeconds(2);
    // The service was given a pointer to autoClose, which ends with this call, so the scene has to
    // be cleared first.
    scene.Clear();
    return TakeLog();
  };
  const Lines first = run(99);
  EXPECT_EQ(first, run(99));
  EXPECT_NE(first, run(100));
  // Equal logs would prove little if no ad had been shown or none had been missing, so the run
  // must contain both kinds of outcome.
  EXPECT_NE(std::count(first.begin(), first.end(), "AdStarted"), 0);
  EXPECT_NE(std::find_if(first.begin(), first.end(), [](const std::string& l) { return l.rfind("NotReady", 0) == 0; }),
            first.end());
}

/*
 * Follows a random unlock from the tap to what is stored. The tap takes the price, a roulette
 * features locked cars in turn, and the purchase ends in one unlocked car or in the price given
 * back. OpenShop prepares the cars, the wallet and the open screen and empties both logs, so the
 * tests read only what their own steps caused. Several cases cut the roulette short, by leaving
 * the screen, by destroying it or by going on from a copy of the store as after a kill. The last
 * test checks the roulette's order and timing functions on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "collection_fixture.hpp"
#include "economy/collection/random_unlock_purchase.hpp"
#include "economy/collection/roulette.hpp"

namespace {
// Three cars are for sale. Taxi and Hatchback are of other types and must never be won.
const std::vector<CarSpec> kShop = {{"Racer", CollectibleType::Currency},
                                    {"Taxi", CollectibleType::RewardProgress},
                                    {"Jeep", CollectibleType::Currency},
                                    {"Bus", CollectibleType::Currency},
                                    {"Hatchback", CollectibleType::None}};
constexpr int32_t kPrice = 500;
}  // namespace

class RandomUnlockTest : public CollectionTest {
 protected:
  // The shop with `owned` of its cars already bought, a wallet, the screen open.
  void OpenShop(std::vector<const char*> owned, int32_t wallet) {
    UseCars(kShop);
    // Ownership is set before the screen is built and woken, so the button sees the right cars
    // from its first frame.
    for (const char* id : owned) Own(id);
    BuildScreen();
    unlock->SetCurrencyCost(kPrice);
    Begin();
    SetCurrency(wallet);
    Open();
    // Opening the screen features a car and may record events; both logs are emptied so that
    // counts start at the tap.
    events.Take();
    featuredLog.clear();
  }
  std::vector<std::string> Unlocks() {
    std::vector<std::string> out;
    // Taking the events empties the record, so a second call returns only later unlocks, and
    // events of other kinds are dropped. The rfind from position 0 matches a prefix only.
    for (const std::string& e : events.Take())
      if (e.rfind("CollectibleUnlocked", 0) == 0) out.push_back(e);
    return out;
  }
};

struct UnlockCase {
  const char* name;
  std::vector<const char*> owned;
  int32_t wallet;
  bool usable;
  int hops;  // of the roulette after a tap
};

class RandomUnlockTableTest : public RandomUnlockTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(RandomUnlockTableTest, ATapBuysOneLockedCarForThePriceWhenTheButtonIsUsable) {
  const UnlockCase& c = GetParam();
  OpenShop(c.owned, c.wallet);
  // Noted before the tap, because the purchase changes what Owned returns.
  const std::set<std::string> lockedBefore = [&] {
    std::set<std::string> ids;
    for (const char* id : {"Racer", "Jeep", "Bus"})
      if (!Owned(id)) ids.insert(id);
    return ids;
  }();
  EXPECT_EQ(IsUsable(unlockButton), c.usable);
  EXPECT_EQ(overlay->ActiveSelf(), !c.usable);
  EXPECT_EQ(priceLabel->GetText(), "500 coins");

  unlockButton->Press();  // a tap, whatever the button shows
  Tick(UnlockRandomCollectibleButton::AnimationDuration + 0.5f);
  const std::vector<std::string> unlocked = Unlocks();
  if (!c.usable) {
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(Currency(), c.wallet) << "nothing is taken from a wallet that cannot pay";
    EXPECT_TRUE(featuredLog.empty());
    return;
  }
  ASSERT_EQ(unlocked.size(), 1u);
  const std::string id = unlocked[0].substr(std::string("CollectibleUnlocked(").size());
  // The event reads CollectibleUnlocked(Jeep): the cut above leaves "Jeep)", and this one drops
  // the bracket.
  EXPECT_TRUE(lockedBefore.count(id.substr(0, id.size() - 1))) << unlocked[0] << " was not for sale";
  EXPECT_EQ(Currency(), c.wallet - kPrice);
  ASSERT_FALSE(featuredLog.empty());
  // The log also holds the winner, so 22 hops show as 23 entries.
  EXPECT_EQ(static_cast<int>(featuredLog.size()) - 1, c.hops) << "hops, then the winner";
  EXPECT_EQ("CollectibleUnlocked(" + featuredLog.back() + ")", unlocked[0]) << "the winner is featured";
  EXPECT_EQ(FeaturedCar(), featuredLog.back());
  // Usable again only if both money and cars remain: 5000 with three cars leaves 4500 and two
  // cars, while a wallet of exactly 500 is now empty.
  EXPECT_EQ(IsUsable(unlockButton), c.wallet - kPrice >= kPrice && lockedBefore.size() > 1);
}

// With three cars for sale the roulette hops 30 − ceil(30 / 4) = 22 times.
INSTANTIATE_TEST_SUITE_P(
    Collections, RandomUnlockTableTest,
    ::testing::Values(UnlockCase{"NoneLocked", {"Racer", "Jeep", "Bus"}, 5000, false, 0},
                      UnlockCase{"OneLocked", {"Racer", "Bus"}, 5000, true, 0},
                      UnlockCase{"AllLocked", {}, 5000, true, 22},
                      UnlockCase{"PriceEqualToTheWallet", {}, kPrice, true, 22},
                      UnlockCase{"OneCoinShort", {}, kPrice - 1, false, 0}),
    [](const ::testing::TestParamInfo<UnlockCase>& c) { return std::string(c.param.name); });

TEST_F(RandomUnlockTest, TheRouletteHopsInRoundsOverTheLockedCarsAndSlowsDown) {
  OpenShop({"Racer"}, 600);
  std::vector<double> times;
  std::vector<std::string> hops;
  // A second listener, since featuredLog keeps the ids but not the times.
  Ondrel::Subscription timing = CollectionElementFeatured::Subscribe([&](const CollectionElementFeatured& e) {
    times.push_back(engine::Time::GameTime());
    hops.push_back(e.Collectible->UniqueId());
  });
  const double start = engine::Time::GameTime();
  ASSERT_TRUE(Tap(unlockButton));
  EXPECT_EQ(Currency(), 100) << "the price is taken at the tap";
  EXPECT_FALSE(IsUsable(unlockButton));
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_TRUE(blocker->Enabled()) << "the screen takes no input while the roulette runs";
  Tick(UnlockRandomCollectibleButton::AnimationDuration + 0.2f);
  EXPECT_FALSE(blocker->Enabled());
  ASSERT_EQ(Unlocks().size(), 1u);

  // Two cars: 20 hops (ten rounds showing both), then the winner.
  ASSERT_EQ(hops.size(), 21u);
  for (size_t round = 0; round < 10; ++round) {
    // With two cars, round r is made of hops 2r and 2r + 1. The order within a round is free,
    // hence the set.
    const std::set<std::string> shown{hops[2 * round], hops[2 * round + 1]};
    EXPECT_EQ(shown, (std::set<std::string>{"Jeep", "Bus"})) << "round " << round;
  }
  // No gap may be shorter than the one before; the 1e-9 only absorbs rounding.
  for (size_t i = 2; i < 20; ++i) EXPECT_GE(times[i] - times[i - 1], times[i - 1] - times[i - 2] - 1e-9) << i;
  EXPECT_NEAR(times.back() - start, UnlockRandomCollectibleButton::AnimationDuration, 1.5 / 60);
  // 4 × (1 − 324/361) is about 0.41 s. Hops land on whole frames, so a frame and a half, 0.025 s,
  // is allowed.
  EXPECT_NEAR(times[20] - times[19], 4 * (1 - (18.0 / 19) * (18.0 / 19)), 1.5 / 60) << "the last gap";
}

TEST_F(RandomUnlockTest, ManyTapsDuringTheRouletteTakeThePriceOnce) {
  // Enough for six purchases, so a second charge would show in the wallet and not be stopped by
  // lack of money.
  OpenShop({}, 3000);
  ASSERT_TRUE(Tap(unlockButton));
  for (int i = 0; i < 12; ++i) {
    // Twelve presses over 3 s all fall within the roulette; the 2 s after the loop let it finish.
    unlockButton->Press();  // even taps that reach the button past the blocker
    Tick(0.25f);
  }
  Tick(2);
  EXPECT_EQ(Unlocks().size(), 1u);
  EXPECT_EQ(Currency(), 2500);
}

TEST_F(RandomUnlockTest, LeavingTheScreenMidRouletteEndsInExactlyOneUnlock) {
  // Pays for two purchases, the one cut short and the one made after coming back.
  OpenShop({}, 1000);
  ASSERT_TRUE(Tap(unlockButton));
  Tick(1);
  BackToHomeRequested().Invoke();
  Tick(0.5f);
  EXPECT_FALSE(ContentActive(*panel));
  EXPECT_EQ(Unlocks().size(), 1u) << "the purchase ends when the screen goes";
  EXPECT_EQ(Currency(), 500);
  EXPECT_FALSE(blocker->Enabled());
  featuredLog.clear();
  Tick(5);
  EXPECT_TRUE(featuredLog.empty()) << "the roulette does not go on behind the home screen";
  EXPECT_TRUE(Unlocks().empty());

  // Back on the screen, the next purchase works as the first did.
  Open();
  ASSERT_TRUE(Tap(unlockButton));
  Tick(5);
  EXPECT_EQ(Unlocks().size(), 1u);
  EXPECT_EQ(Currency(), 0);
}

TEST_F(RandomUnlockTest, TheScreenDestroyedMidRouletteStillGivesTheCar) {
  OpenShop({}, 500);
  ASSERT_TRUE(Tap(unlockButton));
  Tick(1);
  // The button, blocker and slots go with the panel, so only the events and the wallet may be read
  // from here on.
  scene.DestroyImmediate(panel->gameObject());
  EXPECT_EQ(Unlocks().size(), 1u);
  EXPECT_EQ(Currency(), 0);
}

TEST_F(RandomUnlockTest, APurchaseThatFindsNoCarLeftKeepsTheCoins) {
  OpenShop({"Racer"}, 700);
  ASSERT_TRUE(Tap(unlockButton));
  Tick(1);
  // Both cars on sale are unlocked some other way while the roulette runs.
  CarNamed("Jeep")->Unlock();
  CarNamed("Bus")->Unlock();
  // The two unlocks above recorded events of their own, which must not count as the purchase's.
  events.Take();
  Tick(4);
  EXPECT_TRUE(Unlocks().empty());
  // The tap left 200; the 500 came back.
  EXPECT_EQ(Currency(), 700);
  EXPECT_FALSE(IsUsable(unlockButton)) << "nothing is left to buy";
}

TEST_F(RandomUnlockTest, TheLastCarUnlocksWithinTheTapAndTheButtonStaysDisabled) {
  OpenShop({"Racer", "Jeep"}, 5000);
  ASSERT_TRUE(Tap(unlockButton));
  EXPECT_EQ(Unlocks(), std::vector<std::string>{"CollectibleUnlocked(Bus)"});
  EXPECT_FALSE(blocker->Enabled());
  // One entry: the winner alone, with no hops before it.
  EXPECT_EQ(featuredLog, std::vector<std::string>{"Bus"});
  EXPECT_FALSE(IsUsable(unlockButton));
  EXPECT_TRUE(overlay->ActiveSelf());
  // The largest possible wallet rules out the price as the reason the button is disabled.
  SetCurrency(std::numeric_limits<int32_t>::max());
  EXPECT_FALSE(IsUsable(unlockButton));
}

// A kill mid-roulette: the next start reads the store as it stood then,
// from which a start with `carLeft` false finds every car bought meanwhile.
class KilledPurchaseTest : public RandomUnlockTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledPurchaseTest, APurchaseCutOffByAKillIsCompletedAtTheNextStart) {
  const bool carLeft = GetParam();
  OpenShop({"Racer"}, 800);
  ASSERT_TRUE(Tap(unlockButton));
  Tick(1);
  // A copy of the entries, so what this run stores later does not reach it.
  engine::MemoryStore killed(store.Entries());
  scene.DestroyImmediate(panel->gameObject());  // this run's own end, which the kill never reached
  Prefs::SetBackend(&killed);
  // Announces the new backend, so that the reads below come from the copy: 800 less the price is
  // 300.
  PrefsChanged().Invoke();
  EXPECT_EQ(Currency(), 300) << "the price was stored as taken";
  EXPECT_EQ(RandomUnlockPurchase::OpenPrice(), kPrice) << "with the purchase marked open";
  EXPECT_FALSE(Owned("Jeep") || Owned("Bus"));
  if (!carLeft) {
    Own("Jeep");
    Own("Bus");
  }
  events.Take();

  scene.CreateObject("Recovery").AddComponent<PendingRandomUnlockRecovery>();
  Tick(0.1f);
  EXPECT_EQ(Unlocks().size(), carLeft ? 1u : 0u);
  EXPECT_EQ(Currency(), carLeft ? 300 : 800) << "one car for one price, or the price back";

  // What the recovery did is stored, and a further start does nothing more.
  engine::MemoryStore restarted(killed.Entries());
  Prefs::SetBackend(&restarted);
  PrefsChanged().Invoke();
  EXPECT_EQ(RandomUnlockPurchase::OpenPrice(), 0);
  EXPECT_EQ(Currency(), carLeft ? 300 : 800);
  // With a car left, exactly one of the two is owned, which the != checks; otherwise both already
  // were.
  EXPECT_TRUE(carLeft ? Owned("Jeep") != Owned("Bus") : Owned("Jeep") && Owned("Bus"));
  scene.CreateObject("Recovery").AddComponent<PendingRandomUnlockRecovery>();
  Tick(0.1f);
  EXPECT_TRUE(Unlocks().empty());
  EXPECT_EQ(Currency(), carLeft ? 300 : 800);
  // The copies are locals of this test, so the backend must point to the fixture's store again
  // before they go.
  Prefs::SetBackend(&store);
}

INSTANTIATE_TEST_SUITE_P(Starts, KilledPurchaseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& c) { return c.param ? "CarLeft" : "NoCarLeft"; });

// The button keeps the hops and the draw between purchases: what a previous
// roulette left in them must not show in the next.
TEST(Roulette, EveryRoundShowsEachCarOnceAfterARefill) {
  std::vector<int> jumps, pool;
  // The expected hops follow 30 − ceil(30 / (cars + 1)): 30 − 15 = 15 for one car, 30 − 5 = 25 for
  // five. The sizes go up and down so that leftovers in the reused vectors would show.
  for (auto [cars, hops] : {std::pair{40, 29}, std::pair{1, 15}, std::pair{2, 20}, std::pair{5, 25}, std::pair{29, 29}}) {
    std::vector<int> candidates(static_cast<size_t>(cars));
    for (int i = 0; i < cars; ++i) candidates[static_cast<size_t>(i)] = i;
    Roulette::GenerateJumps(candidates, 30, jumps, pool);
    ASSERT_EQ(static_cast<int>(jumps.size()), hops) << cars << " cars";
    // Whole rounds only: five cars give five of them, and 40 cars with 29 hops give none.
    for (size_t round = 0; round + static_cast<size_t>(cars) <= jumps.size(); round += static_cast<size_t>(cars)) {
      std::vector<int> shown(jumps.begin() + static_cast<std::ptrdiff_t>(round),
                             jumps.begin() + static_cast<std::ptrdiff_t>(round) + cars);
      std::sort(shown.begin(), shown.end());
      EXPECT_EQ(shown, candidates) << cars << " cars, round from hop " << round;
    }
  }
  EXPECT_TRUE(Roulette::GenerateJumps(std::vector<int>{}, 30).empty());
  EXPECT_FLOAT_EQ(Roulette::JumpTime(0, 20, 4), 0);
  EXPECT_FLOAT_EQ(Roulette::JumpTime(19, 20, 4), 4);
}

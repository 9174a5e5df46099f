/*
 * Checks that an unlock pops the toast with that car's picture, whether rewarded or bought, and
 * that the toast leaves after its stay.
 */
#include <gtest/gtest.h>

#include "collection_fixture.hpp"

class UnlockToastTest : public CollectionTest {
 protected:
  UnlockToastTest() {
    UseCars({{"Racer", CollectibleType::Currency}, {"Taxi", CollectibleType::RewardProgress}});
    BuildScreen();
    unlock->SetCurrencyCost(500);
    Begin();
  }
  std::string ToastCar() const {
    const Picture* p = toastPicture->GetPicture();
    return p ? p->Name() : "";
  }
};

TEST_F(UnlockToastTest, ARewardsUnlockAndABoughtOneEachPopTheToastWithTheirCar) {
  EXPECT_FALSE(ContentActive(*toast));
  CarNamed("Taxi")->Unlock();  // as the reward panel's car reward does
  Tick(0.3f);
  EXPECT_TRUE(toast->IsShown());
  EXPECT_EQ(ToastCar(), "TaxiPreview");
  // Ends 0.1 s past ShowDuration, counted from the unlock, with the toast still up; 0.6 s later it
  // must be gone.
  Tick(toast->ShowDuration() - 0.2f);
  EXPECT_TRUE(toast->IsShown());
  Tick(0.6f);
  EXPECT_FALSE(ContentActive(*toast)) << "it stays its time and pops out";

  SetCurrency(500);
  Open();
  ASSERT_TRUE(Tap(unlockButton));  // the one car for sale: unlocked within the tap
  Tick(0.3f);
  EXPECT_TRUE(toast->IsShown());
  EXPECT_EQ(ToastCar(), "RacerPreview");
}

TEST_F(UnlockToastTest, ASecondUnlockWhileItIsUpStartsItsStayOver) {
  CarNamed("Taxi")->Unlock();
  Tick(2);
  CarNamed("Racer")->Unlock();
  // Read without a frame in between: the picture changes within the unlock call.
  EXPECT_EQ(ToastCar(), "RacerPreview");
  Tick(toast->ShowDuration());
  EXPECT_TRUE(toast->IsShown()) << "the stay restarted with the second show";
  Tick(0.6f);
  EXPECT_FALSE(ContentActive(*toast));
}

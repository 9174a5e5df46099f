#include <gtest/gtest.h>

#include "collection_fixture.hpp"

namespace {
const engine::Color kWhite{1, 1, 1, 1};

// Four shop cars for three slots, one reward car, no free car.
const std::vector<CarSpec> kCars = {{"Racer", CollectibleType::Currency, 70},   {"Taxi", CollectibleType::RewardProgress},
                                    {"Jeep", CollectibleType::Currency, 60},    {"Bus", CollectibleType::Currency},
                                    {"Van", CollectibleType::Currency, 40}};
}  // namespace

class CollectionScreenTest : public CollectionTest {
 protected:
  CollectionScreenTest() {
    UseCars(kCars);
    BuildScreen();
    Begin();
  }
};

TEST_F(CollectionScreenTest, TheSectionsAndTabsFillFromTheCollectionAsset) {
  EXPECT_FALSE(ContentActive(*panel));
  Open();
  EXPECT_TRUE(panel->IsShown());
  // The shop opens first, its first car featured; the other sections wait.
  EXPECT_EQ(SlotCars(0), (std::vector<std::string>{"Racer", "Jeep", "Bus"})) << "the first cars, in collection order";
  EXPECT_FALSE(sections[1]->gameObject().ActiveSelf());
  EXPECT_FALSE(sections[2]->gameObject().ActiveSelf());
  EXPECT_TRUE(tabs[0]->IsOn());
  EXPECT_EQ(FeaturedCar(), "Racer");
  EXPECT_EQ(scoreLabel->GetText(), "70 points");
  EXPECT_EQ(sections[0]->gameObject().FindChild("Title")->GetComponent<engine::Text>()->GetText(),
            "CollectionSectionCurrency");
  EXPECT_EQ(sections[1]->gameObject().FindChild("Title")->GetComponent<engine::Text>()->GetText(),
            "CollectionSectionRewardProgress");

  tabs[1]->SetIsOn(true);
  EXPECT_FALSE(tabs[0]->IsOn());
  EXPECT_TRUE(sections[1]->gameObject().ActiveSelf());
  EXPECT_FALSE(sections[0]->gameObject().ActiveSelf());
  EXPECT_EQ(SlotCars(1), std::vector<std::string>{"Taxi"});
  EXPECT_FALSE(Shown(*sectionSlots[1][1])) << "a slot without a car hides";
  EXPECT_EQ(FeaturedCar(), "Taxi");

  // A section without cars features nothing: the card and the score hide.
  tabs[2]->SetIsOn(true);
  EXPECT_TRUE(SlotCars(2).empty());
  EXPECT_FALSE(Shown(*featured));
  EXPECT_FALSE(scoreLabel->gameObject().ActiveInHierarchy());

  // Closed and opened again: the section last shown is still the one shown.
  BackToHomeRequested().Invoke();
  Tick(0.4f);
  EXPECT_FALSE(ContentActive(*panel));
  Open();
  EXPECT_TRUE(sections[2]->gameObject().ActiveSelf());
  EXPECT_FALSE(sections[0]->gameObject().ActiveSelf());
}

TEST_F(CollectionScreenTest, AClickFeaturesItsCarAndMovesTheBorder) {
  Open();
  CollectionElement& jeep = *sectionSlots[0][1];
  jeep.Click();
  EXPECT_EQ(FeaturedCar(), "Jeep");
  EXPECT_EQ(scoreLabel->GetText(), "60 points");
  EXPECT_TRUE(Bordered(jeep));
  EXPECT_FALSE(Bordered(*sectionSlots[0][0]));
  EXPECT_FALSE(Bordered(*sectionSlots[0][2]));

  featuredLog.clear();
  sectionSlots[1][1]->Click();  // an empty slot
  EXPECT_TRUE(featuredLog.empty());
}

TEST_F(CollectionScreenTest, LockedCarsAreTintedAndMarkedUntilTheyAreUnlocked) {
  Own("Jeep");
  Open();
  CollectionElement& racer = *sectionSlots[0][0];
  EXPECT_EQ(Tint(racer), kLocked);
  EXPECT_TRUE(LockShown(racer));
  EXPECT_EQ(Tint(*sectionSlots[0][1]), kWhite) << "an owned car is drawn untinted";
  EXPECT_FALSE(LockShown(*sectionSlots[0][1]));
  EXPECT_TRUE(LockShown(*featured));

  // Unlocked while the screen is open (a reward, say): the slot and the
  // featured card lose the tint and the lock at once.
  CarNamed("Racer")->Unlock();
  EXPECT_EQ(Tint(racer), kWhite);
  EXPECT_FALSE(LockShown(racer));
  EXPECT_EQ(Tint(*featured), kWhite);
  EXPECT_FALSE(LockShown(*featured));
}

TEST_F(CollectionScreenTest, EveryPlaceShowsTheCarsOwnPicture) {
  const Picture rendered("RacerRendered", engine::Sprite{{}, {}, 42});
  CarNamed("Racer")->SetPreview(&rendered);
  Open();
  for (const CollectionElement* e : {sectionSlots[0][0], featured}) {
    const auto* image = e->gameObject().FindChild("Picture")->GetComponent<engine::Image>();
    EXPECT_EQ(image->GetSprite().texture, 42u);
  }
  // A car still on its authored picture shows that one.
  const auto* jeep = sectionSlots[0][1]->gameObject().FindChild("Picture")->GetComponent<engine::Image>();
  EXPECT_EQ(jeep->GetSprite(), (engine::Sprite{"icons", "car"}));
}

class CollectionWithoutAssetTest : public CollectionTest {};

TEST_F(CollectionWithoutAssetTest, TheScreenStillOpensEmptyAndOffersNothingToBuy) {
  UseCars({{"Racer", CollectibleType::Currency}}, false);
  BuildScreen();
  Begin();
  SetCurrency(5000);
  Open();
  EXPECT_TRUE(panel->IsShown());
  for (size_t s = 0; s < sections.size(); ++s) EXPECT_TRUE(SlotCars(s).empty());
  EXPECT_FALSE(Shown(*featured));
  EXPECT_FALSE(unlock->gameObject().ActiveSelf()) << "no random unlock without a collection";
}

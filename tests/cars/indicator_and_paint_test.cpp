/*
 * Checks the marker above a controlled car and the look a car gets at spawn. The marker shows only
 * while its car holds control and the game is not paused; a swipe or the loss of the car ahead
 * hands control on, and the tests send those events by hand and look at once. The paint and
 * premium tests set up a template first and read the renderers of the cars spawned from it.
 */
#include "cars/color_palette.hpp"
#include "level/road_fixture.hpp"

namespace {

// Two cars queued in a closed lane beside an open one: the head holds control.
class IndicatorTest : public RoadTest {
 protected:
  void QueueTwoCars() {
    Lane& open = MakeLane(-2.5f);
    Lane& closed = MakeLane(0, 0, 40);
    auto& t = CarTemplate("Sedan");
    headCar = &Spawn(t, closed, &open);
    nextCar = &Spawn(t, closed, &open);
  }
  Car* headCar = nullptr;
  Car* nextCar = nullptr;
};

TEST_F(IndicatorTest, TheControlledCarsMarkerBouncesHidesInAPauseAndGoesForGoodAfterTheLaneChange) {
  QueueTwoCars();
  Car& head = *headCar;
  Car& next = *nextCar;
  auto* indicator = head.GetComponent<CarIndicator>();
  EXPECT_TRUE(indicator->Indicator()->ActiveSelf());
  EXPECT_FALSE(next.GetComponent<CarIndicator>()->Indicator()->ActiveSelf());
  // 0.25 above the body: centre 0.5 + extent 0.5 + 0.25
  const float rest = indicator->Indicator()->GetTransform().LocalPosition().y;
  EXPECT_FLOAT_EQ(rest, 1.25f);
  Seconds(0.5);
  // Sampled once, half a second into the bounce, so a change to its height or period can fail this
  // line.
  EXPECT_GT(indicator->Indicator()->GetTransform().LocalPosition().y, rest + 0.5f);
  PauseToggled::Invoke(PauseToggled(true));
  EXPECT_FALSE(indicator->Indicator()->ActiveSelf());
  PauseToggled::Invoke(PauseToggled(false));
  EXPECT_TRUE(indicator->Indicator()->ActiveSelf());
  SwipeEndDetected::Invoke(SwipeEndDetected(SwipeDirection::Right, {0, 0}, {10, 0}, false));
  EXPECT_FALSE(indicator->Indicator()->ActiveSelf());
  PauseToggled::Invoke(PauseToggled(true));
  PauseToggled::Invoke(PauseToggled(false));
  // The resume brings back only the marker of a car that still holds control; this one gave it up
  // with the swipe.
  EXPECT_FALSE(indicator->Indicator()->ActiveSelf());
  EXPECT_TRUE(next.GetComponent<CarIndicator>()->Indicator()->ActiveSelf());
}

TEST_F(IndicatorTest, ControlGainedDuringAPauseShowsTheMarkerOnlyOnResume) {
  QueueTwoCars();
  auto* indicator = nextCar->GetComponent<CarIndicator>();
  PauseToggled(true).Invoke();  // a revive offer on screen
  CarDespawned(headCar).Invoke();  // the crashed head is cleared away
  // IsVisible tells whether the marker is due outside a pause, ActiveSelf whether its object is
  // switched on now, so the two differ here.
  ASSERT_TRUE(indicator->IsVisible()) << "the next car holds control";
  EXPECT_FALSE(indicator->Indicator()->ActiveSelf()) << "but its marker waits for the game";
  Seconds(0.5);
  EXPECT_FALSE(indicator->Indicator()->ActiveSelf());
  PauseToggled(false).Invoke();
  EXPECT_TRUE(indicator->Indicator()->ActiveSelf());
}

TEST_F(IndicatorTest, PremiumCarsGetThePremiumMarker) {
  Lane& lane = MakeLane(0);
  auto& freeTemplate = CarTemplate("Sedan");
  auto& premiumTemplate = CarTemplate("Racer", {{0, 0.5f, 0}, {0.5f, 0.5f, 1}}, CollectibleType::Currency);
  // Both templates get the premium parts, so the free car proves that the collectible type picks
  // them, not their being set.
  for (engine::GameObject* t : {&freeTemplate, &premiumTemplate}) {
    auto& indicator = *t->GetComponent<CarIndicator>();
    indicator.premiumMesh = "Star";
    indicator.premiumMaterial = "Gold";
    indicator.premiumOutlineMesh = "StarOutline";
  }
  Car& free = Spawn(freeTemplate, lane);
  Car& premium = Spawn(premiumTemplate, lane);
  auto marker = [](Car& car) { return car.gameObject().FindChild("Indicator")->GetComponent<TestRenderer>(); };
  auto outline = [](Car& car) { return car.gameObject().FindChild("Outline")->GetComponent<TestRenderer>(); };
  EXPECT_EQ(marker(free)->mesh, "Arrow");
  EXPECT_EQ(marker(free)->material, "Default");
  EXPECT_EQ(marker(premium)->mesh, "Star");
  EXPECT_EQ(marker(premium)->material, "Gold");
  EXPECT_EQ(outline(premium)->mesh, "StarOutline");
  EXPECT_EQ(outline(free)->mesh, "Arrow");
}

TEST_F(IndicatorTest, PaletteColoursAndTheBodySlot) {
  ColorPalette empty;
  EXPECT_EQ(empty.GetRandomColor(), (engine::Color{1, 1, 1, 1}));
  ColorPalette red;
  // One colour per palette makes the random pick certain.
  red.Colors = {{1, 0, 0, 1}};
  ColorPalette blue;
  blue.Colors = {{0, 0, 1, 1}};
  auto& t = CarTemplate("Sedan");
  t.GetComponent<ColorRandomizer>()->defaultColorPalette = &red;
  // Cars in the open lane are painted from this palette, cars in the closed lane from the default
  // one.
  t.GetComponent<ColorRandomizer>()->npcColorPalette = &blue;
  Lane& open = MakeLane(0);
  Lane& closed = MakeLane(2.5f, 0, 40);
  auto body = [](Car& car) { return car.gameObject().FindChild("Body")->GetComponent<TestRenderer>()->colors[1]; };
  Car& a = Spawn(t, open);
  Car& b = Spawn(t, closed);
  EXPECT_EQ(body(a), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(body(b), (engine::Color{1, 0, 0, 1}));

  auto& single = CarTemplate("Mono");
  // The paint goes to slot 1. A body with slot 0 alone has nowhere to take it and keeps its grey.
  single.FindChild("Body")->GetComponent<TestRenderer>()->colors = {{0.5f, 0.5f, 0.5f, 1}};
  single.GetComponent<ColorRandomizer>()->npcColorPalette = &blue;
  Car& c = Spawn(single, open);
  EXPECT_EQ(c.gameObject().FindChild("Body")->GetComponent<TestRenderer>()->colors[0], (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace

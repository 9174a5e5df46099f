#include "scoring/close_call_utils.hpp"

#include "level/road_fixture.hpp"

namespace {

// The steering car (from a closed lane: multiplier 2, speed 10, average 15)
// against cars of an open lane at speed 10 (average 10): over a 0.35 s
// slide the others are predicted 1.75 units further back.
class CloseCallTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    templ = &CarTemplate("Sedan");  // length 2
    closed = &MakeLane(0, 0, 50);
    open = &MakeLane(-2.5f);
    steering = &Spawn(*templ, *closed, open);  // front at z = 0
  }
  // Another car of the open lane whose rear stands this far ahead of the steering car's front.
  Car& Other(float rearAhead) {
    Car& c = Spawn(*templ, *open);
    c.transform().SetPosition({-2.5f, 0, rearAhead + 1});
    return c;
  }
  bool Check() const { return CloseCallUtils::IsCloseCall(*steering, *open, 0.35f); }

  const engine::GameObject* templ = nullptr;
  Lane* closed = nullptr;
  Lane* open = nullptr;
  Car* steering = nullptr;
};

TEST_F(CloseCallTest, AnEmptyLaneIsNoCloseCall) { EXPECT_FALSE(Check()); }

TEST_F(CloseCallTest, ThePredictedGapDecides) {
  const struct {
    float rearAhead;
    bool closeCall;
  } cases[] = {
      {3.0f, true},     // predicted gap 1.25
      {1.0f, false},    // predicted overlap
      {4.0f, false},    // predicted gap 2.25
      {3.75f, true},    // exactly the margin
      {1.75f, false},   // touching
      {-4.0f, true},    // a car behind: predicted 1.75 behind the steering car
  };
  for (const auto& c : cases) {
    Car& other = Other(c.rearAhead);
    EXPECT_EQ(Check(), c.closeCall) << c.rearAhead;
    scene.DestroyImmediate(other.gameObject());
  }
  EXPECT_FLOAT_EQ(CloseCallUtils::CalculateDistanceDelta(*steering, Other(10), 0.35f), 1.75f);
}

TEST_F(CloseCallTest, OneCloseCarIsEnoughEvenBesideAnOverlappingOne) {
  Other(1.0f);
  Other(8.0f);
  EXPECT_FALSE(Check());
  Other(3.0f);
  EXPECT_TRUE(Check());
}

TEST(CloseCallBoxes, VerticalRangesThatMissNeverMakeACloseCall) {
  engine::Bounds s{{0, 0.5f, 0}, {0.5f, 0.5f, 1}};
  engine::Bounds o{{2.5f, 5, 2.5f}, {0.5f, 0.5f, 1}};
  EXPECT_FALSE(CloseCallUtils::IsCloseCall(s, o, 2));
  o.center.y = 0.5f;
  EXPECT_TRUE(CloseCallUtils::IsCloseCall(s, o, 2));
}

}  // namespace

// The built-in player sees the road through the camera, judges speeds from
// what moves, and foresees a lane change by its own picture of the road.
#include "app/autoplay.hpp"

#include "engine/app_info.hpp"
#include "engine/camera/camera.hpp"
#include "level/road_fixture.hpp"

namespace {

// The closed lane lies at x = 0 and the open one beside it at x = -2.5; both start at z = -22 and
// run towards the camera at z = 18.
class AutoPlayerTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    engine::Application::Info().screenWidth = 540;
    engine::Application::Info().screenHeight = 960;
    engine::GameObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 11, 18});
    eye.GetTransform().SetRotation(engine::Quat::Euler(28.8f, 180, 0));
    eye.AddComponent<engine::Camera>().SetFieldOfView(52);
    open = &MakeLane(-2.5f, -22);
    closed = &MakeLane(0, -22, 25);  // closed at z = 3
    templ = &CarTemplate("Sedan");
    player = &scene.CreateObject("Player").AddComponent<app::AutoPlayer>();
  }
  const app::SeenCar* Seen(const Car& car) const {
    for (const app::SeenCar& c : player->Sight().Cars())
      if (c.car == &car) return &c;
    return nullptr;
  }
  const app::SeenLane* SeenLaneAt(float x) const { return player->Sight().LaneAt(x); }
  // Asks about a merge from the closed lane into the open one. Both lookups are dereferenced
  // unchecked, so the car and the two lanes must already be in the player's sight.
  bool SafeToSwipe(const Car& car) {
    return player->Foresee(*Seen(car), *SeenLaneAt(0), *SeenLaneAt(-2.5f), 0.3f, 1.0f, false).safe;
  }

  Lane* open = nullptr;
  Lane* closed = nullptr;
  const engine::GameObject* templ = nullptr;
  app::AutoPlayer* player = nullptr;
};

TEST_F(AutoPlayerTest, ItJudgesSpeedsFromWhatMovesAndSeesTheMarker) {
  Car& waiting = Spawn(*templ, *closed, open);
  Car& traffic = Spawn(*templ, *open);
  Seconds(0.5);
  ASSERT_TRUE(Seen(waiting) && Seen(traffic));
  EXPECT_TRUE(Seen(traffic)->visible);
  EXPECT_TRUE(Seen(traffic)->judged);
  EXPECT_NEAR(Seen(traffic)->speed, 10, 0.6f);
  EXPECT_NEAR(Seen(waiting)->speed, 20, 1.2f);
  EXPECT_TRUE(Seen(waiting)->marked) << "the marker over the car a swipe moves";
  // At about 20 units a second the 25 units to the closure take some 1.25 s, so three seconds in
  // all leave ample time to stop.
  Seconds(2.5);
  EXPECT_LT(Seen(waiting)->speed, 3) << "standing at its closure";
  // Five seconds at about 10 units a second make 50 units, more than the 40 from the lane's start
  // to the camera.
  Seconds(2);
  EXPECT_FALSE(Seen(traffic)->visible) << "gone past the bottom of the screen";
}

TEST_F(AutoPlayerTest, AStandingCarMayMergeOnlyWhereNothingComesAlong) {
  Car& waiting = Spawn(*templ, *closed, open);
  Seconds(2.5);
  EXPECT_TRUE(SafeToSwipe(waiting)) << "an empty lane beside it";
  Car& traffic = Spawn(*templ, *open);
  // About 21 units at traffic speed: from z = -22 to roughly -1, close to the car waiting before z
  // = 3.
  Seconds(2.1);  // the traffic comes up beside the standing car
  ASSERT_TRUE(Seen(traffic)->visible);
  EXPECT_FALSE(SafeToSwipe(waiting));
  Seconds(2.5);  // and has gone by
  EXPECT_TRUE(SafeToSwipe(waiting));
}

}  // namespace

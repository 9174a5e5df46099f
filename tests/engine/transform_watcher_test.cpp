#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"

using namespace engine;

namespace {

struct Counter : TransformWatcher {
  int heard = 0;
  void WorldPoseChanged() override { ++heard; }
};

class TransformWatcherTest : public ::testing::Test {
 public:  // the steps below reach the objects
  Scene scene;
  GameObject& root = scene.CreateObject("Root");
  GameObject& car = root.AddChild("Car");
  GameObject& wheel = car.AddChild("Wheel");
  GameObject& other = scene.CreateObject("Other");
};

}  // namespace

// A watcher must hear of every change to the world pose it watches, made on
// the transform itself, on any ancestor, or by reparenting; and of nothing
// else, so that watching costs nothing where nobody listens.
TEST_F(TransformWatcherTest, HearsEveryChangeOfTheWorldPoseAndNothingElse) {
  Counter onWheel, onCar;
  wheel.GetTransform().AddWatcher(onWheel);
  car.GetTransform().AddWatcher(onCar);

  struct Step {
    const char* what;
    void (*change)(TransformWatcherTest&);
    bool wheel, car;  // whether each watcher hears of it
  };
  const Step steps[] = {
      {"the wheel moves",
       [](TransformWatcherTest& t) {
         t.wheel.GetTransform().SetLocalPosition({1, 0, 0});
       },
       true, false},
      {"the car turns",
       [](TransformWatcherTest& t) {
         t.car.GetTransform().SetLocalEulerAngles({0, 30, 0});
       },
       true, true},
      {"the root scales",
       [](TransformWatcherTest& t) {
         t.root.GetTransform().SetLocalScale({2, 2, 2});
       },
       true, true},
      {"an unrelated object moves",
       [](TransformWatcherTest& t) {
         t.other.GetTransform().Translate({0, 0, 1});
       },
       false, false},
      {"the car moves to another parent", [](TransformWatcherTest& t) { t.car.SetParent(&t.other); }, true, true},
      {"the new parent moves",
       [](TransformWatcherTest& t) {
         t.other.GetTransform().Translate({0, 0, 1});
       },
       true, true},
      {"the old parent moves",
       [](TransformWatcherTest& t) {
         t.root.GetTransform().Translate({0, 0, 1});
       },
       false, false},
      {"the car becomes a root", [](TransformWatcherTest& t) { t.car.SetParent(nullptr, false); }, true, true},
      {"its former parent moves",
       [](TransformWatcherTest& t) {
         t.other.GetTransform().Translate({0, 0, 1});
       },
       false, false},
  };
  for (const Step& s : steps) {
    onWheel.heard = onCar.heard = 0;
    s.change(*this);
    EXPECT_EQ(onWheel.heard > 0, s.wheel) << s.what;
    EXPECT_EQ(onCar.heard > 0, s.car) << s.what;
  }

  wheel.GetTransform().RemoveWatcher(onWheel);
  car.GetTransform().RemoveWatcher(onCar);
  onWheel.heard = onCar.heard = 0;
  car.GetTransform().Translate({1, 0, 0});
  EXPECT_EQ(onWheel.heard + onCar.heard, 0) << "removed watchers hear nothing";
}

TEST_F(TransformWatcherTest, SeveralWatchersOnOneTransformAndCopiesThatWatchNothing) {
  Counter a, b, c;
  Transform& t = wheel.GetTransform();
  t.AddWatcher(a);
  t.AddWatcher(b);
  t.AddWatcher(c);
  t.RemoveWatcher(b);  // from the middle of the list
  Counter copy(a);     // copies a's count, not its place on the transform
  root.GetTransform().Translate({1, 0, 0});
  EXPECT_EQ(a.heard, 1);
  EXPECT_EQ(b.heard, 0);
  EXPECT_EQ(c.heard, 1);
  EXPECT_EQ(copy.heard, 0);
  t.AddWatcher(copy);
  t.RemoveWatcher(a);
  t.RemoveWatcher(c);
  t.RemoveWatcher(copy);

  // With every watcher gone, the ancestors no longer pass changes down: a
  // new watcher elsewhere hears only its own subtree.
  Counter onOther;
  other.GetTransform().AddWatcher(onOther);
  wheel.SetParent(&other);
  root.GetTransform().Translate({1, 0, 0});
  other.GetTransform().Translate({1, 0, 0});
  EXPECT_EQ(onOther.heard, 1);
  other.GetTransform().RemoveWatcher(onOther);
}

/*
 * Tests the small interface animations: the composite that plays others, the shake, the rotation,
 * the pop-in badge and the sprites that jump from a source to a destination. Tests of exact angles
 * set the frame time themselves and call Update directly, while the others step the scene with
 * Frame and Run. Most tests build inactive objects under the root, set their parameters and then
 * call Wake, so the animations start already configured.
 */
#include <gtest/gtest.h>

#include "engine/random.hpp"
#include "ui/panels/ui_composite_animation.hpp"
#include "ui/panels/ui_particle_jump_animation.hpp"
#include "ui/panels/ui_pop_in_animation.hpp"
#include "ui/panels/ui_rotate_animation.hpp"
#include "ui/panels/ui_shake_animation.hpp"
#include "ui/ui_test_fixture.hpp"

using engine::Vec3;

namespace {
// Counts how often it is played. It calls the base Play as well, so that IsPlaying behaves as for
// a real animation.
class CountingAnimation : public engine::Behaviour<CountingAnimation, UIAnimation> {
 public:
  void Play() override {
    UIAnimation::Play();
    ++plays;
  }
  int plays = 0;
};

// Euler angles are expected from 0 to 360, and this maps them to a signed range around upright:
// 350 becomes -10, and 180 stays 180.
float ZAngle(const engine::Transform& t) {
  float z = t.EulerAngles().z;
  return z > 180 ? z - 360 : z;
}
}  // namespace

using UIAnimationTest = UiTest;

TEST_F(UIAnimationTest, CompositePlaysItsObjectAndDescendantsInactiveOnesIncludedButNeverItself) {
  engine::GameObject& object = scene.CreateObject("Reward", root);
  auto& sibling = object.AddComponent<CountingAnimation>();
  engine::GameObject& hidden = object.AddChild("Hidden");
  hidden.SetActive(false);
  auto& inner = hidden.AddComponent<CountingAnimation>();
  auto& composite = object.AddComponent<UICompositeAnimation>();
  Wake();
  // The two counted are the animation on the same object and the one on the inactive child. The
  // composite shares that object but leaves itself out, or Play would call itself without end.
  EXPECT_EQ(composite.AnimationCount(), 2u);
  composite.Play();
  EXPECT_EQ(sibling.plays, 1);
  EXPECT_EQ(inner.plays, 1);
  // The composite only passes Play and Stop on, so it does not count as playing while its parts
  // do.
  EXPECT_FALSE(composite.IsPlaying());
  composite.Stop();
  EXPECT_FALSE(sibling.IsPlaying());
}

TEST_F(UIAnimationTest, BeforeTheFirstFrameAnAnimationAlreadyPlayedKeepsPlaying) {
  auto& played = scene.CreateObject("A", root).AddComponent<CountingAnimation>();
  auto& autoPlayed = scene.CreateObject("B", root).AddComponent<CountingAnimation>();
  autoPlayed.SetAutoPlay(true);
  // Activation and the pending starts are run as separate steps here, so that Play can be called
  // between them. The start must neither stop an animation played by hand nor play it a second
  // time.
  root->SetActive(true);
  played.Play();
  scene.RunPendingStarts();
  EXPECT_EQ(played.plays, 1);
  EXPECT_TRUE(played.IsPlaying());
  EXPECT_EQ(autoPlayed.plays, 1);
}

TEST_F(UIAnimationTest, ShakeSwingsBetweenTheLimitsAndTurnsOnTheFrameItReachesOne) {
  auto& shake = scene.CreateObject("Bar", root).AddComponent<UIShakeAnimation>();
  shake.SetSpeed(600);  // 10 degrees per frame at 60 frames per second
  shake.SetLimit(30);
  Wake();
  shake.Play();
  std::vector<float> angles;
  // A fixed frame time makes each step 600 / 60 = 10 degrees, so the angles can be listed exactly.
  engine::Time::state().unscaledDeltaTime = 1.0f / 60.0f;
  for (int i = 0; i < 12; ++i) {
    engine::ComponentHooks::Update(shake);
    angles.push_back(shake.CurrentRotation());
  }
  // One full swing takes 12 steps. The limit itself is reached, and the next step already goes
  // back: 20, 30, 20.
  const std::vector<float> expected = {10, 20, 30, 20, 10, 0, -10, -20, -30, -20, -10, 0};
  ASSERT_EQ(angles.size(), expected.size());
  for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f) << i;
  EXPECT_NEAR(ZAngle(shake.transform()), 0, 1e-3f);

  // Two more steps bring the angle from 0 to 20, so Stop has something to undo.
  for (int i = 0; i < 2; ++i) engine::ComponentHooks::Update(shake);
  shake.Stop();
  EXPECT_NEAR(ZAngle(shake.transform()), 0, 1e-4f) << "upright at once";
  EXPECT_NEAR(shake.CurrentRotation(), 20, 1e-3f) << "the angle is kept for the next Play";
}

TEST_F(UIAnimationTest, RotationRunsOnRealTimeOnlyWhilePlaying) {
  auto& spin = scene.CreateObject("Ray", root).AddComponent<UIRotateAnimation>();
  spin.SetSpeed(90);
  Wake();
  engine::Time::state().unscaledDeltaTime = 0.5f;
  engine::Time::state().deltaTime = 0;  // a paused game does not stop the interface
  // An update before Play must not turn the object, even though real time has passed.
  engine::ComponentHooks::Update(spin);
  EXPECT_EQ(spin.CurrentRotation(), 0);
  spin.Play();
  engine::ComponentHooks::Update(spin);
  // Half a second at 90 degrees per second is 45 degrees, although the game's own deltaTime is 0.
  EXPECT_NEAR(ZAngle(spin.transform()), 45, 1e-3f);
}

// Each time the badge appears it grows from nothing past its size and
// settles at it.
TEST_F(UIAnimationTest, APopInBadgeGrowsFromNothingEachTimeItAppears) {
  engine::GameObject& badge = scene.CreateObject("Combo", root);
  auto& pop = badge.AddComponent<UIPopInAnimation>();
  pop.SetDuration(0.3f);
  Wake();
  // The second round shows that the animation restarts on every activation and not just on the
  // first.
  for (int appearance = 0; appearance < 2; ++appearance) {
    badge.SetActive(false);
    EXPECT_EQ(badge.GetTransform().LocalScale().x, 1) << "a hidden badge keeps its size";
    badge.SetActive(true);
    EXPECT_EQ(badge.GetTransform().LocalScale().x, 0);
    float largest = 0;
    for (int i = 0; i < 18; ++i) {
      // The largest scale is tracked over the run, because the overshoot lies between two frames
      // that look normal: 0 at the start and 1 at the end.
      Frame();
      largest = std::max(largest, badge.GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "it overshoots";
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1);
  }
}

class ParticleJumpTest : public UiTest {
 protected:
  // Source and destination lie 100 apart in x and 200 in y, so the tests can tell from a single
  // coordinate how far a sprite has come.
  ParticleJumpTest() : coin("Coin") {
    engine::GameObject& object = scene.CreateObject("Jump", root);
    source = &object.AddChild("Source");
    destination = &object.AddChild("Destination");
    source->GetTransform().SetPosition({0, 0, 0});
    destination->GetTransform().SetPosition({100, 200, 0});
    jump = &object.AddComponent<UIParticleJumpAnimation>();
    jump->SetParticleTemplate(&coin);
    jump->SetSource(source);
    jump->SetDestination(destination);
    // The handler writes to this fixture. Its subscription is the last member, so it is destroyed
    // before the counter it uses.
    vibrations = VibrationRequested::Subscribe([this](const VibrationRequested& e) {
      EXPECT_EQ(e.VibrationType, VibrationType::LightImpact);
      ++taps;
    });
  }
  engine::GameObject coin;  // a template: outside the scene
  engine::GameObject* source = nullptr;
  engine::GameObject* destination = nullptr;
  UIParticleJumpAnimation* jump = nullptr;
  int taps = 0;
  Ondrel::Subscription vibrations;
};

TEST_F(ParticleJumpTest, SpritesLandOneAfterAnotherAndTapOnlyWhenVibrationsAreEnabled) {
  for (bool enabled : {false, true}) {
    jump->SetVibrationsEnabled(enabled);
    taps = 0;
    // Both passes use the same objects, which may be woken only once. The second pass therefore
    // also shows that the sprites can be played again.
    if (!enabled) Wake();
    ASSERT_EQ(jump->Particles().size(), 5u);
    for (const auto& p : jump->Particles()) EXPECT_EQ(p->GetTransform().LocalScale(), Vec3{}) << "invisible";
    jump->Play();
    // The sprites start one after another: at 0.3 s the first is flying and the fifth still waits.
    // One second after Play all five have landed and shrunk to nothing.
    Run(0.3f);
    EXPECT_GT(jump->Particles()[0]->GetTransform().LocalScale().x, 1) << "first sprite in flight, grown";
    EXPECT_EQ(jump->Particles()[4]->GetTransform().LocalScale(), Vec3{}) << "last not started";
    Run(0.7f);
    // One light tap for each landed sprite, and none with vibrations off, although the sprites fly
    // just the same.
    EXPECT_EQ(taps, enabled ? 5 : 0);
    for (const auto& p : jump->Particles()) {
      EXPECT_EQ(p->GetTransform().LocalScale(), Vec3{});
      EXPECT_NEAR(p->GetTransform().Position().y, 200, 1e-2f) << "landed on the destination";
    }
  }
}

TEST_F(ParticleJumpTest, PlayingAgainRestartsEverySpriteFromTheSource) {
  Wake();
  jump->Play();
  Run(0.4f);
  ASSERT_GT(jump->Particles()[0]->GetTransform().Position().y, 50);
  // Called while the first sprite is in flight. Every sprite must jump back at once, without
  // waiting for a frame.
  jump->Play();
  for (const auto& p : jump->Particles()) EXPECT_EQ(p->GetTransform().Position(), Vec3{}) << "back at the source";
  Run(1.0f);
  for (const auto& p : jump->Particles()) EXPECT_NEAR(p->GetTransform().Position().x, 100, 1e-2f);
}

TEST_F(ParticleJumpTest, WaypointsBulgeSidewaysByAtMostTheMultipliedDistance) {
  const Vec3 from{0, 0, 5}, to{100, 0, 5};
  jump->SetJumpMultiplier(0.25f);
  // The waypoint is the midpoint, moved sideways by factor times multiplier times distance: 1 *
  // 0.25 * 100 = 25. Its z is 0 even though both ends have z 5.
  EXPECT_EQ(jump->CalculateRandomWaypoint(from, to, 0), (Vec3{50, 0, 0}));
  EXPECT_EQ(jump->CalculateRandomWaypoint(from, to, 1), (Vec3{50, 25, 0}));
  EXPECT_EQ(jump->CalculateRandomWaypoint(from, to, -1), (Vec3{50, -25, 0}));
}

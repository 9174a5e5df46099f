/*
 * Drives the four kinds of feedback pop-up through game events and inspects the copies they show.
 * Each pop-up sits on its own holder under the canvas, clones a template child into a ring of ten
 * copies, and animates them through the current tween runner. The fixture builds the whole scene
 * in its constructor and ticks once, so each test starts after the first frame. Resources,
 * localization, clock and random seed are global and are set up anew for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "effects/camera/curved_shader_utils.hpp"
#include "effects/feedback/feedback_messages.hpp"
#include "engine/app_info.hpp"
#include "engine/camera/camera.hpp"
#include "engine/loop.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/tween/tween_runner.hpp"
#include "engine/ui/canvas.hpp"
#include "localization/localization_manager.hpp"

namespace {
using engine::Vec3;

// A 1080 x 1920 screen, a camera looking down the road, and one pop-up of
// each kind on a canvas filling the screen.
class FeedbackTest : public ::testing::Test {
 protected:
  FeedbackTest() {
    previousRoot = engine::Resources::Root();
    // Found relative to this source file, so the tests don't depend on the working directory.
    engine::Resources::SetRoot((std::filesystem::path(__FILE__).parent_path() / "../../../assets").string());
    engine::Application::Info().deviceLanguage = "English";
    engine::Application::Info().screenWidth = 1080;
    engine::Application::Info().screenHeight = 1920;
    // Reset after the root and the language are set, so that texts are looked up under these
    // settings and not those of an earlier test.
    LocalizationManager::Reset();
    engine::Time::Reset();
    engine::Random::Seed(5);
    loop.AddSystem(runner);
    // Pop-ups find their runner through the current one, so it must be set before any of them
    // animates.
    runner.MakeCurrent();

    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.GetTransform().SetPosition({0, 20, 21});
    camera.GetTransform().SetRotation(engine::Quat::Euler(41, 180, 0));
    camera.AddComponent<engine::Camera>().SetFieldOfView(54);

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    // Kept inactive while the pop-ups are built, because Pop adds each component before its
    // template child exists. They wake together once templates and sprites are in place.
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>();
    closeCall = &Pop<CloseCallFeedbackMessage>(canvas, "CloseCall");
    score = &Pop<ScoreFeedbackMessage>(canvas, "Score");
    tiers = &Pop<ScoringEmotes>(canvas, "Tiers");
    // Indexed by tier: 1 and 3 have a sprite, 0 and 2 are deliberately empty, and anything from 4
    // up is past the end.
    tiers->SetScoringTierSprites({{}, {"icons", "meh"}, {}, {"icons", "angry"}});
    steering = &Pop<SteeringEmotes>(canvas, "Steering");
    // Close calls draw from the second list, which has two entries, so a test must accept either.
    steering->SetSprites({{"icons", "smile"}}, {{"icons", "wow"}, {"icons", "heart"}});
    canvas.SetActive(true);
    car = &scene.CreateObject("Car").AddComponent<Car>();
    car->transform().SetPosition({2.5f, 0, -4});
    Tick();
  }
  ~FeedbackTest() override {
    // Runs before the members are destroyed, so the pop-ups go while the runner, the localization
    // and the resource root are still there.
    scene.Clear();
    LocalizationManager::Reset();
    engine::Resources::SetRoot(previousRoot);
  }

  // Builds a stretched holder with the pop-up component and a child named Template, which the
  // copies are made from. Message pop-ups need a text on the template and emotes an image, so the
  // base class of P decides which one is added.
  template <class P>
  P& Pop(engine::GameObject& canvas, const std::string& name) {
    engine::GameObject& holder = canvas.AddChild(name);
    // The holder fills the canvas, so a copy's anchored position can be compared with canvas
    // coordinates measured from the centre.
    holder.AddComponent<engine::UiRect>().Stretch();
    P& pop = holder.AddComponent<P>();
    engine::GameObject& templ = holder.AddChild("Template");
    templ.AddComponent<engine::UiRect>().SetSizeDelta({300, 100});
    if constexpr (std::is_base_of_v<FeedbackMessage, P>)
      templ.AddComponent<engine::Text>().SetColor({1, 0.8f, 0.2f, 1});
    else
      templ.AddComponent<engine::Image>().SetColor({1, 0.8f, 0.2f, 1});
    return pop;
  }
  void Tick(double seconds = 1.0 / 60) { loop.Tick(seconds); }
  void Run(double seconds) {
    // Runs whole frames until the time is reached, so the last one may overshoot by up to a frame.
    for (double t = 0; t < seconds; t += 1.0 / 60) Tick();
  }
  // The copies of a pop-up that are on screen.
  static std::vector<engine::GameObject*> Shown(engine::Component& pop) {
    std::vector<engine::GameObject*> out;
    for (size_t i = 0; i < pop.gameObject().ChildCount(); ++i) {
      engine::GameObject& child = pop.gameObject().Child(i);
      if (child.ActiveSelf() && child.Name() != "Template") out.push_back(&child);
    }
    return out;
  }
  void Steer(SteerType type) { CarSteerCompleted::Invoke(CarSteerCompleted(car, nullptr, type)); }

  std::string previousRoot;
  engine::Scene scene;
  engine::Loop loop{scene};
  engine::TweenRunner runner;
  CloseCallFeedbackMessage* closeCall = nullptr;
  ScoreFeedbackMessage* score = nullptr;
  ScoringEmotes* tiers = nullptr;
  SteeringEmotes* steering = nullptr;
  Car* car = nullptr;
};
}  // namespace

TEST_F(FeedbackTest, ACloseCallShowsALocalizedAlternativeWhereTheBentCarIsDrawn) {
  Steer(SteerType::CloseCall);
  std::vector<engine::GameObject*> shown = Shown(*closeCall);
  ASSERT_EQ(shown.size(), 1u);
  // The alternative is picked at random, so the text only has to be one of the list. More than one
  // entry is required for the choice to mean anything.
  const std::vector<std::string>& alternatives = LocalizationManager::LocalizeArray("PerfectFeedbackMessage");
  ASSERT_GT(alternatives.size(), 1u);
  const std::string text = shown[0]->GetComponent<engine::Text>()->GetText();
  EXPECT_NE(std::find(alternatives.begin(), alternatives.end(), text), alternatives.end()) << text;

  // At the projected place of the bent car, measured from the canvas centre.
  const engine::Camera* camera = scene.FindComponent<engine::Camera>();
  // At z = -4 the road bends down by 0.16, so the point projected is (2.5, -0.16, -4).
  const Vec3 viewport = camera->WorldToViewportPoint(CurvedShaderUtils::ToCurvedWorldPosition({2.5f, 0, -4}));
  const engine::Vec2 at = shown[0]->GetComponent<engine::UiRect>()->AnchoredPosition();
  // Viewport coordinates run from 0 to 1 across the screen, so 0.5 becomes 540 - 540 = 0, the
  // canvas centre.
  EXPECT_NEAR(at.x, viewport.x * 1080 - 540, 0.5f);
  EXPECT_NEAR(at.y, viewport.y * 1920 - 960, 0.5f);
  EXPECT_EQ(shown[0]->GetTransform().LocalScale().x, 0) << "pops in from nothing";

  Run(0.5);
  EXPECT_GT(shown[0]->GetComponent<engine::UiRect>()->AnchoredPosition().y, at.y + 100) << "drifts upwards";
  // Brings the total to 1.1 s, just past the one second a pop-up lives.
  Run(0.6);
  EXPECT_TRUE(Shown(*closeCall).empty()) << "gone after a second";
  Steer(SteerType::Normal);
  EXPECT_TRUE(Shown(*closeCall).empty()) << "a plain lane change shows no message";
}

TEST_F(FeedbackTest, TheEleventhPopUpInASecondTakesOverTheFirstCopy) {
  // Raised without a tick in between, when the ring has no copies yet, so all ten are made on
  // demand.
  for (int i = 1; i <= 10; ++i) ScoreAdded::Invoke(ScoreAdded(i, i, {0, 0, 0}));
  // Long enough for the copies to grow, so a restart shows as a drop in scale, yet short enough
  // that none has expired.
  Run(0.3);
  ASSERT_EQ(Shown(*score).size(), 10u);
  // Children keep the order they were made in, so index 0 is the oldest copy and the next one to
  // be reused.
  engine::GameObject* first = Shown(*score)[0];
  EXPECT_GT(first->GetTransform().LocalScale().x, 0.5f);
  ScoreAdded::Invoke(ScoreAdded(11, 66, {0, 0, 0}));
  EXPECT_EQ(Shown(*score).size(), 10u) << "no eleventh copy";
  EXPECT_EQ(first->GetTransform().LocalScale().x, 0) << "restarted from scale 0";
  EXPECT_EQ(first->GetComponent<engine::Text>()->GetText(), "+11");
  EXPECT_EQ(first->GetComponent<engine::Text>()->GetColor().a, 1) << "back at the template's colour";
}

TEST_F(FeedbackTest, NothingShowsForNoPointsAnEmptyTierOrASlowLaneChange) {
  ScoreAdded::Invoke(ScoreAdded(0, 40, {0, 0, 0}));
  ScoreAdded::Invoke(ScoreAdded(-5, 35, {0, 0, 0}));
  // Tier 2 has an empty sprite entry and tier 7 lies outside the four entries; both must be
  // ignored.
  CarScoringTierChanged::Invoke(CarScoringTierChanged(car, 2));
  CarScoringTierChanged::Invoke(CarScoringTierChanged(car, 7));
  Steer(SteerType::Slow);
  EXPECT_TRUE(Shown(*score).empty());
  EXPECT_TRUE(Shown(*tiers).empty());
  EXPECT_TRUE(Shown(*steering).empty());

  // Positive checks on the same objects, so the empty results above can't come from pop-ups that
  // never work.
  CarScoringTierChanged::Invoke(CarScoringTierChanged(car, 3));
  ASSERT_EQ(Shown(*tiers).size(), 1u);
  EXPECT_EQ(Shown(*tiers)[0]->GetComponent<engine::Image>()->GetSprite().name, "angry");
  Steer(SteerType::CloseCall);
  ASSERT_EQ(Shown(*steering).size(), 1u);
  const std::string emote = Shown(*steering)[0]->GetComponent<engine::Image>()->GetSprite().name;
  EXPECT_TRUE(emote == "wow" || emote == "heart") << emote;
}

TEST_F(FeedbackTest, AKeyWithoutAListShowsItselfAndAPositionOffScreenStillShows) {
  closeCall->Key = "NoSuchFeedbackKey";
  // The camera stands at z = 21 and looks towards negative z.
  car->transform().SetPosition({0, 0, 60});  // behind the camera
  Steer(SteerType::CloseCall);
  ASSERT_EQ(Shown(*closeCall).size(), 1u);
  EXPECT_EQ(Shown(*closeCall)[0]->GetComponent<engine::Text>()->GetText(), "NoSuchFeedbackKey");
}

// The ring is made one copy a frame after the first frame, so a pop-up in
// play copies nothing; a copy made ahead shows as a fresh one would.
TEST_F(FeedbackTest, TheRingIsMadeAheadAndACopyMadeAheadShowsAsAFreshOne) {
  EXPECT_EQ(score->gameObject().ChildCount(), 1u) << "only the template after the first frame";
  // At least 15 frames, enough for ten copies at one a frame.
  Run(0.25);
  for (engine::Component* pop : std::initializer_list<engine::Component*>{closeCall, score, tiers, steering}) {
    ASSERT_EQ(pop->gameObject().ChildCount(), 1u + ScoreFeedbackMessage::PoolSize);
    EXPECT_TRUE(Shown(*pop).empty()) << "copies made ahead wait hidden";
  }
  ScoreAdded::Invoke(ScoreAdded(7, 7, {0, 0, 0}));
  EXPECT_EQ(score->gameObject().ChildCount(), 1u + ScoreFeedbackMessage::PoolSize) << "no copy in play";
  std::vector<engine::GameObject*> shown = Shown(*score);
  ASSERT_EQ(shown.size(), 1u);
  // Compared through a null check, so a missing last copy fails the expectation instead of
  // crashing the test.
  EXPECT_EQ(shown[0], score->LastShown() ? &score->LastShown()->gameObject() : nullptr);
  EXPECT_EQ(shown[0]->GetTransform().LocalScale().x, 0) << "pops in from nothing";
  EXPECT_EQ(shown[0]->GetComponent<engine::Text>()->GetText(), "+7");
  EXPECT_EQ(shown[0]->GetComponent<engine::Text>()->GetColor().g, 0.8f) << "the template's colour";
  Run(0.3);
  EXPECT_GT(shown[0]->GetTransform().LocalScale().x, 0.5f);
}

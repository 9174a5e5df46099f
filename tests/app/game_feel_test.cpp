// The presentation of the scene the game itself builds: camera effects,
// pop-ups, every sound player, the three switches and the ad mute, and the
// haptics reaching the platform, on the headless host with its recording
// audio backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "platform/headless/headless_host.hpp"
#include "cars/car.hpp"
#include "content/sound_baker.hpp"
#include "content/sound_design.hpp"
#include "core/events/all.hpp"
#include "effects/audio/background_audio.hpp"
#include "effects/audio/sound_players.hpp"
#include "effects/camera/curved_shader_utils.hpp"
#include "effects/feedback/feedback_messages.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/post_process_volume.hpp"
#include "engine/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "localization/localization_manager.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/settings_savables.hpp"

namespace {
// Five levels in, the policy accepted: the game opens on the home screen.
constexpr const char* kSavedGame = R"({
  "format": 1,
  "entries": {
    "DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 4}]"}
  }
})";

// Runs a whole GameApp from the saved game above. Tests publish events or change settings, then
// read the result from the scene, from the recording audio backend or from the host's haptic
// counts.
class GameFeel : public GameAppTest {
 protected:
  // autoplay: the expert built-in player (who steers close calls) plays from
  // the home screen on; otherwise the test starts level 5 itself and waits
  // for its first car.
  explicit GameFeel(bool autoplay = false) : GameAppTest("feel", kSavedGame, 9) {
    options.language = "English";
    options.autoplay = autoplay;
    if (autoplay) options.skill = "expert";
    game = std::make_unique<app::GameApp>(options, *host);
    game->Init();
    // Headless, nothing is heard and nothing baked: these tests listen to
    // the recording backend, so they ask for the clips.
    Scene().FindComponent<content::SoundBaker>()->BakeNow();
    // The built-in player starts its level from the home screen by itself, so the level start
    // below is for the other tests only.
    if (autoplay) return;
    Frames(10);
    // The index counts from 0, so 4 is the fifth level, the same number the saved game holds. The
    // wait after it is capped at 600 frames, ten seconds; if no car came by then, AnyCar() gives
    // null, which tests check before using the car.
    LevelStartRequested::Invoke(LevelStartRequested(4));
    // Until a car is on the road.
    for (int i = 0; i < 600 && !AnyCar(); ++i) Frames(1);
  }
  // Shuts the game down while its host and data folder still exist: the base destructor removes
  // the folder only afterwards, and the host, which the game was given by reference, is destroyed
  // after the game.
  ~GameFeel() override { game->Shutdown(); }
  void Frames(int count) { GameAppTest::Frames(*game, count); }
  // Tests compare this with a reading taken earlier instead of expecting a fixed number, since
  // play itself may have asked for pulses. The cast to a reference throws if the host is not the
  // headless one.
  int HapticCount(engine::HapticType type) const {
    return dynamic_cast<const platform::HeadlessHost&>(*host).HapticCount(type);
  }
  engine::Scene& Scene() { return game->GameScene(); }
  Car* AnyCar() { return Scene().FindComponent<Car>(); }
  engine::GameObject& Camera() { return Scene().FindComponent<engine::Camera>()->gameObject(); }
  // Needs a current audio service whose backend is the recording one; with another backend the
  // cast throws.
  const engine::NullAudioBackend& Device() {
    return dynamic_cast<const engine::NullAudioBackend&>(engine::AudioService::Current()->Backend());
  }
  // Live voices of these clips.
  int Voices(const std::vector<std::string>& clips) {
    int count = 0;
    for (const auto& v : Device().LiveVoices())
      count += std::find(clips.begin(), clips.end(), v.clip->Name()) != clips.end() ? 1 : 0;
    return count;
  }
  // Takes the clip names from the sound design asset, so the tests need no names of their own for
  // these players. A player may have several clips, and a voice of any of them counts as that
  // player's. The asset and the player's entry must exist, as neither is checked.
  static std::vector<std::string> ClipsOf(const char* player) {
    const content::SoundDesign* design = engine::Resources::LoadAll<content::SoundDesign>("audio").front();
    return design->Player(player)->clipNames;
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    Scene().FindComponents(out, true);
    return out;
  }

  std::unique_ptr<app::GameApp> game;
};

// TEST_F builds its fixture with the default constructor, so playing with the built-in player
// needs a class of its own to pass the flag.
class PlayedGameFeel : public GameFeel {
 protected:
  PlayedGameFeel() : GameFeel(true) {}
};
}  // namespace

TEST_F(GameFeel, ACrashShakesTheCameraAndFlashesTheScreen) {
  Car* car = AnyCar();
  ASSERT_NE(car, nullptr);
  engine::GameObject& camera = Camera();
  ASSERT_NE(camera.Parent(), nullptr) << "the camera hangs under its rig";
  // The baseline for the shake, read before the crash is published.
  const engine::Vec3 rest = camera.GetTransform().Position();
  engine::PostProcessVolume* flash = camera.GetComponent<engine::PostProcessVolume>();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->Weight(), 0);

  CarCrashed::Invoke(CarCrashed(car, car->transform().Position()));
  // Read before any frame has run, so the flash must go up inside the event's own handler.
  EXPECT_EQ(flash->EffectiveWeight(), 1) << "the flash is up at once";
  Frames(1);
  const engine::Vec3 jolted = camera.GetTransform().Position();
  EXPECT_GT((jolted - rest).Length(), 0.0f) << "the camera moved";
  // A crash may move the camera by at most 0.5 units; the small extra allows for float rounding.
  EXPECT_LE((jolted - rest).Length(), 0.5f + 1e-4f);
  EXPECT_EQ(jolted.z, rest.z) << "in the x-y plane";
  // With the frame above this makes 21 frames, 0.35 s. The position is then compared exactly, so
  // the shake has to restore the resting place and not merely come near it.
  Frames(20);
  EXPECT_EQ(camera.GetTransform().Position(), rest) << "back at rest once the shake died out";
  EXPECT_EQ(flash->Weight(), 0);
}

TEST_F(GameFeel, ACloseCallPopsUpItsLocalizedMessageWhereTheCarIsDrawn) {
  Car* car = AnyCar();
  ASSERT_NE(car, nullptr);
  CarSteerCompleted::Invoke(CarSteerCompleted(car, nullptr, SteerType::CloseCall));
  CloseCallFeedbackMessage* pop = Scene().FindComponent<CloseCallFeedbackMessage>(true);
  ASSERT_NE(pop, nullptr);
  engine::Text* shown = pop->LastShown();
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->gameObject().ActiveSelf());
  // Any message of the localized array will do, so the test does not depend on which one was
  // picked.
  const auto& texts = LocalizationManager::LocalizeArray("PerfectFeedbackMessage");
  EXPECT_NE(std::find(texts.begin(), texts.end(), shown->GetText()), texts.end()) << shown->GetText();

  // Where the bent car shows, in canvas units from the canvas centre.
  const engine::Camera* camera = Scene().FindComponent<engine::Camera>();
  // The position is bent first and projected second. Projecting the car's plain position would
  // give the spot on a straight road, not the one where the car is seen.
  const engine::Vec3 viewport =
      camera->WorldToViewportPoint(CurvedShaderUtils::ToCurvedWorldPosition(car->transform().Position()));
  const engine::Vec2 canvas = shown->GetComponent<engine::UiRect>()->GetCanvas()->Size();
  const engine::Vec2 at = shown->GetComponent<engine::UiRect>()->AnchoredPosition();
  // The viewport runs from 0 to 1, so taking off 0.5 measures from the centre: 0.75 across a
  // canvas 1000 wide is 250 to the right. The match may be off by one canvas unit.
  EXPECT_NEAR(at.x, (viewport.x - 0.5f) * canvas.x, 1);
  EXPECT_NEAR(at.y, (viewport.y - 0.5f) * canvas.y, 1);
}

TEST_F(GameFeel, EverySoundPlayerPlaysItsClipOnItsEvent) {
  Car* car = AnyCar();
  ASSERT_NE(car, nullptr);
  struct Case {
    const char* player;
    void (*publish)(Car*);
  };
  // Pairs each player's name in the sound design with an action that should trigger it. Most rows
  // publish the event directly; the currency row changes the saved wallet instead, so it also
  // covers the path from the savable to the sound. The lambdas capture nothing, which lets them
  // convert to plain function pointers.
  const Case cases[] = {
      {"CarCrashedAudio", [](Car* c) { CarCrashed::Invoke(CarCrashed(c, {})); }},
      {"CarPassedAudio", [](Car* c) { CarPassed::Invoke(CarPassed(c, true)); }},
      {"CarSteerStartedAudio", [](Car* c) { CarSteerStarted::Invoke(CarSteerStarted(c, nullptr, SteerType::Normal)); }},
      {"CarSteerCompletedAudio",
       [](Car* c) { CarSteerCompleted::Invoke(CarSteerCompleted(c, nullptr, SteerType::CloseCall)); }},
      {"CollectibleUnlockedAudio", [](Car*) { CollectibleUnlocked::Invoke(CollectibleUnlocked(nullptr)); }},
      {"CollectionElementFeaturedAudio",
       [](Car*) { CollectionElementFeatured::Invoke(CollectionElementFeatured(nullptr)); }},
      {"CurrencyChangedAudio", [](Car*) { GameState::Default().Get<CurrencySavable>().SetValue(77); }},
      {"LevelCompletedAudio", [](Car*) { LevelProgressAdded::Invoke(LevelProgressAdded(1, 9, 9)); }},
      {"LevelSummaryStartedAudio", [](Car*) { LevelSummaryStarted::Invoke(LevelSummaryStarted()); }},
      {"RewardPanelRequestedAudio", [](Car*) { RewardPanelRequested::Invoke(RewardPanelRequested()); }},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> clips = ClipsOf(c.player);
    // Voices of the same clips may still be live from play or from an earlier row, so only the
    // increase counts. No frame runs between the two counts: the sound has to start within the
    // event, and exactly one voice may be added.
    const int before = Voices(clips);
    c.publish(car);
    EXPECT_EQ(Voices(clips), before + 1) << c.player;
  }
  EXPECT_GT(Voices({"Music"}), 0) << "the music plays";
  EXPECT_GT(Voices({"Ambience"}), 0) << "so does the ambience";
}

TEST_F(GameFeel, TheSwitchesSilenceTheirChannelsAndAnAdSilencesAll) {
  // Collects one gain for each live voice of the clips, as the backend was given it.
  auto gains = [&](const std::vector<std::string>& clips) {
    std::vector<float> out;
    for (const auto& v : Device().LiveVoices())
      if (std::find(clips.begin(), clips.end(), v.clip->Name()) != clips.end()) out.push_back(v.params.gain);
    return out;
  };
  const std::vector<std::string> crash = ClipsOf("CarCrashedAudio");
  GameSettings::Default().Get<MusicSettingSavable>().SetValue(false);
  // The gains are read from the backend's voices, so a frame runs first to carry the changed
  // switch to them.
  Frames(1);
  for (float g : gains({"Music"})) EXPECT_EQ(g, 0) << "music off";
  for (float g : gains({"Ambience"})) EXPECT_GT(g, 0) << "the ambience follows the sound switch";

  GameSettings::Default().Get<MusicSettingSavable>().SetValue(true);
  GameSettings::Default().Get<AudioSettingSavable>().SetValue(false);
  CarCrashed::Invoke(CarCrashed(AnyCar(), {}));
  Frames(1);
  // The loop below would check nothing without a live voice. This also fixes how the switch works:
  // a sound started while it is off still plays, at gain 0.
  ASSERT_FALSE(gains(crash).empty());
  for (float g : gains(crash)) EXPECT_EQ(g, 0) << "sound off";
  for (float g : gains({"Ambience"})) EXPECT_EQ(g, 0);
  for (float g : gains({"Music"})) EXPECT_GT(g, 0) << "the music follows its own switch";
  GameSettings::Default().Get<AudioSettingSavable>().SetValue(true);

  const int taps = HapticCount(engine::HapticType::MediumImpact);
  VibrationRequested::Invoke(VibrationRequested(VibrationType::MediumImpact));
  EXPECT_EQ(HapticCount(engine::HapticType::MediumImpact), taps + 1) << "the pulse reaches the platform";
  GameSettings::Default().Get<VibrationsSettingSavable>().SetValue(false);
  VibrationRequested::Invoke(VibrationRequested(VibrationType::MediumImpact));
  // The total is still taps + 1, so the second request added no pulse.
  EXPECT_EQ(HapticCount(engine::HapticType::MediumImpact), taps + 1) << "vibrations off";

  AdStarted::Invoke(AdStarted());
  // An ad sets the mute flag of each source, a different route from the switches, which show in
  // the voices' gains. The flags are checked straight after each event, with no frame in between.
  for (engine::AudioSource* source : All<engine::AudioSource>())
    EXPECT_TRUE(source->mute) << source->gameObject().Name();
  AdFinished::Invoke(AdFinished(AdType::Rewarded, AdResult::Watched, "Revive"));
  for (engine::AudioSource* source : All<engine::AudioSource>())
    EXPECT_FALSE(source->mute) << source->gameObject().Name();
}

// A close call the built-in player steers, not one published by the test:
// the steer's own requests reach the camera and the platform in that frame.
TEST_F(PlayedGameFeel, APlayedCloseCallBlinksAndShakesTheCameraPopsUpAndTaps) {
  engine::GameObject& camera = Camera();
  // Read on the home screen, before play begins; the close call's shake is measured against it.
  const engine::Vec3 rest = camera.GetTransform().Position();
  engine::PostProcessVolume* flash = camera.GetComponent<engine::PostProcessVolume>();
  ASSERT_NE(flash, nullptr);
  bool closeCall = false, crashed = false;
  // Both handlers write to local variables by reference, so the subscriptions must not outlive
  // this test body.
  Ondrel::Subscription steers = CarSteerCompleted::Subscribe([&](const CarSteerCompleted& e) {
    if (e.SteerType == SteerType::CloseCall) closeCall = true;
  });
  Ondrel::Subscription crashes = CarCrashed::Subscribe([&](const CarCrashed&) { crashed = true; });
  int taps = 0;
  // 60 * 240 is 14400 turns, four minutes at 60 frames a second. A turn that waits out a crash
  // runs 30 frames but counts as one.
  for (int i = 0; i < 60 * 240 && !closeCall; ++i) {
    // A crash shakes harder and flashes too: wait until its shake and flash
    // have died out before counting on a close call's.
    if (crashed) {
      // Cleared before the wait, so another crash during those 30 frames sets it again and brings
      // on another wait.
      crashed = false;
      Frames(30);
      continue;
    }
    // Taken anew before each frame, so that after the loop the difference holds only the pulses of
    // the close call's own frame.
    taps = HapticCount(engine::HapticType::MediumImpact);
    Frames(1);
  }
  ASSERT_TRUE(closeCall) << "the built-in player steered no close call in four minutes";
  ASSERT_FALSE(crashed) << "a crash in the close call's frame";
  EXPECT_GT(flash->EffectiveWeight(), 0.5f) << "the blink is up";
  const float offset = (camera.GetTransform().Position() - rest).Length();
  EXPECT_GT(offset, 0.0f) << "the camera shakes";
  // Half the limit of a crash's shake, which is why a crash in the same frame is ruled out first.
  EXPECT_LE(offset, 0.25f + 1e-4f) << "at a close call's intensity";
  EXPECT_EQ(HapticCount(engine::HapticType::MediumImpact), taps + 1) << "one medium pulse reaches the platform";
  CloseCallFeedbackMessage* pop = Scene().FindComponent<CloseCallFeedbackMessage>(true);
  ASSERT_NE(pop, nullptr);
  ASSERT_NE(pop->LastShown(), nullptr);
  EXPECT_TRUE(pop->LastShown()->gameObject().ActiveInHierarchy()) << "its pop-up shows";
  // Half a second, enough for the blink to fade all the way to 0.
  Frames(30);
  EXPECT_EQ(flash->Weight(), 0) << "the blink has faded";
}

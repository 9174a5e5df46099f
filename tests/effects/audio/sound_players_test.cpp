/*
 * Publishes game events and looks at the audio device to see which clips start, how loud they are
 * and what is muted. Ten one-shot players, the music and the ambience share one scene and one
 * preference store, so a test can show that an event reaches its own player and no other. The
 * fixture builds everything on an inactive object and wakes it in one go. Started reports clips
 * not seen before, and Settle lets the one-shots run out, so the two are used in turn between
 * events.
 */
#include "effects/audio/sound_players.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/events/all.hpp"
#include "effects/audio/background_audio.hpp"
#include "engine/audio/audio_test_fixture.hpp"
#include "engine/kv_store.hpp"
#include "engine/random.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"
#include "save/settings_savables.hpp"

namespace {
using engine::AudioClipPtr;
using engine::testing::Tone;

// Every sound player with its own clips, the music and the ambience, woken
// together as the game scene builds them, over a store of their own.
class SoundPlayersTest : public engine::testing::AudioFixture {
 protected:
  SoundPlayersTest() {
    Prefs::SetBackend(&store);
    // Announces the change of store, so that settings and saved values follow the fresh, empty one
    // and not what an earlier test left.
    PrefsChanged().Invoke();
    // A fixed seed makes the random choice of clips and pitches the same in every run.
    engine::Random::Seed(11);
    audio = &scene.CreateObject("Audio");
    // Kept inactive while it is assembled, so that nothing wakes before its clips and settings are
    // in place; playOnAwake in particular needs its clip first.
    audio->SetActive(false);
    Player<CarCrashedAudio>("Crash", 2);
    Player<CarPassedAudio>("Pass", 1);
    // The steer players hold three clips because the type of the manoeuvre picks the clip: in the
    // table below CloseCall plays number 1 and Slow number 2.
    Player<CarSteerStartedAudio>("SteerStart", 3);
    Player<CarSteerCompletedAudio>("SteerEnd", 3);
    Player<CollectibleUnlockedAudio>("Unlock", 1);
    Player<CollectionElementFeaturedAudio>("Featured", 1);
    Player<CurrencyChangedAudio>("Coin", 1);
    Player<LevelCompletedAudio>("Complete", 1);
    Player<LevelSummaryStartedAudio>("Summary", 1);
    Player<RewardPanelRequestedAudio>("Reward", 1);
    engine::AudioSource& musicSource = audio->AddChild("Music").AddComponent<engine::AudioSource>();
    musicSource.clip = Tone(8, "Music");
    musicSource.loop = true;
    musicSource.playOnAwake = true;
    music = &musicSource.gameObject().AddComponent<Music>();
    audio->AddChild("Ambience").AddComponent<engine::AudioSource>();
    ambience = &audio->Child(audio->ChildCount() - 1).AddComponent<AmbientSound>();
    ambience->SetClip(Tone(5, "Ambience"));
    ambience->SetTransitionDuration(2);
    audio->SetActive(true);
    Frames(1);
  }
  ~SoundPlayersTest() override {
    // The scene goes first, while the store its components use still exists. Prefs then moves to a
    // static store, because the member store is destroyed with the fixture and must not stay
    // behind as the backend.
    scene.Clear();
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }

  // Adds one player of type P with half-second clips named after it and a number, such as Crash0
  // and Crash1. The name is what the tests later recognise a sound by.
  template <class P>
  void Player(const std::string& name, int clips) {
    std::vector<AudioClipPtr> list;
    for (int i = 0; i < clips; ++i) list.push_back(Tone(0.5, name + std::to_string(i)));
    P& player = audio->AddChild(name).AddComponent<P>();
    player.SetClips(std::move(list));
    player.SetVolume(0.6f);
    player.SetPitchVariation(0.1f);
    // Only the one-shot players are listed, which is why the music and the ambience are checked
    // separately and a fully muted list counts 10.
    players.push_back(&player);
  }
  // The clips that started since the last call, by name.
  std::vector<std::string> Started() {
    // Compares clips and not voices: a clip that starts again is not reported until Settle has
    // cleared the list.
    std::vector<std::string> names;
    for (const auto& v : device->LiveVoices())
      if (std::find(seen.begin(), seen.end(), v.clip.get()) == seen.end()) {
        names.push_back(v.clip->Name());
        seen.push_back(v.clip.get());
      }
    return names;
  }
  // Every one-shot voice has ended.
  void Settle() {
    // A frame is 0.05 s, so this is 0.6 s: more than a clip's 0.5 s, with room for a pitch of 0.9,
    // at which it would last about 0.56 s.
    Frames(12);
    seen.clear();
    // The music and the ambience go on playing, so they are marked as seen again at once and do
    // not turn up as new.
    Started();
  }
  int MutedSources() const {
    int muted = 0;
    for (const Audio* p : players) muted += p->Source()->mute ? 1 : 0;
    return muted;
  }

  engine::MemoryStore store;
  engine::GameObject* audio = nullptr;
  std::vector<Audio*> players;
  Music* music = nullptr;
  AmbientSound* ambience = nullptr;
  std::vector<const engine::AudioClip*> seen;
};
}  // namespace

// One table: each event with what it must (or must not) play.
TEST_F(SoundPlayersTest, EachPlayerPlaysOnItsEventAndOnlyWhenItsRuleHolds) {
  // Marks the voices running since the start, so the first case sees only its own sound.
  Settle();
  struct Case {
    const char* what;
    void (*publish)();
    // A prefix is enough where the choice is random: "Crash" accepts Crash0 and Crash1. The other
    // cases name the exact clip.
    std::vector<std::string> plays;  // prefixes of the clips that start
  };
  const Case cases[] = {
      {"a crash", [] { CarCrashed::Invoke(CarCrashed(nullptr, {})); }, {"Crash"}},
      {"a scored pass", [] { CarPassed::Invoke(CarPassed(nullptr, true)); }, {"Pass0"}},
      {"an unscored pass", [] { CarPassed::Invoke(CarPassed(nullptr, false)); }, {}},
      {"a close call starting",
       [] { CarSteerStarted::Invoke(CarSteerStarted(nullptr, nullptr, SteerType::CloseCall)); },
       {"SteerStart1"}},
      {"a slow lane change ending",
       [] { CarSteerCompleted::Invoke(CarSteerCompleted(nullptr, nullptr, SteerType::Slow)); },
       {"SteerEnd2"}},
      {"an unlock", [] { CollectibleUnlocked::Invoke(CollectibleUnlocked(nullptr)); }, {"Unlock0"}},
      {"a featured car", [] { CollectionElementFeatured::Invoke(CollectionElementFeatured(nullptr)); }, {"Featured0"}},
      {"the last pass", [] { LevelProgressAdded::Invoke(LevelProgressAdded(1, 6, 6)); }, {"Complete0"}},
      {"a pass short of the last", [] { LevelProgressAdded::Invoke(LevelProgressAdded(1, 5, 6)); }, {}},
      {"the summary", [] { LevelSummaryStarted::Invoke(LevelSummaryStarted()); }, {"Summary0"}},
      {"the reward panel", [] { RewardPanelRequested::Invoke(RewardPanelRequested()); }, {"Reward0"}},
      {"earning currency", [] { GameState::Default().Get<CurrencySavable>().SetValue(40); }, {"Coin0"}},
      {"another savable", [] { GameState::Default().Get<RewardProgressSavable>().SetValue(20); }, {}},
  };
  for (const Case& c : cases) {
    c.publish();
    const std::vector<std::string> started = Started();
    // Fatal, because the loop below indexes c.plays by the position in started.
    ASSERT_EQ(started.size(), c.plays.size()) << c.what;
    for (size_t i = 0; i < started.size(); ++i) EXPECT_EQ(started[i].rfind(c.plays[i], 0), 0u) << c.what;
    Settle();
  }
}

TEST_F(SoundPlayersTest, EveryPlayUsesTheVolumeAndAPitchWithinTheVariation) {
  // The pitch is drawn anew for each play, so many plays are needed to give a value outside 0.9 to
  // 1.1 a chance to appear.
  for (int i = 0; i < 40; ++i) {
    CarCrashed::Invoke(CarCrashed(nullptr, {}));
    // The crash player, as it was the first one added.
    const engine::AudioSource* source = players[0]->Source();
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_GE(source->pitch, 0.9f);
    EXPECT_LE(source->pitch, 1.1f);
  }
}

TEST_F(SoundPlayersTest, TheSwitchesMuteTheirChannelsAndAnAdMutesEveryOne) {
  ASSERT_TRUE(music->Source()->IsPlaying()) << "the music starts on its own";
  ASSERT_TRUE(ambience->Source()->IsPlaying()) << "so does the ambience";
  GameSettings::Default().Get<AudioSettingSavable>().SetValue(false);
  EXPECT_EQ(MutedSources(), 10);
  EXPECT_TRUE(ambience->Source()->mute);
  EXPECT_FALSE(music->Source()->mute) << "the music follows only its own switch";
  GameSettings::Default().Get<AudioSettingSavable>().SetValue(true);
  GameSettings::Default().Get<MusicSettingSavable>().SetValue(false);
  EXPECT_EQ(MutedSources(), 0);
  EXPECT_TRUE(music->Source()->mute);
  GameSettings::Default().Get<MusicSettingSavable>().SetValue(true);

  // Both switches are on at this point, so all the silence that follows comes from the ad.
  AdStarted::Invoke(AdStarted());
  EXPECT_EQ(MutedSources(), 10);
  EXPECT_TRUE(music->Source()->mute);
  EXPECT_TRUE(ambience->Source()->mute);
  // Result dropped on purpose: it marks the running voices as seen, so the next call counts the
  // crash alone.
  Started();
  CarCrashed::Invoke(CarCrashed(nullptr, {}));
  EXPECT_EQ(Started().size(), 1u) << "a muted source still plays, silently";
  // A watched ad reports twice; each answer restores the settings.
  GameSettings::Default().Get<MusicSettingSavable>().SetValue(false);
  EXPECT_EQ(MutedSources(), 10) << "a setting written during the ad leaves it silent";
  EXPECT_TRUE(ambience->Source()->mute);
  AdFinished::Invoke(AdFinished(AdType::Rewarded, AdResult::Watched, "Revive"));
  AdFinished::Invoke(AdFinished(AdType::Rewarded, AdResult::Skipped, "Revive"));
  // The end of the ad applies the current settings and does not simply unmute: sound is on, but
  // the music was switched off meanwhile and stays silent.
  EXPECT_EQ(MutedSources(), 0);
  EXPECT_FALSE(ambience->Source()->mute);
  EXPECT_TRUE(music->Source()->mute) << "as its setting says";
}

TEST_F(SoundPlayersTest, TheAmbienceStartsItsNextPlayBeforeTheLastEnds) {
  // A 5 s clip with a 2 s overlap: plays start at 0, 3, 6 s.
  auto voices = [&] {
    int count = 0;
    for (const auto& v : device->LiveVoices()) count += v.clip->Name() == "Ambience" ? 1 : 0;
    return count;
  };
  EXPECT_EQ(voices(), 1);
  // The fixture has already run one frame, so 55 frames of 0.05 s have passed.
  Frames(54);  // 2.75 s
  EXPECT_EQ(voices(), 1);
  Frames(10);  // 3.25 s
  EXPECT_EQ(voices(), 2) << "the next play overlaps the end of the last";
  Frames(40);  // 5.25 s: the first has ended
  // Only the play begun at 3 s is left, since the next is not due before 6 s.
  EXPECT_EQ(voices(), 1);
}

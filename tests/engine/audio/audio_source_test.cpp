/*
 * Checks how an audio source turns its settings and calls into voices on a device, using a test
 * device whose live voices can be inspected. A source keeps its own playback state, position and
 * one-shots, and binds to the current audio service while enabled; the service passes gain, pitch
 * and pause on to the device. Frames advances the loop in steps of 0.05 s, so expected times are
 * frame counts times 0.05 times the pitch.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_test_fixture.hpp"

namespace engine::testing {
namespace {

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, PlayPauseUnPauseAndStopDriveTheDeviceVoice) {
  AudioSource& source = MakeSource();
  source.clip = Tone(2.0);
  source.Play();
  ASSERT_TRUE(source.IsPlaying());
  ASSERT_EQ(device->ActiveVoiceCount(), 1u);
  EXPECT_EQ(device->LiveVoices()[0].clip, source.clip);
  Frames(4);
  EXPECT_NEAR(source.time(), 0.2, 1e-5);

  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  EXPECT_TRUE(device->LiveVoices()[0].paused);
  // Ten frames would add 0.5 s if the paused clip still ran.
  Frames(10);
  EXPECT_NEAR(source.time(), 0.2, 1e-5) << "a paused clip holds its place";

  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(device->LiveVoices()[0].paused);
  Frames(2);
  EXPECT_NEAR(source.time(), 0.3, 1e-5);

  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.IsPaused());
  EXPECT_EQ(device->ActiveVoiceCount(), 0u);
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClipOnAFreshVoice) {
  AudioSource& source = MakeSource();
  source.clip = Tone(2.0);
  source.Play();
  Frames(6);
  source.Pause();
  // Play on a paused source doesn't resume: it starts from 0 on a new voice and drops the old one,
  // hence two starts but one active voice.
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.time(), 0.0f);
  ASSERT_EQ(device->ActiveVoiceCount(), 1u);
  EXPECT_FALSE(device->LiveVoices()[0].paused);
  EXPECT_EQ(device->StartCount(), 2);
}

// The frame count is 0.5 / (0.05 x pitch): 10 at pitch 1, 5 at pitch 2 and 20 at pitch 0.5.
struct EndCase {
  float pitch;
  int framesUntilEnd;  // 0.05 s frames for a 0.5 s clip
};

class AudioSourceEnds : public AudioFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioSourceEnds, NonLoopingClipEndsOnceItsLengthHasPlayed) {
  AudioSource& source = MakeSource();
  source.clip = Tone(0.5);
  source.pitch = GetParam().pitch;
  source.Play();
  // Stops one frame short, so that an early end and a late end are both caught.
  Frames(GetParam().framesUntilEnd - 1);
  EXPECT_TRUE(source.IsPlaying()) << "one frame before the end";
  EXPECT_EQ(device->ActiveVoiceCount(), 1u);
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(device->ActiveVoiceCount(), 0u) << "the device voice is released with it";
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourceEnds,
                         ::testing::Values(EndCase{1.0f, 10}, EndCase{2.0f, 5}, EndCase{0.5f, 20}));

TEST_F(AudioSourceTest, ClipRunsOnRealTimeWhateverTheTimeScale) {
  AudioSource& source = MakeSource();
  source.clip = Tone(0.5);
  source.Play();
  Time::SetTimeScale(0);  // a paused game still hears its sounds end
  Frames(10);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAroundAndKeepsItsVoice) {
  AudioSource& source = MakeSource();
  source.clip = Tone(0.5);
  source.loop = true;
  source.Play();
  EXPECT_TRUE(device->LiveVoices()[0].params.loop);
  // 25 frames are 1.25 s, two full passes of the 0.5 s clip and 0.25 s of the third.
  Frames(25);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.time(), 0.25, 1e-4);
  EXPECT_EQ(device->StartCount(), 1) << "the device loops the voice itself";

  // The position is 0.25 s, so four frames bring it to 0.45 s and the fifth ends the clip at 0.5
  // s.
  source.loop = false;  // the current pass is the last one
  Frames(4);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(device->LiveVoices()[0].params.loop);
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
  AudioSource& source = MakeSource();
  source.volume = 0.5f;
  source.clip = Tone(5.0, "Music");
  source.Play();
  source.PlayOneShot(Tone(0.5, "Beep"), 1.0f);
  Frames(2);
  source.PlayOneShot(Tone(0.5, "Beep"), 0.5f);
  // A source volume of 0.5 times a scale of 4 would give a gain of 2.
  source.PlayOneShot(Tone(0.2, "Tick"), 4.0f);
  EXPECT_EQ(source.OneShotCount(), 3u);
  ASSERT_EQ(device->ActiveVoiceCount(), 4u);
  auto voices = device->LiveVoices();
  // Voices are listed in starting order and index 0 is the music, so the one-shots begin at 1. The
  // gains are 0.5 x 1 and 0.5 x 0.5.
  EXPECT_FLOAT_EQ(voices[1].params.gain, 0.5f);
  EXPECT_FLOAT_EQ(voices[2].params.gain, 0.25f);
  EXPECT_FLOAT_EQ(voices[3].params.gain, 1.0f) << "volume x scale is capped at full gain";
  for (const auto& v : voices) EXPECT_FALSE(v.params.loop && v.clip->Name() != "Music");

  // 0.1 s has passed already. The second beep started then and ends at 0.6 s, which is why one
  // one-shot is left after the next four frames and none after the two that follow.
  Frames(4);  // Tick ends at 0.3 s, the first beep at 0.5 s
  EXPECT_EQ(source.OneShotCount(), 2u);
  Frames(4);
  EXPECT_EQ(source.OneShotCount(), 1u);
  Frames(2);
  EXPECT_EQ(source.OneShotCount(), 0u);
  EXPECT_TRUE(source.IsPlaying()) << "the clip plays on under the one-shots";
  EXPECT_NEAR(source.time(), 0.6, 1e-4);
  EXPECT_EQ(device->ActiveVoiceCount(), 1u);
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlayingAndStopEndsIt) {
  AudioSource& source = MakeSource();
  // Set on the source to show that the flag applies to its clip and not to a one-shot.
  source.loop = true;
  source.PlayOneShot(Tone(0.5));
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(device->LiveVoices()[0].params.loop) << "one-shots never loop";
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(device->ActiveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsOneShotsStartedMeanwhile) {
  AudioSource& source = MakeSource();
  source.PlayOneShot(Tone(0.5));
  source.Pause();
  // Started during the pause, so it must wait with the others instead of sounding at once.
  source.PlayOneShot(Tone(0.5));
  EXPECT_FALSE(source.IsPlaying());
  for (const auto& v : device->LiveVoices()) EXPECT_TRUE(v.paused);
  // One second, twice the length of either sound; both must still be there because neither has
  // advanced.
  Frames(20);
  EXPECT_EQ(source.OneShotCount(), 2u);
  source.UnPause();
  for (const auto& v : device->LiveVoices()) EXPECT_FALSE(v.paused);
  Frames(10);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MuteVolumeAndPitchAreKeptAndReachTheDeviceEachFrame) {
  AudioSource& source = MakeSource();
  source.clip = Tone(10.0);
  source.Play();
  source.PlayOneShot(Tone(5.0), 0.5f);

  // The settings are plain fields, so changing them calls nothing; they reach the running voices
  // with the next frame.
  source.mute = true;
  source.volume = 0.4f;
  source.pitch = 1.5f;
  Frames(1);
  EXPECT_TRUE(source.mute);
  EXPECT_EQ(source.volume, 0.4f);
  EXPECT_EQ(source.pitch, 1.5f);
  EXPECT_TRUE(source.IsPlaying()) << "a muted source plays on, silently";
  for (const auto& v : device->LiveVoices()) {
    EXPECT_EQ(v.params.gain, 0.0f);
    EXPECT_EQ(v.params.pitch, 1.5f);
  }
  // One frame at pitch 1.5 is 0.05 x 1.5 = 0.075 s.
  EXPECT_NEAR(source.time(), 0.075, 1e-5) << "time runs at the pitch";

  source.mute = false;
  Frames(1);
  auto voices = device->LiveVoices();
  EXPECT_FLOAT_EQ(voices[0].params.gain, 0.4f);
  // The one-shot keeps its own scale of 0.5, applied to the changed volume: 0.4 x 0.5 = 0.2.
  EXPECT_FLOAT_EQ(voices[1].params.gain, 0.2f);
}

// The settings as assigned, then the values that playback should use for them.
struct ClampCase {
  float volume, pitch;
  float effectiveVolume, effectivePitch;
};

TEST(AudioSourceSettings, OutOfRangeSettingsAreKeptButPlayClamped) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Volume is held to 0 to 1 and pitch to the source's two limits, so zero or negative pitch
  // becomes the minimum. NaN can't be ordered, so it has fixed results: silence for volume, normal
  // speed for pitch.
  const ClampCase cases[] = {
      {0.5f, 1.0f, 0.5f, 1.0f},
      {2.0f, 10.0f, 1.0f, AudioSource::kMaxPitch},
      {-1.0f, 0.0f, 0.0f, AudioSource::kMinPitch},
      {-1.0f, -3.0f, 0.0f, AudioSource::kMinPitch},
      {kNaN, kNaN, 0.0f, 1.0f},
  };
  for (const ClampCase& c : cases) {
    // Not attached to an object or service; the effective values follow from the fields alone.
    AudioSource source;
    source.volume = c.volume;
    source.pitch = c.pitch;
    EXPECT_EQ(source.EffectiveVolume(), c.effectiveVolume) << c.volume;
    EXPECT_EQ(source.EffectivePitch(), c.effectivePitch) << c.pitch;
  }
}

TEST_F(AudioSourceTest, SetTimeSeeksAPlayingClipAndPlacesTheNextStart) {
  AudioSource& source = MakeSource();
  source.clip = Tone(1.0);
  // With nothing playing, the time is remembered as the place where the next Play begins.
  source.SetTime(0.4f);
  EXPECT_FLOAT_EQ(source.time(), 0.4f);
  source.Play();
  EXPECT_FLOAT_EQ(source.time(), 0.4f);
  EXPECT_DOUBLE_EQ(device->LiveVoices()[0].offset, 0.4f);
  Frames(2);
  // Seeking gives the device a new offset at once. From 0.92 s one frame reaches 0.97 s, still
  // inside the 1 s clip, and the second passes its end.
  source.SetTime(0.92f);
  EXPECT_DOUBLE_EQ(device->LiveVoices()[0].offset, 0.92f);
  Frames(1);
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_EQ(source.time(), 0.0f) << "a start time is used once";

  source.SetTime(5.0f);
  EXPECT_FALSE(source.IsPlaying()) << "seeking past the end of a single play ends it";
  // The source is stopped now, so this is a stored start time and not a seek; being past the end,
  // it falls back to 0 at Play.
  source.SetTime(5.0f);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.time(), 0.0f) << "a start past the end starts at the beginning";
  EXPECT_DOUBLE_EQ(device->LiveVoices()[0].offset, 0.0);
  source.loop = true;
  source.SetTime(5.0f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.time(), 0.0f) << "a loop seeks past its end to its beginning";
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileInactive) {
  AudioSource& source = MakeSource();
  source.Play();
  source.PlayOneShot(nullptr);
  // A clip with no samples is treated like no clip at all, by Play as well as by PlayOneShot.
  source.clip = MakeClip(AudioClip("Empty", 44100, {}));
  source.Play();
  source.PlayOneShot(source.clip);
  EXPECT_FALSE(source.IsPlaying());

  source.clip = Tone(1.0);
  // The clip is valid from here on, so only the inactive object can keep the source silent.
  source.gameObject().SetActive(false);
  source.Play();
  source.PlayOneShot(Tone(1.0));
  EXPECT_FALSE(source.IsPlaying());
  // Counts starts, not live voices, so even a voice that began and ended at once would show.
  EXPECT_EQ(device->StartCount(), 0);
}

// The first two remove the object; the last two keep it, so it can be enabled again afterwards.
enum class Ending { Destroy, DestroyImmediate, Deactivate, Disable };

class AudioSourceEnding : public AudioFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(AudioSourceEnding, EverythingStopsWhenTheSourceGoes) {
  AudioSource& source = MakeSource();
  // The reference dangles once the object is destroyed, so after the switch the source is reached
  // only through this handle, which then tests false.
  Handle<AudioSource> handle(&source);
  source.clip = Tone(5.0);
  source.loop = true;
  source.Play();
  source.PlayOneShot(Tone(5.0));
  Frames(1);
  ASSERT_EQ(device->ActiveVoiceCount(), 2u);
  switch (GetParam()) {
    case Ending::Destroy: scene.Destroy(source.gameObject()); break;
    case Ending::DestroyImmediate: scene.DestroyImmediate(source.gameObject()); break;
    case Ending::Deactivate: source.gameObject().SetActive(false); break;
    case Ending::Disable: source.SetEnabled(false); break;
  }
  // Gives Destroy a frame to take effect before the voices are counted.
  Frames(1);
  EXPECT_EQ(device->ActiveVoiceCount(), 0u);
  EXPECT_EQ(service->SourceCount(), 0u);
  // Entered only for Deactivate and Disable. Both switches are turned on again whichever was off,
  // and the count of 1 shows that the source is bound once, not twice.
  if (handle) {
    EXPECT_FALSE(handle->IsPlaying());
    handle->gameObject().SetActive(true);
    handle->SetEnabled(true);
    EXPECT_EQ(service->SourceCount(), 1u) << "enabled again, it binds again";
    EXPECT_FALSE(handle->IsPlaying()) << "and stays silent until played";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceEnding,
                         ::testing::Values(Ending::Destroy, Ending::DestroyImmediate, Ending::Deactivate,
                                           Ending::Disable));

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  GameObject& o = scene.CreateObject("Music");
  // Inactive while it is set up; on an active object the source would be enabled in AddComponent,
  // before playOnAwake and the clip are set.
  o.SetActive(false);
  AudioSource& source = o.AddComponent<AudioSource>();
  source.clip = Tone(3.0);
  source.loop = true;
  source.playOnAwake = true;
  EXPECT_FALSE(source.IsPlaying());
  o.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, InstancesCopyTheSettingsButNeverThePlayback) {
  // A template outside the scene, so it is only a set of values to copy.
  GameObject templ("Horn");
  AudioSource& original = templ.AddComponent<AudioSource>();
  original.clip = Tone(1.0);
  original.mute = true;
  original.volume = 0.3f;
  original.pitch = 1.2f;
  original.loop = true;

  GameObject& copy = scene.Instantiate(templ);
  auto* source = copy.GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, original.clip);
  EXPECT_TRUE(source->mute);
  EXPECT_EQ(source->volume, 0.3f);
  EXPECT_EQ(source->pitch, 1.2f);
  EXPECT_TRUE(source->loop);
  EXPECT_FALSE(source->IsPlaying());
  // The copy binds to the current service by itself when it enters the scene.
  EXPECT_EQ(source->Service(), service.get());
}

TEST_F(AudioSourceTest, BeyondTheDeviceVoicesSoundsPlayOnSilently) {
  AudioSource& source = MakeSource();
  // Three more than the device can hold; those three have no device voice but are counted and
  // timed like the rest.
  for (size_t i = 0; i < device->VoiceCapacity() + 3; ++i) source.PlayOneShot(Tone(0.5));
  EXPECT_EQ(device->ActiveVoiceCount(), device->VoiceCapacity());
  EXPECT_EQ(source.OneShotCount(), device->VoiceCapacity() + 3);
  Frames(10);
  EXPECT_FALSE(source.IsPlaying()) << "voices without a device voice still end on time";
  source.PlayOneShot(Tone(0.5));
  EXPECT_EQ(device->ActiveVoiceCount(), 1u) << "released voices are given out again";
}

TEST_F(AudioSourceTest, SourcesOutliveTheirServiceQuietly) {
  AudioSource& source = MakeSource();
  source.clip = Tone(1.0);
  source.Play();
  // Taken out of the loop first, because the loop would otherwise go on ticking a service that no
  // longer exists.
  loop.RemoveSystem(*service);
  service.reset();
  EXPECT_EQ(source.Service(), nullptr);
  EXPECT_TRUE(source.IsPlaying()) << "state is kept, only the device voice is gone";
  source.Stop();
  // Without a service the source still keeps a one-shot as state, though no device plays it.
  source.PlayOneShot(Tone(1.0));
  EXPECT_TRUE(source.IsPlaying());
  // Destroys the source while it is playing and has no service to unbind from.
  scene.Clear();
}

TEST_F(AudioSourceTest, ASourceBindsToTheServiceThatIsCurrentWhenEnabled) {
  AudioSource& first = MakeSource("First");
  // Constructing a service makes it the current one. The first source stays with the service it
  // bound to, and only sources enabled later take the new one.
  AudioService other(std::make_unique<NullAudioBackend>());
  AudioSource& second = MakeSource("Second");
  EXPECT_EQ(first.Service(), service.get());
  EXPECT_EQ(second.Service(), &other);
  EXPECT_EQ(AudioService::Current(), &other);
  // Cleared while the second service is still alive, so its source can unbind and the count can be
  // read.
  scene.Clear();
  EXPECT_EQ(other.SourceCount(), 0u);
}

}  // namespace
}  // namespace engine::testing

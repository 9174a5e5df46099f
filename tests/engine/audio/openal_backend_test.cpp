/*
 * Exercises the OpenAL backend and the audio service's choice of backend, using the library's null
 * output. The first tests drive a backend directly through voice ids, checking device state,
 * buffer sharing and the voice limit. The later ones go through AudioService, letting it open a
 * device, handing it one already opened, or making the opening fail. The environment registered at
 * namespace scope has to set the driver before a test opens a device. Where sources play, time
 * advances by ticking the loop, so the outcome doesn't depend on real time.
 */
#include "engine/audio/openal_backend.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_service.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_test_fixture.hpp"

namespace engine::testing {
namespace {

// CI machines have no sound card: the OpenAL library's own null output
// stands in for one, so the device path runs for real everywhere. It is
// chosen before the library first initialises, which happens once per
// process.
class OpenAlNullDriver : public ::testing::Environment {
 public:
  // The final 1 overwrites a value already in the environment, so a developer's own driver setting
  // can't send the tests to real hardware.
  void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
};
// Registration happens during static initialisation, and GoogleTest calls SetUp ahead of the first
// test. The framework owns the object and deletes it; the pointer only gives the initialiser
// something to set.
const auto* const kNullDriver = ::testing::AddGlobalTestEnvironment(new OpenAlNullDriver);

TEST(OpenAlBackend, OpensWhenADeviceExistsAndPlaysThroughIt) {
  std::string failure;
  auto backend = OpenAlBackend::Open({}, &failure);
  ASSERT_NE(backend, nullptr) << failure;
  EXPECT_TRUE(backend->HasDevice());
  EXPECT_EQ(backend->VoiceCapacity(), 32u);

  // 30000 samples at 1000 Hz, long enough that the clip can't run out between the state checks
  // below.
  AudioClipPtr clip = Tone(30.0);
  VoiceId id = backend->StartVoice(clip, VoiceParams{0.5f, 1.0f, true}, 0.25, false);
  ASSERT_NE(id, kNoVoice);
  EXPECT_EQ(backend->DeviceState(id), AL_PLAYING);
  backend->SetVoicePaused(id, true);
  EXPECT_EQ(backend->DeviceState(id), AL_PAUSED);
  backend->SetVoicePaused(id, false);
  EXPECT_EQ(backend->DeviceState(id), AL_PLAYING);
  // OpenAL holds an error until it is read, so one left behind by the calls above would surface
  // here.
  EXPECT_EQ(alGetError(), AL_NO_ERROR);

  VoiceId held = backend->StartVoice(clip, VoiceParams{}, 0, true);
  EXPECT_EQ(backend->DeviceState(held), AL_INITIAL) << "a voice started paused waits";
  EXPECT_EQ(backend->BufferCount(), 1u) << "one buffer per clip, however often it plays";

  backend->StopVoice(id);
  // No OpenAL source state has the value 0, so it can't be mistaken for a stopped or paused voice.
  EXPECT_EQ(backend->DeviceState(id), 0) << "a stopped voice's id names nothing";
  EXPECT_EQ(backend->ActiveVoiceCount(), 1u);
}

TEST(OpenAlBackend, BuffersOfDroppedClipsAreReleasedOnlyOnceUnused) {
  auto backend = OpenAlBackend::Open({});
  ASSERT_NE(backend, nullptr);
  AudioClipPtr kept = Tone(1.0, "Kept");
  AudioClipPtr dropped = Tone(1.0, "Dropped");
  // Gives the clip a buffer without starting a voice, which is why two buffers are counted below
  // with a single voice playing.
  backend->Prepare(kept);
  VoiceId playing = backend->StartVoice(dropped, VoiceParams{}, 0, false);
  // The test's own reference goes here, so only the backend can keep the clip alive from now on.
  dropped.reset();
  backend->ReleaseUnusedBuffers();
  EXPECT_EQ(backend->BufferCount(), 2u) << "the playing voice still holds its clip";
  backend->StopVoice(playing);
  backend->ReleaseUnusedBuffers();
  // The remaining buffer belongs to the clip the test still holds, though no voice uses it.
  EXPECT_EQ(backend->BufferCount(), 1u);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST(OpenAlBackend, RefusesVoicesBeyondItsPool) {
  auto backend = OpenAlBackend::Open({"", 2});
  ASSERT_NE(backend, nullptr);
  AudioClipPtr clip = Tone(5.0);
  EXPECT_NE(backend->StartVoice(clip, {}, 0, false), kNoVoice);
  EXPECT_NE(backend->StartVoice(clip, {}, 0, false), kNoVoice);
  EXPECT_EQ(backend->StartVoice(clip, {}, 0, false), kNoVoice);
  EXPECT_EQ(backend->StartVoice(MakeClip(AudioClip("Empty", 1000, {})), {}, 0, false), kNoVoice);
}

TEST(AudioServiceCreate, UsesTheDeviceWhenOneOpens) {
  auto service = AudioService::Create({});
  EXPECT_TRUE(service->HasDevice());
  EXPECT_EQ(service->Backend().Name(), "OpenAL");
  EXPECT_EQ(service->FallbackReason(), "");
}

// The device opened ahead (on another thread while the program starts) is
// the one the service plays through; a headless service drops it.
TEST(AudioServiceCreate, TakesADeviceOpenedAhead) {
  AudioService::Device device = AudioService::OpenDevice({});
  ASSERT_NE(device.backend, nullptr) << device.failure;
  // Taken before the move empties the struct; comparing addresses proves the service kept this
  // very backend instead of opening another.
  const AudioBackend* opened = device.backend.get();
  auto service = AudioService::Create({}, std::move(device));
  EXPECT_EQ(&service->Backend(), opened);
  EXPECT_TRUE(service->HasDevice());
  service.reset();

  auto headless = AudioService::Create({true, "", 8}, AudioService::OpenDevice({}));
  EXPECT_FALSE(headless->HasDevice());
  EXPECT_EQ(headless->Backend().Name(), "Null");

  // A failed opening travels as a null backend plus a failure text, and Create answers it by
  // putting the null backend in place.
  AudioService::Device missing = AudioService::OpenDevice({false, "Lanecode test: no such device", 32});
  EXPECT_EQ(missing.backend, nullptr);
  auto fallback = AudioService::Create({}, std::move(missing));
  EXPECT_EQ(fallback->Backend().Name(), "Null");
  EXPECT_FALSE(fallback->FallbackReason().empty()) << "the reason the device gave travels with it";
}

TEST(AudioServiceCreate, FallsBackToTheNullBackendWhenNoDeviceOpens) {
  struct Case {
    AudioService::Settings settings;
    bool reasonGiven;
  };
  const Case cases[] = {
      {{false, "Lanecode test: no such device", 32}, true}, {{true, "", 8}, false},  // headless never tries
  };
  for (const Case& c : cases) {
    // Time is shared by the whole process, so each case starts its clock afresh.
    Time::Reset();
    auto service = AudioService::Create(c.settings);
    EXPECT_FALSE(service->HasDevice());
    EXPECT_EQ(service->Backend().Name(), "Null");
    EXPECT_EQ(service->Backend().VoiceCapacity(), c.settings.voiceCount);
    EXPECT_EQ(!service->FallbackReason().empty(), c.reasonGiven) << service->FallbackReason();

    // Sound keeps its state and time without the device.
    Scene scene;
    Loop loop(scene);
    loop.AddSystem(*service);
    AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = Tone(0.5);
    source.Play();
    // Nine ticks reach 0.45 s, short of the 0.5 s clip; the tenth brings it to its end.
    for (int i = 0; i < 9; ++i) loop.Tick(0.05);
    EXPECT_TRUE(source.IsPlaying());
    loop.Tick(0.05);
    EXPECT_FALSE(source.IsPlaying());
    // Destroys the source while loop and service both still exist. At the closing brace the loop,
    // declared after the scene, would go first.
    scene.Clear();
  }
}

TEST(AudioServiceCreate, SourcesPlayThroughTheDevice) {
  Time::Reset();
  auto service = AudioService::Create({});
  ASSERT_TRUE(service->HasDevice());
  // Valid only after the assertion above: without a device the service holds the null backend, and
  // this cast would be undefined behaviour.
  auto& device = static_cast<OpenAlBackend&>(service->Backend());
  Scene scene;
  Loop loop(scene);
  loop.AddSystem(*service);
  AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
  source.clip = Tone(0.5);
  source.Play();
  source.PlayOneShot(Tone(0.2));
  EXPECT_EQ(device.ActiveVoiceCount(), 2u);
  // Ten ticks add up to 0.5 s of loop time but take far less real time, so the device can't have
  // finished the clip by itself.
  for (int i = 0; i < 10; ++i) loop.Tick(0.05);
  EXPECT_FALSE(source.IsPlaying()) << "the mixer's clock ends the clip, not the device's";
  EXPECT_EQ(device.ActiveVoiceCount(), 0u);
  scene.Clear();
}

}  // namespace
}  // namespace engine::testing

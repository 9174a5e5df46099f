/*
 * Builds the playable scene in one pass from the settings and templates that a GameContent holds.
 * BuildGameScene makes the camera rig, the light and fog, the managers, the input and the two
 * spawners, and has the content configure the managers and spawners as they are added. BuildAudio
 * hangs the sound objects under one inactive root, registers the players and the background
 * objects with a SoundBaker, then wakes the root. The scene owns what is created here, and the
 * content has to outlive it.
 */
#include "content/game_scene.hpp"

#include <cmath>

#include "content/game_content.hpp"
#include "content/sound_baker.hpp"
#include "content/sound_design.hpp"
#include "effects/audio/background_audio.hpp"
#include "effects/audio/sound_players.hpp"
#include "effects/camera/camera_blink.hpp"
#include "effects/camera/camera_effects_motion.hpp"
#include "effects/camera/camera_shake.hpp"
#include "effects/camera/curved_camera.hpp"
#include "effects/haptics/vibrations_manager.hpp"
#include "effects/motion/reduced_motion_manager.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/post_process_volume.hpp"
#include "engine/graphics/directional_light.hpp"
#include "engine/graphics/environment.hpp"
#include "input/keyboard_steering.hpp"
#include "input/touch_input_manager.hpp"
#include "level/car_spawner.hpp"
#include "level/level_spawner.hpp"
#include "scoring/level_progress_manager.hpp"
#include "scoring/scoring_manager.hpp"

namespace content {
namespace {
// `name` is both the child's name and the key looked up in the sound design, so the two can't be
// changed apart. A sound the design lacks gets no object, and the other players are built as
// usual.
template <class P>
void SoundPlayer(engine::GameObject& parent, const SoundDesign& sounds, const char* name, SoundBaker& baker) {
  const SoundPlayerDesign* design = sounds.Player(name);
  if (!design) return;
  P& player = parent.AddChild(name).AddComponent<P>();
  player.SetVolume(design->volume);
  player.SetPitchVariation(design->pitchVariation);
  baker.AddPlayer(player, *design);
}

// An object for the music or the ambience, left asleep until the baker has
// its clip.
engine::AudioSource& BackgroundSource(engine::GameObject& parent, const char* name,
                                      const BackgroundSoundDesign& design) {
  engine::GameObject& object = parent.AddChild(name);
  // The object is switched off itself, not just through its parent, so it stays asleep when
  // BuildAudio activates the root. Otherwise the music, set to play on awake, would start without
  // a clip.
  object.SetActive(false);
  engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
  source.volume = design.volume;
  return source;
}

// The sound players, the music and the ambience, the baker of their clips,
// and the vibrations manager. Built inactive, so every source exists before
// the players wake.
void BuildAudio(engine::Scene& scene, SoundDesign* sounds) {
  engine::GameObject& audio = scene.CreateObject("Audio");
  audio.SetActive(false);
  audio.AddComponent<VibrationsManager>();
  // Without a sound design the vibrations manager is still made, so haptics don't depend on the
  // bundle having sounds.
  if (sounds) {
    SoundBaker& baker = audio.AddComponent<SoundBaker>();
    baker.SetDesign(sounds);
    const engine::AudioService* service = engine::AudioService::Current();
    // Baking is spread over frames only if an audio service exists and has a device. With no
    // service the check stops before the pointer is used, and the flag is false.
    baker.SetBakeOverFrames(service && service->HasDevice());
    SoundPlayer<CarCrashedAudio>(audio, *sounds, "CarCrashedAudio", baker);
    SoundPlayer<CarPassedAudio>(audio, *sounds, "CarPassedAudio", baker);
    SoundPlayer<CarSteerStartedAudio>(audio, *sounds, "CarSteerStartedAudio", baker);
    SoundPlayer<CarSteerCompletedAudio>(audio, *sounds, "CarSteerCompletedAudio", baker);
    SoundPlayer<CollectibleUnlockedAudio>(audio, *sounds, "CollectibleUnlockedAudio", baker);
    SoundPlayer<CollectionElementFeaturedAudio>(audio, *sounds, "CollectionElementFeaturedAudio", baker);
    SoundPlayer<CurrencyChangedAudio>(audio, *sounds, "CurrencyChangedAudio", baker);
    SoundPlayer<LevelCompletedAudio>(audio, *sounds, "LevelCompletedAudio", baker);
    SoundPlayer<LevelSummaryStartedAudio>(audio, *sounds, "LevelSummaryStartedAudio", baker);
    SoundPlayer<RewardPanelRequestedAudio>(audio, *sounds, "RewardPanelRequestedAudio", baker);
    engine::AudioSource& music = BackgroundSource(audio, "Music", sounds->Music());
    music.loop = true;
    music.playOnAwake = true;
    music.gameObject().AddComponent<Music>();
    AmbientSound& ambience =
        BackgroundSource(audio, "Ambience", sounds->Ambience()).gameObject().AddComponent<AmbientSound>();
    ambience.SetTransitionDuration(sounds->Ambience().transitionDuration);
    baker.SetBackground(&music.gameObject(), &ambience.gameObject());
  }
  audio.SetActive(true);
}
}  // namespace

// Both pointers in the result are set on every call. They refer to objects of the scene, so they
// are valid only as long as those objects exist.
GameSceneObjects BuildGameScene(engine::Scene& scene, const GameContent& content) {
  GameSceneObjects objects;
  const SceneSettings& look = content.Scene();
  // The shake jolts the rig, the camera's parent, so the camera keeps its
  // own pose; the blink flashes the white volume on the camera itself.
  engine::GameObject& rig = scene.CreateObject("CameraRig");
  rig.GetTransform().SetPosition(look.cameraPosition);
  engine::GameObject& camera = scene.CreateObject("Main Camera", &rig);
  camera.GetTransform().SetRotation(look.CameraRotation());
  camera.AddComponent<engine::Camera>().SetFieldOfView(look.cameraFieldOfView);
  camera.AddComponent<CurvedCamera>();
  camera.AddComponent<CameraShake>();
  camera.AddComponent<engine::PostProcessVolume>(engine::PostProcessEffect::WhiteFlash);
  camera.AddComponent<CameraBlink>();
  // The scene's strengths in full; less motion scales them down.
  const CameraEffectStrengths full{look.shakeStrength, look.blinkStrength};
  // The reduced settings are factors of the full strengths, not strengths of their own: a shake of
  // 0.5 with a factor of 0.4 gives 0.2. A factor of 0 gives a strength of zero.
  rig.AddComponent<CameraEffectsMotion>().SetStrengths(
      full, {full.shake * look.reducedShakeStrength, full.blink * look.reducedBlinkStrength});
  objects.camera = &camera;

  engine::GameObject& sky = scene.CreateObject("Sky");
  engine::DirectionalLight& sun = sky.AddComponent<engine::DirectionalLight>();
  sun.color = look.lightColor;
  sun.intensity = look.lightIntensity;
  // Normalized so that only the direction in the settings counts, whatever its length; brightness
  // is set by the intensity.
  sun.direction = look.lightDirection.Normalized();
  sun.skyAmbient = look.skyAmbient;
  sun.groundAmbient = look.groundAmbient;
  engine::Environment& environment = sky.AddComponent<engine::Environment>();
  environment.fog.start = look.fogStart;
  environment.fog.end = look.fogEnd;
  environment.fog.color = look.fogColor;
  environment.skyTop = look.skyTop;
  environment.skyHorizon = look.skyHorizon;

  engine::GameObject& managers = scene.CreateObject("Managers");
  managers.AddComponent<ReducedMotionManager>();
  // The component's type picks the overload of Configure, so another manager configured this way
  // needs an overload of its own in GameContent.
  content.Configure(managers.AddComponent<ScoringManager>());
  content.Configure(managers.AddComponent<LevelProgressManager>());

  engine::GameObject& input = scene.CreateObject("Input");
  input.AddComponent<TouchInputManager>();
  objects.keyboard = &input.AddComponent<KeyboardSteering>();

  BuildAudio(scene, content.Sounds());
  content.Configure(scene.CreateObject("CarSpawner").AddComponent<CarSpawner>());
  content.Configure(scene.CreateObject("LevelSpawner").AddComponent<LevelSpawner>());
  return objects;
}

}  // namespace content

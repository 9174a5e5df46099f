#include "content/game_scene.hpp"

#include <cmath>

#include "content/game_content.hpp"
#include "content/sound_design.hpp"
#include "effects/audio/background_audio.hpp"
#include "effects/audio/sound_players.hpp"
#include "effects/haptics/vibrations_manager.hpp"
#include "effects/camera/camera_blink.hpp"
#include "effects/camera/camera_shake.hpp"
#include "effects/camera/curved_camera.hpp"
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
template <class P>
void SoundPlayer(engine::GameObject& parent, const SoundDesign& sounds, const char* name) {
  const SoundPlayerDesign* design = sounds.Player(name);
  if (!design) return;
  P& player = parent.AddChild(name).AddComponent<P>();
  player.SetClips(design->clips);
  player.SetVolume(design->volume);
  player.SetPitchVariation(design->pitchVariation);
}

engine::AudioSource& BackgroundSource(engine::GameObject& parent, const char* name,
                                      const BackgroundSoundDesign& design) {
  engine::AudioSource& source = parent.AddChild(name).AddComponent<engine::AudioSource>();
  source.volume = design.volume;
  return source;
}

// The sound players, the music and the ambience, and the vibrations manager.
// Built inactive, so every source exists before the players wake.
void BuildAudio(engine::Scene& scene, const SoundDesign* sounds) {
  engine::GameObject& audio = scene.CreateObject("Audio");
  audio.SetActive(false);
  audio.AddComponent<VibrationsManager>();
  if (sounds) {
    SoundPlayer<CarCrashedAudio>(audio, *sounds, "CarCrashedAudio");
    SoundPlayer<CarPassedAudio>(audio, *sounds, "CarPassedAudio");
    SoundPlayer<CarSteerStartedAudio>(audio, *sounds, "CarSteerStartedAudio");
    SoundPlayer<CarSteerCompletedAudio>(audio, *sounds, "CarSteerCompletedAudio");
    SoundPlayer<CollectibleUnlockedAudio>(audio, *sounds, "CollectibleUnlockedAudio");
    SoundPlayer<CollectionElementFeaturedAudio>(audio, *sounds, "CollectionElementFeaturedAudio");
    SoundPlayer<CurrencyChangedAudio>(audio, *sounds, "CurrencyChangedAudio");
    SoundPlayer<LevelCompletedAudio>(audio, *sounds, "LevelCompletedAudio");
    SoundPlayer<LevelSummaryStartedAudio>(audio, *sounds, "LevelSummaryStartedAudio");
    SoundPlayer<RewardPanelRequestedAudio>(audio, *sounds, "RewardPanelRequestedAudio");
    engine::AudioSource& music = BackgroundSource(audio, "Music", sounds->Music());
    music.clip = sounds->Music().clip;
    music.loop = true;
    music.playOnAwake = true;
    music.gameObject().AddComponent<Music>();
    AmbientSound& ambience =
        BackgroundSource(audio, "Ambience", sounds->Ambience()).gameObject().AddComponent<AmbientSound>();
    ambience.SetClip(sounds->Ambience().clip);
    ambience.SetTransitionDuration(sounds->Ambience().transitionDuration);
  }
  audio.SetActive(true);
}
}  // namespace

GameSceneObjects BuildGameScene(engine::Scene& scene, const GameContent& content) {
  GameSceneObjects objects;
  const SceneSettings& look = content.Scene();
  // The shake jolts the rig, the camera's parent, so the camera keeps its
  // own pose; the blink flashes the white volume on the camera itself.
  engine::GameObject& rig = scene.CreateObject("CameraRig");
  rig.GetTransform().SetPosition(look.cameraPosition);
  engine::GameObject& camera = scene.CreateObject("Main Camera", &rig);
  const engine::Vec3 view = look.cameraTarget - look.cameraPosition;
  const float pitch = std::atan2(-view.y, std::abs(view.z)) * 57.2957795f;  // downwards is a positive turn about x
  camera.GetTransform().SetRotation(engine::Quat::Euler(pitch, 180, 0));
  camera.AddComponent<engine::Camera>().SetFieldOfView(look.cameraFieldOfView);
  camera.AddComponent<CurvedCamera>();
  camera.AddComponent<CameraShake>().SetStrength(look.shakeStrength);
  camera.AddComponent<engine::PostProcessVolume>(engine::PostProcessEffect::WhiteFlash);
  camera.AddComponent<CameraBlink>().SetStrength(look.blinkStrength);
  objects.camera = &camera;

  engine::GameObject& sky = scene.CreateObject("Sky");
  engine::DirectionalLight& sun = sky.AddComponent<engine::DirectionalLight>();
  sun.color = look.lightColor;
  sun.intensity = look.lightIntensity;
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

#include "content/game_scene.hpp"

#include <cmath>

#include "content/game_content.hpp"
#include "effects/camera/camera_shake.hpp"
#include "effects/camera/curved_camera.hpp"
#include "engine/camera/camera.hpp"
#include "engine/graphics/directional_light.hpp"
#include "engine/graphics/environment.hpp"
#include "input/keyboard_steering.hpp"
#include "input/touch_input_manager.hpp"
#include "level/car_spawner.hpp"
#include "level/level_spawner.hpp"
#include "scoring/level_progress_manager.hpp"
#include "scoring/scoring_manager.hpp"

namespace content {

GameSceneObjects BuildGameScene(engine::Scene& scene, const GameContent& content) {
  GameSceneObjects objects;
  const SceneSettings& look = content.Scene();
  engine::GameObject& rig = scene.CreateObject("CameraRig");
  rig.GetTransform().SetPosition(look.cameraPosition);
  rig.AddComponent<CameraShake>();
  engine::GameObject& camera = scene.CreateObject("Main Camera", &rig);
  camera.GetTransform().SetRotation(look.CameraRotation());
  camera.AddComponent<engine::Camera>().SetFieldOfView(look.cameraFieldOfView);
  camera.AddComponent<CurvedCamera>();
  objects.camera = &camera;

  engine::GameObject& sky = scene.CreateObject("Sky");
  sky.AddComponent<engine::DirectionalLight>();
  engine::Environment& environment = sky.AddComponent<engine::Environment>();
  environment.fog.start = look.fogStart;
  environment.fog.end = look.fogEnd;

  engine::GameObject& managers = scene.CreateObject("Managers");
  content.Configure(managers.AddComponent<ScoringManager>());
  content.Configure(managers.AddComponent<LevelProgressManager>());

  engine::GameObject& input = scene.CreateObject("Input");
  input.AddComponent<TouchInputManager>();
  objects.keyboard = &input.AddComponent<KeyboardSteering>();

  content.Configure(scene.CreateObject("CarSpawner").AddComponent<CarSpawner>());
  content.Configure(scene.CreateObject("LevelSpawner").AddComponent<LevelSpawner>());
  return objects;
}

}  // namespace content

#pragma once
// How the game scene is framed and lit, read from assets/scene/game_scene.json
// so that the camera and the atmosphere can be tuned without a rebuild. A
// missing file or a bad field keeps that field's default and is reported.
#include <string>

#include "engine/math.hpp"

namespace content {

struct SceneSettings {
  // Beyond the closed ends of the lanes and above them, looking back down
  // the road: traffic comes over the bend of the curved world and drives
  // down the portrait screen. Looking along -z puts smaller world x on the
  // right, so a rightward swipe (towards smaller x) moves a car right on
  // screen.
  engine::Vec3 cameraPosition{0, 11, 18};
  engine::Vec3 cameraTarget{0, 0, -2};
  float cameraFieldOfView = 52;  // vertical, in degrees
  float fogStart = 45;
  float fogEnd = 140;

  // The camera's turn: looking back down the road (yaw 180), pitched down
  // towards the target.
  engine::Quat CameraRotation() const;

  static constexpr const char* AssetPath = "scene/game_scene.json";
  // Problems found, one per line; empty when the file was read whole.
  std::string Load(const std::string& relativePath = AssetPath);
  std::string Parse(const std::string& json);
};

}  // namespace content

#pragma once
// How the game scene is framed and lit, read from assets/scene/game_scene.json
// so that the camera and the atmosphere can be tuned without a rebuild. A
// missing file or a bad field keeps that field's default and is reported.
#include <string>

#include "engine/math.hpp"

namespace content {

// The colours of the road and the ground beside it.
struct RoadLook {
  engine::Color asphalt{0.36f, 0.38f, 0.44f, 1};
  engine::Color lines{1, 1, 1, 1};
  engine::Color edges{1, 1, 1, 1};
  engine::Color shoulder{0.86f, 0.84f, 0.78f, 1};
  engine::Color grass{0.49f, 0.83f, 0.42f, 1};
  engine::Color grassAlt{0.44f, 0.8f, 0.38f, 1};
  float shoulderWidth = 0.8f;
  float grassBand = 8;  // width of each of the alternating grass bands
};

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
  engine::Color fogColor{0.81f, 0.91f, 0.98f, 1};
  engine::Color skyTop{0.43f, 0.76f, 0.97f, 1};
  engine::Color skyHorizon{0.85f, 0.94f, 0.99f, 1};
  // The sun and the sky's and ground's ambient light.
  engine::Color lightColor{1.0f, 0.97f, 0.9f, 1};
  float lightIntensity = 1;
  engine::Vec3 lightDirection{0.35f, -1.0f, 0.45f};
  engine::Color skyAmbient{0.62f, 0.7f, 0.82f, 1};
  engine::Color groundAmbient{0.42f, 0.42f, 0.38f, 1};
  RoadLook road;
  // Scales of the camera effects: 1 shakes and flashes at the strengths the
  // game asks for; lower values tone them down (0 turns one off).
  float shakeStrength = 1;
  float blinkStrength = 1;
  // The camera effects while motion is reduced, as scales of their full
  // strengths: a shake's jolt and a blink's flash (0 turns one off).
  float reducedShakeStrength = 0.25f;
  float reducedBlinkStrength = 0.3f;

  // The camera's turn: looking back down the road (yaw 180), pitched down
  // towards the target.
  engine::Quat CameraRotation() const;

  static constexpr const char* AssetPath = "scene/game_scene.json";
  // Problems found, one per line; empty when the file was read whole.
  std::string Load(const std::string& relativePath = AssetPath);
  std::string Parse(const std::string& json);
};

}  // namespace content

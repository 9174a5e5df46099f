#pragma once
// Assembles the game scene: the level and car spawners, scoring and
// progress, input, and the camera that shows the road in portrait like a
// phone game.
#include "engine/scene.hpp"

class KeyboardSteering;

namespace content {

class GameContent;

struct GameSceneObjects {
  KeyboardSteering* keyboard = nullptr;
  engine::GameObject* camera = nullptr;
};

GameSceneObjects BuildGameScene(engine::Scene& scene, const GameContent& content);

}  // namespace content

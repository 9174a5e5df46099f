#pragma once
// A fixed road scene built in code for the renderer's own checks (the
// smoke and browser tests photograph it); it is not the game. A four-lane
// road with one lane closed by a barrier and cones, a queue of bright cars
// in front of it, traffic in the open lanes, trees, lamp posts and
// buildings by the road, a puff of smoke, skid marks behind a car that
// just changed lanes, and an interface with the level, a score and a
// PLAY button.
#include <string>

#include "engine/scene.hpp"
#include "render/ui_draw_list.hpp"

namespace render {

class Font;
class IconAtlas;

class TestScene {
 public:
  static constexpr int kLanes = 4;
  static constexpr float kLaneWidth = 2.5f;
  static constexpr float kRoadStart = -20;
  static constexpr float kRoadLength = 200;
  static constexpr float kClosedAt = 15.5f;  // z of the barrier in the closed lane

  // Fills the scene with the world (a camera first).
  void Build(engine::Scene& scene);
  // Advances the scene's own motion (indicator bounce, smoke) by dt.
  void Animate(float dt);

  enum class Swipe { None, Left, Right };
  struct UiState {
    int swipes = 0;
    Swipe last = Swipe::None;
    uint32_t picture = 0;  // a car picture to show in a card (a texture id), or none
  };
  // The interface for a framebuffer of width × height pixels.
  void BuildUi(UiDrawList& list, Font* regular, Font* bold, const IconAtlas& icons, int width, int height,
               const UiState& state) const;
  // Where BuildUi draws the swipe chip, as fractions of the framebuffer
  // from the top-left corner (the browser test probes its colour).
  static constexpr float kChipX = 0.5f, kChipY = 0.215f;
  static engine::Color SwipeColor(Swipe swipe);

 private:
  void BuildRoad(engine::Scene& scene);
  void BuildCars(engine::Scene& scene);
  void BuildRoadside(engine::Scene& scene);
  void BuildEffects(engine::Scene& scene);

  engine::GameObject* indicator_ = nullptr;
  engine::GameObject* smoke_ = nullptr;
  float time_ = 0;
};

// Lane i (0 = largest x) centre.
float TestLaneX(int lane);

}  // namespace render

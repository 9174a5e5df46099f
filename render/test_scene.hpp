#pragma once
// The fixed picture drawn until the renderer draws the game's scene: a grey
// four-lane road with white lane marks on green ground under a light-blue
// sky, with three bright cars.
#include <vector>

#include "engine/math.hpp"
#include "render/lit_shader.hpp"
#include "render/mesh.hpp"

namespace render {

class TestScene {
 public:
  static constexpr int kLanes = 4;
  static constexpr float kLaneWidth = 2.5f;
  static constexpr float kRoadLength = 260;
  static constexpr float kRoadStart = -15;

  void Build();
  void Draw(const LitShader& shader) const;

 private:
  struct Item {
    const Mesh* mesh;
    engine::Mat4 model;
    engine::Color color;
  };
  void AddCar(float laneX, float z, engine::Color paint);

  Mesh ground_, road_, marks_, carBody_, carCabin_;
  std::vector<Item> items_;
};

}  // namespace render

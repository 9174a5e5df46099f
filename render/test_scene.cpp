#include "render/test_scene.hpp"

namespace render {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;

constexpr Color kGrass{0.46f, 0.76f, 0.36f};
constexpr Color kAsphalt{0.42f, 0.44f, 0.48f};
constexpr Color kPaint{0.97f, 0.97f, 0.95f};
constexpr Color kGlass{0.80f, 0.90f, 0.98f};

Mat4 At(Vec3 position) { return Mat4::TRS(position, Quat::Identity(), Vec3::One()); }

// Dashed lines between the lanes and solid lines along both edges, as one mesh.
MeshData LaneMarks(float laneWidth, int lanes, float start, float length) {
  MeshData mesh;
  const float half = laneWidth * lanes * 0.5f;
  const float y = 0.01f;
  for (float edge : {-half + 0.3f, half - 0.3f}) mesh.AddBox({edge, y, start + length * 0.5f}, {0.18f, 0.02f, length});
  for (int i = 1; i < lanes; ++i) {
    float x = -half + laneWidth * static_cast<float>(i);
    for (float z = start; z < start + length; z += 6.0f) mesh.AddBox({x, y, z + 1.25f}, {0.16f, 0.02f, 2.5f});
  }
  return mesh;
}

}  // namespace

void TestScene::Build() {
  MeshData ground;
  ground.AddGroundQuad(-200, 200, -50, 400, -0.05f);
  ground_.Upload(ground);
  road_.Upload(MakeRoadSlab(kLaneWidth * kLanes, kRoadLength, 0.2f));
  marks_.Upload(LaneMarks(kLaneWidth, kLanes, kRoadStart, kRoadLength));
  carBody_.Upload(MakeBox({1.9f, 0.85f, 3.9f}));
  carCabin_.Upload(MakeBox({1.6f, 0.7f, 2.0f}));

  items_.clear();
  items_.push_back({&ground_, Mat4::Identity(), kGrass});
  items_.push_back({&road_, At({0, 0, kRoadStart}), kAsphalt});
  items_.push_back({&marks_, Mat4::Identity(), kPaint});
  auto lane = [](int i) { return -kLaneWidth * kLanes * 0.5f + kLaneWidth * (static_cast<float>(i) + 0.5f); };
  AddCar(lane(1), 4, {0.95f, 0.27f, 0.27f});
  AddCar(lane(2), 13, {1.0f, 0.78f, 0.16f});
  AddCar(lane(0), 24, {0.22f, 0.56f, 0.98f});
}

void TestScene::AddCar(float laneX, float z, Color paint) {
  items_.push_back({&carBody_, At({laneX, 0.25f, z}), paint});
  items_.push_back({&carCabin_, At({laneX, 1.1f, z - 0.3f}), kGlass});
}

void TestScene::Draw(const LitShader& shader) const {
  for (const Item& item : items_) {
    shader.SetModel(item.model, item.color);
    item.mesh->Draw();
  }
}

}  // namespace render

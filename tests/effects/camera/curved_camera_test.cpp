/*
 * Checks that the component gives the camera a wider culling matrix than its projection, so
 * objects bent into view are not culled. The matrix is taken when the component is enabled and
 * stays as it was until it is enabled again. The tests compare it with a perspective matrix built
 * by hand, or test whether chosen points fall inside it.
 */
#include "effects/camera/curved_camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app_info.hpp"
#include "engine/scene.hpp"

using engine::Mat4;
using engine::Vec3;

namespace {
void ExpectMatrixNear(const Mat4& a, const Mat4& b) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
}

// The sign of w is checked as well, because dividing by a negative w can bring a point behind the
// camera back into the -1 to 1 range.
bool InsideFrustum(const Mat4& m, Vec3 p) {
  float w = 0;
  Vec3 ndc = m.MultiplyPointProjective(p, &w);
  return w > 0 && std::fabs(ndc.x) <= 1 && std::fabs(ndc.y) <= 1 && std::fabs(ndc.z) <= 1;
}

class CurvedCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen size is global and sets the camera's aspect, so it is saved here and put back in
    // TearDown.
    saved = engine::Application::Info();
    engine::Application::Info().screenWidth = 1080;
    engine::Application::Info().screenHeight = 1920;
  }
  void TearDown() override { engine::Application::Info() = saved; }

  engine::ApplicationInfo saved;
  engine::Scene scene;
  engine::GameObject& object = scene.CreateObject("Main Camera");
  engine::Camera& camera = object.AddComponent<engine::Camera>();
};
}  // namespace

TEST_F(CurvedCameraTest, CullsWithThreeTimesTheFieldOfViewFrozenAtEnableTime) {
  camera.SetFieldOfView(30);
  camera.SetClipPlanes(0.3f, 150);
  object.GetTransform().SetPosition({0, 8, -6});
  object.GetTransform().SetEulerAngles({30, 0, 0});
  // Built before the component is added: 3 x 30 = 90 degrees, with the camera's pose at this
  // moment.
  Mat4 expected = Mat4::Perspective(90, camera.Aspect(), 0.3f, 150) * camera.WorldToCameraMatrix();
  Mat4 projection = camera.ProjectionMatrix();

  CurvedCamera& curved = object.AddComponent<CurvedCamera>();
  ExpectMatrixNear(camera.CullingMatrix(), expected);
  ExpectMatrixNear(camera.ProjectionMatrix(), projection);

  object.GetTransform().SetPosition({0, 20, 40});
  camera.SetFieldOfView(50);
  ExpectMatrixNear(camera.CullingMatrix(), expected);

  // Enabling again takes the matrix anew, now from the moved camera and 3 x 50 = 150 degrees.
  curved.SetEnabled(false);
  curved.SetEnabled(true);
  ExpectMatrixNear(camera.CullingMatrix(),
                   Mat4::Perspective(150, camera.Aspect(), 0.3f, 150) * camera.WorldToCameraMatrix());
}

TEST_F(CurvedCameraTest, AWideCameraNeverCullsWhatItDraws) {
  camera.SetFieldOfView(100);  // three times would fold past 180 degrees
  object.AddComponent<CurvedCamera>();
  // A point 10 ahead and 45 degrees up, inside the 50 degree half angle of the view.
  const Vec3 edgeOfView{0, 10 * std::tan(45 * engine::kDegToRad), 10};
  ASSERT_TRUE(InsideFrustum(camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), edgeOfView));
  EXPECT_TRUE(InsideFrustum(camera.CullingMatrix(), edgeOfView));
  // At 85 degrees up the point lies outside the view itself, so the culling angle must be at least
  // 170 degrees.
  EXPECT_TRUE(InsideFrustum(camera.CullingMatrix(), {0, 10 * std::tan(85 * engine::kDegToRad), 10}));
}

TEST_F(CurvedCameraTest, WithoutACameraItDoesNothing) {
  engine::GameObject& bare = scene.CreateObject("Rig");
  bare.AddComponent<CurvedCamera>();
  EXPECT_FALSE(camera.HasCustomCullingMatrix());
}

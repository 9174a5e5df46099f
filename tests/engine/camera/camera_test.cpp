/*
 * Checks the camera's conversions between world, viewport and screen space, its matrices and its
 * picking rays. The fixture sets up a 40 degree camera on a 1080 by 1920 screen, and the tests
 * move it through its object's transform. The camera takes its aspect from the process-wide
 * Application info, so the fixture saves that and puts it back afterwards. In the converted points
 * z is the depth along the camera's forward direction, measured from the camera and not from the
 * near plane.
 */
#include "engine/camera/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app_info.hpp"
#include "engine/scene.hpp"

using namespace engine;

namespace {
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectMatrixNear(const Mat4& a, const Mat4& b) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Application::Info();
    Application::Info().screenWidth = 1080;
    Application::Info().screenHeight = 1920;
    camera.SetFieldOfView(40);
    camera.SetClipPlanes(0.5f, 200);
  }
  void TearDown() override { Application::Info() = saved; }

  ApplicationInfo saved;
  // Members initialise in declaration order, so the scene has to precede the object and camera
  // references made from it.
  Scene scene;
  GameObject& object = scene.CreateObject("Main Camera");
  Camera& camera = object.AddComponent<Camera>();
};
}  // namespace

TEST_F(CameraTest, PointAheadProjectsToScreenCentreAndFrustumEdgeToScreenEdge) {
  object.GetTransform().SetPosition({3, 4, -5});
  ExpectNear(camera.WorldToScreenPoint({3, 4, 5}), {540, 960, 10});
  // Half of the 40 degree vertical field of view. At depth 10 the view reaches about 3.64 up and,
  // times 1080 / 1920, about 2.05 sideways.
  float halfHeight = 10 * std::tan(20 * kDegToRad);
  float halfWidth = halfHeight * 1080.0f / 1920.0f;
  ExpectNear(camera.WorldToViewportPoint({3 + halfWidth, 4 + halfHeight, 5}), {1, 1, 10});
  ExpectNear(camera.WorldToViewportPoint({3 - halfWidth, 4 - halfHeight, 5}), {0, 0, 10});
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);
  Application::Info().screenWidth = 1920;
  Application::Info().screenHeight = 1080;
  EXPECT_FLOAT_EQ(camera.Aspect(), 1920.0f / 1080.0f);
  // The horizontal scale is the vertical one divided by the aspect, here multiplied by 1080 /
  // 1920.
  EXPECT_FLOAT_EQ(camera.ProjectionMatrix().m[0], camera.ProjectionMatrix().m[5] * 1080.0f / 1920.0f);
  // A zero height can't be divided by; the aspect is then 1.
  Application::Info().screenHeight = 0;
  EXPECT_FLOAT_EQ(camera.Aspect(), 1);
}

TEST_F(CameraTest, WorldToScreenRoundTripsForTurnedAndTiltedCameras) {
  struct Pose {
    Vec3 position;
    Vec3 euler;
  };
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}}, {{0, 12, -8}, {35, 0, 0}}, {{-4, 2, 30}, {10, 90, 0}}, {{5, -1, 2}, {-20, 200, 15}}};
  // Covers the centre, two opposite corners and an off-centre point exactly on the near plane.
  const Vec3 screenPoints[] = {{540, 960, 1}, {0, 0, 25}, {1080, 1920, 80}, {100, 1500, 0.5f}};
  for (const Pose& pose : poses) {
    object.GetTransform().SetPosition(pose.position);
    object.GetTransform().SetEulerAngles(pose.euler);
    for (Vec3 screen : screenPoints) {
      Vec3 world = camera.ScreenToWorldPoint(screen);
      // Projects onto the forward axis, because the straight-line distance to an off-centre point
      // is longer than its depth.
      EXPECT_NEAR(Dot(world - pose.position, object.GetTransform().Forward()), screen.z, 1e-4f);
      // The tolerance is looser because x and y are in pixels, running up to 1920.
      ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-2f);
    }
    // Runs the round trip the other way, from a world point slightly above the view axis.
    Vec3 ahead = pose.position + object.GetTransform().Forward() * 7 + object.GetTransform().Up() * 0.5f;
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(ahead)), ahead);
  }
}

TEST_F(CameraTest, ViewMatrixLooksDownNegativeZAndInvertsCameraToWorld) {
  object.GetTransform().SetPosition({1, 2, 3});
  object.GetTransform().SetEulerAngles({30, 45, 0});
  Vec3 ahead = object.GetTransform().Position() + object.GetTransform().Forward() * 4;
  // Forward is +z in the world but -z in view space, so a point 4 ahead lands at -4.
  ExpectNear(camera.WorldToCameraMatrix().MultiplyPoint(ahead), {0, 0, -4});
  ExpectMatrixNear(camera.WorldToCameraMatrix() * camera.CameraToWorldMatrix(), Mat4::Identity());
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
  object.GetTransform().SetPosition({0, 0, 10});
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 4}).z, -6, 1e-4f);
}

TEST_F(CameraTest, RayStartsOnNearPlaneAndPassesThroughTheScreenPoint) {
  object.GetTransform().SetPosition({0, 10, -10});
  object.GetTransform().SetEulerAngles({45, 0, 0});
  Camera::Ray centre = camera.ScreenPointToRay({540, 960});
  ExpectNear(centre.direction, object.GetTransform().Forward(), 1e-5f);
  // The near plane is 0.5 away, and along the central ray that depth equals the distance
  // travelled.
  ExpectNear(centre.origin, object.GetTransform().Position() + centre.direction * 0.5f, 1e-4f);

  Camera::Ray corner = camera.ViewportPointToRay({0.9f, 0.2f});
  EXPECT_NEAR(corner.direction.Length(), 1, 1e-5f);
  // Whatever distance is taken along the ray, the point must project back to the viewport position
  // it came from.
  Vec3 far = corner.GetPoint(50);
  Vec3 viewport = camera.WorldToViewportPoint(far);
  EXPECT_NEAR(viewport.x, 0.9f, 1e-4f);
  EXPECT_NEAR(viewport.y, 0.2f, 1e-4f);
}

TEST_F(CameraTest, CullingMatrixFollowsTheCameraUntilSetAndAgainAfterReset) {
  ExpectMatrixNear(camera.CullingMatrix(), camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
  Mat4 custom = Mat4::Perspective(100, 0.5f, 1, 10);
  camera.SetCullingMatrix(custom);
  // Moving the camera and widening its view change both factors of the default matrix, so a
  // culling matrix still following them would show it.
  object.GetTransform().SetPosition({9, 9, 9});
  camera.SetFieldOfView(70);
  EXPECT_TRUE(camera.HasCustomCullingMatrix());
  ExpectMatrixNear(camera.CullingMatrix(), custom);
  camera.ResetCullingMatrix();
  ExpectMatrixNear(camera.CullingMatrix(), camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
}

/*
 * Checks which bounding boxes survive culling against the camera's view. The fixture places a
 * camera above the road, View turns its culling matrix into a frustum, and the tests ask whether
 * boxes in front, behind, aside or bent by the curved world intersect it. The last test covers
 * moving a local box into world space.
 */
#include "render/frustum.hpp"

#include <gtest/gtest.h>

#include "engine/camera/camera.hpp"
#include "engine/scene.hpp"

namespace render {
namespace {

using engine::MeshBounds;
using engine::Vec3;

MeshBounds Box(Vec3 centre, float half) { return {centre - Vec3{half, half, half}, centre + Vec3{half, half, half}}; }

class FrustumTest : public ::testing::Test {
 protected:
  // The camera sits 10 units up and 10 behind the origin, pitched 30 degrees towards the road,
  // with a far plane at 100.
  FrustumTest() {
    engine::GameObject& o = scene.CreateObject("Camera");
    camera = &o.AddComponent<engine::Camera>();
    camera->SetClipPlanes(0.3f, 100);
    o.GetTransform().SetPosition({0, 10, -10});
    o.GetTransform().SetRotation(engine::Quat::Euler(30, 0, 0));
  }
  // The frustum is rebuilt on each call, so a culling matrix set between two calls takes effect in
  // the second.
  Frustum View() const { return Frustum::FromMatrix(camera->CullingMatrix()); }
  engine::Scene scene;
  engine::Camera* camera;
};

TEST_F(FrustumTest, KeepsWhatIsInViewAndDropsWhatIsNot) {
  Frustum f = View();
  EXPECT_TRUE(f.Intersects(Box({0, 0, 10}, 1)));
  EXPECT_FALSE(f.Intersects(Box({0, 0, -30}, 1))) << "behind the camera";
  EXPECT_FALSE(f.Intersects(Box({60, 0, 10}, 1))) << "far to the side";
  EXPECT_FALSE(f.Intersects(Box({0, 0, 200}, 1))) << "beyond the far plane";
  // A road longer than the view and passing under the camera is kept.
  EXPECT_TRUE(f.Intersects({{-5, 0, -50}, {5, 0, 300}}));
}

TEST_F(FrustumTest, BentBoundsKeepGeometryThatTheCurveBringsIntoView) {
  Frustum f = View();
  // Twenty units above the road at z = 40: out of view as it stands, but
  // the curve draws it 16 units lower, into the picture.
  MeshBounds high = Box({0, 22, 40}, 1);
  EXPECT_FALSE(f.Intersects(high));
  MeshBounds bent = CurvedBounds(high);
  // The top must use the nearest z, 39, where the drop is smallest: 23 - 15.21 = 7.79. The bottom
  // uses z = 41: 21 - 16.81 = 4.19.
  EXPECT_NEAR(bent.max.y, 23 - 0.1f * 0.1f * 39 * 39, 1e-3f);
  EXPECT_NEAR(bent.min.y, 21 - 0.1f * 0.1f * 41 * 41, 1e-3f);
  EXPECT_TRUE(f.Intersects(bent));
}

TEST_F(FrustumTest, ACustomCullingMatrixWinsOverTheView) {
  engine::Mat4 wide = engine::Mat4::Perspective(camera->FieldOfView() * 3, 1, 0.3f, 100) * camera->WorldToCameraMatrix();
  MeshBounds side = Box({22, 0, 10}, 1);
  EXPECT_FALSE(View().Intersects(side));
  camera->SetCullingMatrix(wide);
  EXPECT_TRUE(View().Intersects(side));
}

TEST(TransformBounds, HoldsTheMovedAndTurnedBox) {
  MeshBounds local{{-1, 0, -2}, {1, 1, 2}};
  engine::Mat4 m = engine::Mat4::TRS({10, 0, 5}, engine::Quat::Euler(0, 90, 0), {1, 1, 1});
  MeshBounds w = TransformBounds(local, m);
  // The quarter turn swaps the extents: the half length 2 now lies along x, 10 - 2 = 8 to 12, and
  // the half width 1 along z, 4 to 6.
  EXPECT_NEAR(w.min.x, 8, 1e-4f);
  EXPECT_NEAR(w.max.x, 12, 1e-4f);
  EXPECT_NEAR(w.min.z, 4, 1e-4f);
  EXPECT_NEAR(w.max.z, 6, 1e-4f);
}

}  // namespace
}  // namespace render

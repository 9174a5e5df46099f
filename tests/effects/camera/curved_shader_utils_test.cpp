/*
 * Checks that bending a world position lowers only its height, by (z / 10) squared: z = 30 turns a
 * height of 2 into -7, z = 5 would take off 0.25.
 */
#include "effects/camera/curved_shader_utils.hpp"

#include <gtest/gtest.h>

using engine::Vec3;

TEST(CurvedShaderUtils, OnlyTheHeightDropsByTheSquareOfATenthOfTheDistance) {
  const struct {
    Vec3 world, curved;
  } cases[] = {{{2, 1, 0}, {2, 1, 0}},
               {{0, 0, -20}, {0, -4, -20}},
               {{0, 0, 10}, {0, -1, 10}},
               {{-3, 2, 30}, {-3, -7, 30}},
               {{1, 0, -5}, {1, -0.25f, -5}}};
  for (auto c : cases) {
    Vec3 r = CurvedShaderUtils::ToCurvedWorldPosition(c.world);
    EXPECT_EQ(r.x, c.curved.x);
    EXPECT_NEAR(r.y, c.curved.y, 1e-5f) << c.world.z;
    EXPECT_EQ(r.z, c.curved.z);
  }
}

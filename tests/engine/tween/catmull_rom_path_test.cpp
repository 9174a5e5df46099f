#include "engine/tween/catmull_rom_path.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(CatmullRomPath, PassesThroughEveryPointAndMovesAtConstantSpeed) {
  // Unevenly spaced points: a short first segment and a long second one.
  std::vector<Vec3> points{{0, 0, 0}, {1, 1, 0}, {9, 0, 3}};
  CatmullRomPath path;
  path.Build(points.data(), points.size(), 20);
  EXPECT_EQ(path.PointAt(0), points[0]);
  EXPECT_EQ(path.PointAt(1), points[2]);
  // The middle point lies at the fraction of the length where the first segment ends.
  float best = 1e9f;
  for (int i = 0; i <= 1000; ++i)
    best = std::min(best, Distance(path.PointAt(static_cast<float>(i) / 1000), points[1]));
  EXPECT_LT(best, 0.02f);
  float step = path.Length() / 50;
  for (int i = 0; i < 50; ++i) {
    float a = static_cast<float>(i) / 50, b = static_cast<float>(i + 1) / 50;
    EXPECT_NEAR(Distance(path.PointAt(a), path.PointAt(b)), step, 0.03f * step) << i;
  }
}

TEST(CatmullRomPath, DegenerateInputs) {
  CatmullRomPath path;
  Vec3 same[] = {{2, 2, 2}, {2, 2, 2}};
  path.Build(same, 2, 10);
  EXPECT_EQ(path.PointCount(), 1u);
  EXPECT_EQ(path.Length(), 0);
  EXPECT_EQ(path.PointAt(0.5f), (Vec3{2, 2, 2}));

  path.Build(nullptr, 0, 10);
  EXPECT_EQ(path.PointAt(0.5f), Vec3{});

  Vec3 line[] = {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}};
  path.Build(line, 3, -5);  // repeated point dropped, resolution clamped to 1
  EXPECT_EQ(path.PointCount(), 2u);
  EXPECT_NEAR(path.Length(), 4, 1e-5f);
  EXPECT_NEAR(path.PointAt(0.25f).x, 1, 1e-5f);
}

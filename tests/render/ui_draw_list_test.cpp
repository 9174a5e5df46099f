/*
 * Checks how shapes and textured quads become vertices, and how runs of them are grouped into
 * batches. Every quad adds six vertices, and a batch covers a range of them with one texture and
 * one clip. Clips are pushed and popped in pairs around the calls they affect. Draw order is kept,
 * so a change of texture or clip ends a batch even if the old state returns later.
 */
#include "render/ui_draw_list.hpp"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(UiDrawList, RoundedRectsAreOneQuadGrownForTheirSmoothEdge) {
  UiDrawList list;
  list.AddRect({10, 20, 100, 40}, {1, 0, 0, 1}, 12);
  auto v = list.Vertices();
  ASSERT_EQ(v.size(), 6u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const UiVertex& q : v) {
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    EXPECT_FLOAT_EQ(q.halfWidth, 50);
    EXPECT_FLOAT_EQ(q.halfHeight, 20);
    EXPECT_FLOAT_EQ(q.radius, 12);
    EXPECT_FLOAT_EQ(q.mode, 0);
    // Local coordinates are measured from the shape's centre (60, 40).
    EXPECT_FLOAT_EQ(q.localX, q.x - 60);
    EXPECT_FLOAT_EQ(q.localY, q.y - 40);
  }
  // The quad reaches one unit past the shape on each side: 10 - 1 = 9 and 10 + 100 + 1 = 111. The
  // half sizes above keep the true shape, so the margin only leaves room for the soft edge.
  EXPECT_FLOAT_EQ(minX, 9);
  EXPECT_FLOAT_EQ(maxX, 111);
  EXPECT_FLOAT_EQ(minY, 19);
  EXPECT_FLOAT_EQ(maxY, 61);
}

TEST(UiDrawList, RadiusIsClampedSoPillsAndCirclesComeOutRound) {
  UiDrawList list;
  list.AddRect({0, 0, 100, 30}, {1, 1, 1, 1}, 99);
  list.AddCircle({50, 50}, 8, {1, 1, 1, 1}, 2);
  auto v = list.Vertices();
  // A radius of 99 is cut to half the shorter side, 30 / 2 = 15.
  EXPECT_FLOAT_EQ(v[0].radius, 15);
  EXPECT_FLOAT_EQ(v[6].radius, 8);
  EXPECT_FLOAT_EQ(v[6].halfWidth, 8);
  EXPECT_FLOAT_EQ(v[6].stroke, 2);
}

TEST(UiDrawList, NothingIsAddedForEmptyOrInvisibleShapes) {
  // One shape has no width, the other no alpha. Neither may leave an empty batch behind.
  UiDrawList list;
  list.AddRect({0, 0, 0, 10}, {1, 1, 1, 1});
  list.AddRect({0, 0, 10, 10}, {1, 1, 1, 0});
  EXPECT_TRUE(list.Vertices().empty());
  EXPECT_TRUE(list.Batches().empty());
}

TEST(UiDrawList, BatchesSplitOnlyForATextureOrClipChange) {
  UiDrawList list;
  UiTexture glyphs{UiTextureKind::Glyphs, 7}, icons{UiTextureKind::Icons, 0};
  list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
  list.AddTextured(glyphs, UiMode::Glyph, {0, 0, 5, 5}, {0, 0}, {1, 1}, {1, 1, 1, 1});
  list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});  // shapes join any batch
  list.AddTextured(glyphs, UiMode::Glyph, {0, 0, 5, 5}, {0, 0}, {1, 1}, {1, 1, 1, 1});
  list.AddTextured(icons, UiMode::Icon, {0, 0, 5, 5}, {0, 0}, {1, 1}, {1, 1, 1, 1});
  list.PushClip({0, 0, 50, 50});
  list.PushClip({25, 25, 50, 50});
  list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
  list.PopClip();
  list.PopClip();
  list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
  auto b = list.Batches();
  // The first four calls share the glyph batch, 4 * 6 = 24 vertices: the leading shape has no
  // texture of its own, so the batch takes the one that comes next.
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].texture, glyphs);
  EXPECT_EQ(b[0].vertexCount, 24u);
  EXPECT_EQ(b[1].texture, icons);
  EXPECT_TRUE(b[2].clipped);
  // The spans 0..50 and 25..75 overlap in 25..50, a width of 25.
  EXPECT_EQ(b[2].clip, (UiRect{25, 25, 25, 25})) << "nested clips intersect";
  EXPECT_FALSE(b[3].clipped);
  // Before it come 24 glyph and shape vertices, 6 for the icon and 6 clipped ones.
  EXPECT_EQ(b[3].firstVertex, 36u);
}

TEST(UiDrawList, AppendKeepsTheOtherListsBatchesAfterThisOnes) {
  UiDrawList a, b;
  a.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
  b.PushClip({0, 0, 5, 5});
  b.AddRect({0, 0, 10, 10}, {1, 0, 0, 1});
  b.PopClip();
  a.Append(b);
  ASSERT_EQ(a.Batches().size(), 2u);
  // The appended batch began at vertex 0 of its own list and must be moved by the 6 vertices
  // already here.
  EXPECT_EQ(a.Batches()[1].firstVertex, 6u);
  EXPECT_TRUE(a.Batches()[1].clipped);
  // The first rectangle is white and the second red, so a green of 0 shows that vertex 6 came from
  // the other list.
  EXPECT_EQ(a.Vertices()[6].color[1], 0);
}

TEST(UiDrawList, ClearKeepsTheStorageForTheNextFrame) {
  UiDrawList list;
  for (int i = 0; i < 100; ++i) list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
  // The second round adds the same number of quads, so it fits the memory already held and the
  // address must not change.
  const UiVertex* storage = list.Vertices().data();
  list.Clear();
  EXPECT_TRUE(list.Vertices().empty());
  for (int i = 0; i < 100; ++i) list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
  EXPECT_EQ(list.Vertices().data(), storage);
}

}  // namespace
}  // namespace render

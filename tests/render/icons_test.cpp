/*
 * Checks the icon shapes and the atlas baked from them. The shapes are signed distance functions
 * over a cell from -1 to 1 on both axes, negative inside. They are sampled on a grid for ink and
 * margin, then probed at chosen points. The atlas must be baked before its pixels are read; quads
 * then pick an icon by its cell's texture coordinates.
 */
#include "render/icons.hpp"

#include <gtest/gtest.h>

namespace render {
namespace {

using engine::Vec2;

TEST(Icons, EveryIconIsASolidShapeInsideItsCell) {
  // Count serves as the end mark, so a new icon placed before it is checked here without further
  // changes.
  for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
    auto icon = static_cast<Icon>(i);
    int inside = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Samples sit at texel centres: column 0 maps to 0.5 / 16 - 1 = -0.97 and column 31 to
        // 0.97.
        Vec2 p{(static_cast<float>(x) + 0.5f) / 16 - 1, (static_cast<float>(y) + 0.5f) / 16 - 1};
        inside += IconDistance(icon, p) < 0 ? 1 : 0;
      }
    // Of the 1024 samples, more than 51 and fewer than 768 must be inside.
    EXPECT_GT(inside, 32 * 32 / 20) << "icon " << i << " has some ink";
    EXPECT_LT(inside, 32 * 32 * 3 / 4) << "icon " << i << " is not a block";
    // A margin all round, so the smooth edge is never cut at the cell's border.
    for (float t = -1; t <= 1; t += 0.125f)
      for (Vec2 p : {Vec2{t, 0.97f}, Vec2{t, -0.97f}, Vec2{0.97f, t}, Vec2{-0.97f, t}})
        EXPECT_GT(IconDistance(icon, p), 0) << "icon " << i << " at " << p.x << "," << p.y;
  }
}

TEST(Icons, ShapesAreWhereTheirNamesSay) {
  // Points outside matter as much as those inside: the gear's centre is its hole, and (0.5, 0.5)
  // falls between two of the star's arms.
  const struct {
    Icon icon;
    Vec2 point;
    bool inside;
  } cases[] = {
      {Icon::Play, {0, 0}, true},         {Icon::Play, {-0.6f, 0}, false},   {Icon::Close, {0, 0}, true},
      {Icon::Close, {0, 0.5f}, false},    {Icon::Coin, {0, 0}, true},        {Icon::Coin, {0.64f, 0}, false},
      {Icon::Gear, {0, 0}, false},        {Icon::Gear, {0.45f, 0}, true},    {Icon::Star, {0, 0.8f}, true},
      {Icon::Star, {0.5f, 0.5f}, false},  {Icon::Back, {-0.5f, 0}, true},    {Icon::Lock, {0, 0.2f}, false},
      {Icon::Car, {0, -0.1f}, true},      {Icon::Sound, {-0.6f, 0}, true},   {Icon::Music, {-0.42f, -0.52f}, true},
      {Icon::Vibration, {0, 0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IconDistance(c.icon, c.point) < 0, c.inside)
        << "icon " << static_cast<int>(c.icon) << " at " << c.point.x << "," << c.point.y;
}

TEST(IconAtlas, BakesADistanceFieldAndDrawsFromTheIconsCell) {
  IconAtlas atlas;
  atlas.Bake();
  ASSERT_EQ(atlas.Pixels().size(), static_cast<size_t>(atlas.Width() * atlas.Height()));
  // The play icon's cell (0): its centre lies inside (> 0.5), its corner outside.
  auto texel = [&](int x, int y) { return atlas.Pixels()[static_cast<size_t>(y * atlas.Width() + x)]; };
  EXPECT_GT(texel(IconAtlas::kCell / 2, IconAtlas::kCell / 2), 128);
  // The corner is far enough from the shape for the stored distance to bottom out at 0.
  EXPECT_EQ(texel(1, 1), 0);
  UiDrawList list;
  atlas.Add(list, Icon::Lock, {0, 0, 32, 32}, {1, 1, 1, 1});
  atlas.Add(list, Icon::Lock, {0, 0, 32, 32}, {1, 1, 1, 1}, true);
  auto v = list.Vertices();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_FLOAT_EQ(v[0].mode, 2);
  // Lock is icon 9: column 1 of row 2.
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);
  // Four columns make a cell 0.25 wide. Column 1 runs from 0.25 to 0.5, and the mirrored quad
  // starts at its right edge.
  EXPECT_FLOAT_EQ(v[6].u, 0.5f) << "mirrored swaps left and right";
}

}  // namespace
}  // namespace render

/*
 * Builds small canvases out of game objects, turns them into UI vertices and batches, and checks
 * the numbers that come out. Elements are placed in the fixture's scene, Draw collects them into
 * an engine draw list, and AppendCanvas converts that list into the renderer's own. A quad takes
 * six vertices in these lists, so v[6] is the first vertex of the second element and v[12] of the
 * third. The expected values follow from the element rectangles, the group alpha, the canvas scale
 * and the mask.
 */
#include "render/canvas_drawing.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/true_type_font_metrics.hpp"
#include "render/font.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace render {
namespace {

using engine::Rect;

class CanvasDrawingTest : public UiFixture {
 protected:
  // Clearing the output first keeps the vertex and batch indices counting from zero. One font is
  // passed for both font parameters, so a label uses it whichever of the two it picks.
  void Draw() {
    items.Build(scene);
    out.Clear();
    AppendCanvas(items, out, &font, &font, icons);
  }
  engine::UiDrawList items;
  UiDrawList out;
  Font font;
  IconAtlas icons;
};

TEST_F(CanvasDrawingTest, ShapesBecomeSignedDistanceQuadsWithTheirGroupAlpha) {
  engine::GameObject& panel = Element("Panel", {0, 0, 1000, 2000});
  panel.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  engine::Image& button = ImageElement("Button", {100, 200, 300, 80}, &panel);
  button.SetShape(engine::ImageShape::RoundedRectangle);
  button.SetCornerRadius(500);  // more than fits: a pill
  button.SetColor({0.3f, 0.85f, 0.4f, 1});
  engine::Image& dot = ImageElement("Dot", {10, 10, 40, 40});
  dot.SetShape(engine::ImageShape::Circle);
  Draw();
  auto v = out.Vertices();
  ASSERT_EQ(v.size(), 12u);
  // The half width is 300 / 2 = 150. The requested radius of 500 is cut to half the shorter side,
  // 80 / 2 = 40, and the panel's alpha turns 1 into 0.5 * 255 = 127.5, stored as 128.
  EXPECT_FLOAT_EQ(v[0].halfWidth, 150);
  EXPECT_FLOAT_EQ(v[0].radius, 40);
  EXPECT_EQ(v[0].color[3], 128);
  // The panel starts at the origin, so the button's centre is at x = 100 + 300 / 2 = 250.
  EXPECT_FLOAT_EQ(v[0].localX + 250, v[0].x) << "the shape's centre is the button's";
  EXPECT_FLOAT_EQ(v[6].radius, 20);
}

TEST_F(CanvasDrawingTest, AHorizontalFillDrawsItsShare) {
  engine::Image& bar = ImageElement("Bar", {0, 0, 400, 20});
  bar.SetFillMethod(engine::FillMethod::Horizontal);
  bar.SetFillAmount(0.25f);
  Draw();
  ASSERT_EQ(out.Vertices().size(), 6u);
  // A quarter of 400 is 100 units wide, which is a half width of 50.
  EXPECT_FLOAT_EQ(out.Vertices()[0].halfWidth, 50);
}

TEST_F(CanvasDrawingTest, IconSpritesAndRunTimePicturesUseTheirTextures) {
  ImageElement("Play", {0, 0, 64, 64}).SetSprite({"icons", "play", 0});
  // The 42 comes back below as the id of a Target texture.
  ImageElement("Preview", {100, 0, 300, 200}).SetSprite({"", "", 42});
  ImageElement("Unknown", {500, 0, 64, 64}).SetSprite({"icons", "no such icon", 0});
  Draw();
  auto b = out.Batches();
  ASSERT_EQ(out.Vertices().size(), 18u);
  EXPECT_FLOAT_EQ(out.Vertices()[0].mode, static_cast<float>(UiMode::Icon));
  EXPECT_FLOAT_EQ(out.Vertices()[6].mode, static_cast<float>(UiMode::Picture));
  EXPECT_FLOAT_EQ(out.Vertices()[12].mode, static_cast<float>(UiMode::Shape)) << "an unknown sprite still shows";
  // A lower bound is enough: plain shapes can join a batch that has another texture, so the
  // unknown sprite's quad need not open a third one.
  ASSERT_GE(b.size(), 2u);
  EXPECT_EQ(b[0].texture.kind, UiTextureKind::Icons);
  EXPECT_EQ(b[1].texture, (UiTexture{UiTextureKind::Target, 42}));
  Icon icon;
  EXPECT_TRUE(IconByName("vibration", icon));
  EXPECT_EQ(icon, Icon::Vibration);
}

TEST_F(CanvasDrawingTest, LabelsAreDrawnWhereTheirLayoutPutsThemAtThePixelScale) {
  std::string error;
  ASSERT_TRUE(font.Load("assets/fonts/DejaVuSans.ttf", error)) << error;
  // The label measures with the same font the renderer draws with.
  std::ifstream file("assets/fonts/DejaVuSans.ttf", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  engine::TrueTypeFontMetrics metrics;
  ASSERT_TRUE(metrics.Load(bytes, ""));
  engine::FontMetrics::SetCurrent(&metrics);
  canvas->SetManualScaleFactor(3);  // a phone at three pixels per canvas unit
  engine::GameObject& o = Element("Label", {10, 20, 200, 40});
  auto& label = o.AddComponent<engine::Text>();
  label.SetText("Level 3");
  label.SetFontSize(20);
  label.SetAlignment(engine::TextAlignment::MiddleCenter);
  Draw();
  // Seven characters less the space leave six glyphs of six vertices.
  EXPECT_EQ(out.Vertices().size(), 6u * 6u);
  const Font::Atlas* atlas = font.AtlasById(out.Batches()[0].texture.id);
  ASSERT_NE(atlas, nullptr);
  // Font size 20 at scale factor 3 gives 60 pixels.
  EXPECT_EQ(atlas->pixelSize, 60) << "baked at the size in pixels, not in canvas units";
  float minX = 1e9f, maxX = -1e9f;
  for (const UiVertex& v : out.Vertices()) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
  // The rectangle's centre is 10 + 200 / 2 = 110 units, or 330 pixels. The tolerance leaves room
  // for the blank margins beside the outer letters.
  EXPECT_NEAR((minX + maxX) / 2, (10 + 100) * 3, 4) << "centred in the label's rectangle";
  engine::FontMetrics::SetCurrent(nullptr);
}

TEST_F(CanvasDrawingTest, MaskedGraphicsAreClippedToTheirMask) {
  engine::GameObject& viewport = Element("Viewport", {100, 100, 200, 200});
  viewport.AddComponent<engine::Image>();
  viewport.AddComponent<engine::Mask>();
  // The child's offset counts from the viewport, so it spans x from 50 to 450 and sticks out of
  // the mask on both sides. The clip must be the mask's rectangle, not the child's.
  ImageElement("Inside", {-50, -50, 400, 100}, &viewport);
  ImageElement("Outside", {0, 0, 50, 50});
  Draw();
  auto b = out.Batches();
  // A change of clip splits batches, hence one before, one inside and one after the mask.
  ASSERT_EQ(b.size(), 3u);
  EXPECT_FALSE(b[0].clipped) << "the mask's own graphic";
  EXPECT_TRUE(b[1].clipped);
  EXPECT_EQ(b[1].clip, (UiRect{100, 100, 200, 200}));
  EXPECT_FALSE(b[2].clipped);
}

}  // namespace
}  // namespace render

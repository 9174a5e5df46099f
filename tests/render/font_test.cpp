/*
 * Exercises text from raw bytes to glyph quads: decoding UTF-8, choosing a baked size, measuring,
 * placing a line and drawing it into a list. Most tests load a real font, add text to a UiDrawList
 * and compare the box around its vertices with the measured advance. Atlases are baked per size
 * bucket, and a batch's texture id leads back to the atlas it draws from. Malformed text, unknown
 * characters and fonts that fail to load are covered too.
 */
#include "render/font.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace render {
namespace {

// Tests run in the build folder, where the asset bundle is staged.
const char* kRegular = "assets/fonts/DejaVuSans.ttf";

// Google Test builds a new fixture for each test, so the font starts without atlases left by
// another test and AtlasCount can be compared exactly.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp keeps the test body from running with an unloaded font.
    ASSERT_TRUE(font.Load(kRegular, error)) << error;
  }
  // The box around the glyph quads of the list.
  static UiRect Extent(const UiDrawList& list) {
    // The limits start inside out, so the first vertex replaces all four. The list must hold at
    // least one vertex for the box to mean anything.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiVertex& v : list.Vertices()) {
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  Font font;
};

TEST_F(FontTest, OneQuadPerVisibleGlyphFromTheAtlasOfThatSize) {
  UiDrawList list;
  font.AddLine(list, "Level 3", 48, {100, 200}, {1, 1, 1, 1});
  EXPECT_EQ(list.Vertices().size(), 6u * 6u) << "the space has no quad";
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(list.Batches()[0].texture.kind, UiTextureKind::Glyphs);
  const Font::Atlas* atlas = font.AtlasById(list.Batches()[0].texture.id);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->pixelSize, 48);
  for (const UiVertex& v : list.Vertices()) EXPECT_FLOAT_EQ(v.mode, 1);
  // The letters stand on the baseline; the tallest ('l') reach 0.76 em.
  UiRect e = Extent(list);
  EXPECT_NEAR(e.y, 200, 1.5f);
  // The tallest letters rise 0.76 * 48 = 36.5 pixels above the baseline.
  EXPECT_NEAR(e.Top() - 200, 0.76f * 48, 2);
  EXPECT_NEAR(e.width, font.Measure("Level 3", 48), 10) << "the advance adds only the side bearings";
}

TEST_F(FontTest, SizesBakeTheirOwnAtlasOnce) {
  UiDrawList list;
  font.AddLine(list, "A", 20, {}, {1, 1, 1, 1});
  font.AddLine(list, "B", 20, {}, {1, 1, 1, 1});
  font.AddLine(list, "C", 36, {}, {1, 1, 1, 1});
  // The two lines of size 20 share one atlas and size 36 adds the second. The batches split at the
  // same place, because the texture changes there.
  EXPECT_EQ(font.AtlasCount(), 2u);
  EXPECT_EQ(list.Batches().size(), 2u);
}

TEST(SizeBucket, WholeSizesUpTo32ThenSmallSteps) {
  // Zero, negative and tiny sizes land on the smallest bucket, 6, and huge ones on the largest,
  // 320. In between, 12.4 goes to the whole size 12.
  const std::pair<float, int> cases[] = {{0, 6}, {-3, 6}, {3, 6}, {12.4f, 12}, {32, 32}, {64, 64}, {1e6f, 320}};
  for (auto [size, bucket] : cases) EXPECT_EQ(SizeBucket(size), bucket) << size;
  // A label animated from 32 to 320 pixels touches 41 buckets, never more
  // than 5 % from the size drawn.
  std::set<int> buckets;
  // Steps of 0.25 are exact in binary, so the loop really reaches 320.
  for (float s = 32; s <= 320; s += 0.25f) {
    int b = SizeBucket(s);
    buckets.insert(b);
    EXPECT_NEAR(s / static_cast<float>(b), 1.0f, 0.05f) << s;
  }
  EXPECT_LE(buckets.size(), 41u);
}

TEST_F(FontTest, AlignmentPlacesTheLineInItsBox) {
  const UiRect box{0, 0, 400, 100};
  const struct {
    TextAlign h;
    // Start leaves the free space on the right, Center halves it and End puts it all on the left.
    // The measured box holds ink rather than advances, hence the tolerance of 4.
    float expectedLeft;
  } cases[] = {{TextAlign::Start, 0}, {TextAlign::Center, (400 - font.Measure("PLAY", 40)) / 2},
               {TextAlign::End, 400 - font.Measure("PLAY", 40)}};
  for (const auto& c : cases) {
    UiDrawList list;
    font.AddText(list, "PLAY", 40, box, c.h, TextAlign::Center, {1, 1, 1, 1});
    UiRect e = Extent(list);
    EXPECT_NEAR(e.x, c.expectedLeft, 4) << static_cast<int>(c.h);
    // Centred vertically: the caps sit about in the middle of the box.
    EXPECT_NEAR(e.y + e.height * 0.5f, 50, 6);
  }
}

TEST_F(FontTest, MeasureGrowsWithTextAndSize) {
  EXPECT_EQ(font.Measure("", 30), 0);
  EXPECT_GT(font.Measure("WW", 30), font.Measure("W", 30));
  EXPECT_NEAR(font.Measure("Score", 60), 2 * font.Measure("Score", 30), 0.01f);
  EXPECT_GT(font.LineHeight(30), font.Ascent(30) - font.Descent(30) - 0.01f);
  EXPECT_LT(font.Descent(30), 0);
}

TEST_F(FontTest, UnknownCharactersDrawAsQuestionMarks) {
  UiDrawList a, b;
  font.AddLine(a, "\xE2\x98\x83", 30, {}, {1, 1, 1, 1});  // U+2603, not in the atlas
  font.AddLine(b, "?", 30, {}, {1, 1, 1, 1});
  // The character takes three bytes but must give one quad, not three.
  ASSERT_EQ(a.Vertices().size(), 6u);
  EXPECT_FLOAT_EQ(a.Vertices()[0].u, b.Vertices()[0].u);
  EXPECT_FLOAT_EQ(font.Measure("\xC3\xBC", 30) > 0, true) << "Latin-1 (ü) is covered";
}

TEST(Utf8, DecodesAndRecoversFromMalformedBytes) {
  // A valid pair decodes as C3 BC: (0x03 << 6) | 0x3C = 0xFC. A broken sequence costs only its bad
  // bytes: in E2 28 A1 the first and last become U+FFFD, and the '(' between them survives.
  const struct {
    std::string text;
    std::vector<uint32_t> points;
  } cases[] = {
      {"Az", {'A', 'z'}},
      {"\xC3\xBC\xE2\x82\xAC", {0xFC, 0x20AC}},
      {"\xF0\x9F\x9A\x97", {0x1F697}},
      {"\xC3", {0xFFFD}},                  // cut short
      {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // bad continuation
      {"\xFFx", {0xFFFD, 'x'}},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> got;
    // NextCodePoint moves i forward itself. It has to consume at least one byte even of malformed
    // text, or this loop would not end.
    for (size_t i = 0; i < c.text.size();) got.push_back(NextCodePoint(c.text, i));
    EXPECT_EQ(got, c.points);
  }
}

TEST(FontLoading, MissingOrBrokenFilesFailWithAReason) {
  Font font;
  std::string error;
  EXPECT_FALSE(font.Load("no/such/font.ttf", error));
  EXPECT_NE(error.find("no/such/font.ttf"), std::string::npos);
  // Thirteen bytes of plain text stand in for a damaged font. After both failures the font must
  // still count as unloaded, and drawing or measuring with it must do nothing.
  EXPECT_FALSE(font.LoadFromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}, error));
  EXPECT_FALSE(font.Loaded());
  UiDrawList list;
  font.AddText(list, "Level 3", 30, {0, 0, 100, 100}, TextAlign::Center, TextAlign::Center, {1, 1, 1, 1});
  EXPECT_TRUE(list.Vertices().empty()) << "an unloaded font draws nothing";
  EXPECT_EQ(font.Measure("Level 3", 30), 0);
}

}  // namespace
}  // namespace render

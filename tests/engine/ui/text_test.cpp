/*
 * Tests how text is broken into lines, placed in a box and sized, and how real font files are
 * measured. The layout cases call LayoutText directly with metrics where each glyph is half the
 * font size wide, so every expected number can be worked out by hand. The label test goes through
 * the Text component instead, which takes its metrics from the process-wide current FontMetrics
 * that its fixture installs. The last tests load TrueType files and check the measurements by
 * comparison and rough bounds, because exact values belong to the font.
 */
#include "engine/ui/text.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources.hpp"
#include "engine/ui/true_type_font_metrics.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

// Every glyph half an em wide; lines one em tall (ascent 0.8, descent 0.2).
const FixedWidthFontMetrics kFixed(0.5f);

// A layout line holds byte offsets into the source text, not characters of its own, so the text
// passed here must be the one that was laid out. Spaces and newlines dropped at a break lie
// between one line's end and the next line's begin.
std::vector<std::string> Lines(std::string_view text, const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& l : layout.lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
  return out;
}

// At 5 units a glyph, "hello world" needs 55 and breaks at width 30, where "hello" takes 25. An
// exact fit counts as fitting: "a b" is 15 wide in a box of 15.
TEST(TextLayout, BreaksAtSpacesHyphensNewlinesAndInsideOverlongWords) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // Font size 10: each glyph is 5 units wide.
  const Case cases[] = {
      {"hello world", 100, {"hello world"}},
      {"hello world", 30, {"hello", "world"}},
      {"hello   world", 30, {"hello", "world"}},
      {"a b c d", 15, {"a b", "c d"}},
      {"abcdefgh", 20, {"abcd", "efgh"}},
      {"ab-cd-ef", 30, {"ab-cd-", "ef"}},  // after a hyphen, which stays on its line
      {"-abcd", 15, {"-ab", "cd"}},         // a leading hyphen is no break
      {"one\ntwo", 100, {"one", "two"}},
      {"one\n\n  two", 100, {"one", "", "  two"}},
      {"end\n", 100, {"end", ""}},
      {"", 100, {}},
      {"\xC3\xA9t\xC3\xA9 ok", 15, {"\xC3\xA9t\xC3\xA9", "ok"}},  // three glyphs, not five bytes
  };
  TextStyle style;
  style.fontSize = 10;
  // One layout serves all the cases, so each call must replace the lines of the call before. The
  // empty text shows it: it follows a case with two lines and must end with none.
  TextLayout layout;
  for (const Case& c : cases) {
    LayoutText(c.text, style, {c.width, 1000}, kFixed, layout);
    EXPECT_EQ(Lines(c.text, layout), c.lines) << '"' << c.text << "\" in " << c.width;
  }
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
  TextStyle style;
  style.fontSize = 10;
  style.alignment = TextAlignment::UpperRight;
  TextLayout layout;
  // The lines are 10 and 20 wide, so right alignment starts them at 100 - 10 and 100 - 20. The y
  // axis points up: the second baseline is one line height of 10 below the first.
  LayoutText("ab\nabcd", style, {100, 50}, kFixed, layout);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_FLOAT_EQ(layout.lines[0].x, 90);
  EXPECT_FLOAT_EQ(layout.lines[1].x, 80);
  EXPECT_FLOAT_EQ(layout.lines[0].baseline, 42);  // 50 - ascent 8
  EXPECT_FLOAT_EQ(layout.lines[1].baseline, 32);
  EXPECT_EQ(layout.extent, (Vec2{20, 20}));

  style.alignment = TextAlignment::MiddleCenter;
  // Each line is centred by its own width, so "ab" starts at (100 - 10) / 2 = 45.
  LayoutText("ab\nabcd", style, {100, 50}, kFixed, layout);
  EXPECT_FLOAT_EQ(layout.lines[0].x, 45);
  EXPECT_FLOAT_EQ(layout.lines[0].baseline, 35 - 8);  // block of 20 centred: top at 35
  style.alignment = TextAlignment::LowerLeft;
  LayoutText("ab\nabcd", style, {100, 50}, kFixed, layout);
  EXPECT_FLOAT_EQ(layout.lines[0].x, 0);
  EXPECT_FLOAT_EQ(layout.lines[1].baseline, 2);  // descent above the bottom
}

// Auto size prefers the largest size that keeps words whole, and breaks a word only if no size in
// the range avoids it. For "abcdefgh" in 20 x 100, size 20 puts two glyphs on a line and needs
// four lines, 80 tall. At 21 only one glyph fits on a line, and eight lines would be 168 tall.
TEST(TextLayout, AutoSizePicksTheLargestSizeThatFitsWithWordsWhole) {
  struct Case {
    const char* text;
    Vec2 box;
    bool wrap;
    int minSize, maxSize;
    float expected;
  };
  const Case cases[] = {
      {"abcd", {100, 100}, false, 10, 40, 40},    // fits at the maximum
      {"abcd", {100, 20}, false, 10, 40, 20},     // height limits
      {"abcdefgh", {100, 100}, false, 10, 40, 25}, // width limits: 8 × 0.5 × 25 = 100
      {"abcd abcd", {100, 100}, true, 10, 60, 50}, // two lines of 4 at size 50
      {"abcdefgh", {100, 100}, true, 10, 40, 25},  // "abcde" / "fgh" would fit at 40: the word stays whole
      {"abcdefgh", {20, 100}, true, 10, 40, 20},   // no size keeps it whole: the largest that fits broken
      {"abcdefgh", {10, 10}, false, 12, 40, 12},   // nothing fits: the minimum
      {"ab", {100, 100}, false, 30, 20, 30},       // a maximum below the minimum
  };
  TextLayout layout;
  for (const Case& c : cases) {
    TextStyle style;
    style.autoSize = true;
    style.wrap = c.wrap;
    style.minSize = c.minSize;
    style.maxSize = c.maxSize;
    LayoutText(c.text, style, c.box, kFixed, layout);
    // The comparison is exact, so the result must be the whole number itself, not a fraction close
    // to it.
    EXPECT_EQ(layout.fontSize, c.expected) << c.text << " in " << c.box.x << "x" << c.box.y;
  }
}

// Installs the fixed metrics for components that look up the current ones. They are a raw pointer
// to a constant of this file, and are cleared after each test so that later tests don't measure
// with them.
class TextTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    FontMetrics::SetCurrent(&kFixed);
  }
  void TearDown() override {
    FontMetrics::SetCurrent(nullptr);
    UiFixture::TearDown();
  }
};

// No frame is ticked here: each read of the size must already reflect the change made just before
// it. With "12345678" the width decides, as 8 × 0.5 × 25 = 100 fills the narrowed rectangle.
TEST_F(TextTest, LabelRelaysOutWhenItsRectangleOrTextChanges) {
  GameObject& o = Element("Score", {0, 0, 200, 50});
  auto& label = o.AddComponent<Text>();
  label.SetAutoSize(true, 10, 100);
  label.SetText("1234");
  EXPECT_EQ(label.ResolvedFontSize(), 50);  // height-limited
  o.GetComponent<UiRect>()->SetSizeDelta({100, 50});
  EXPECT_EQ(label.ResolvedFontSize(), 50);  // 4 × 25 = 100 wide still fits
  label.SetText("12345678");
  EXPECT_EQ(label.ResolvedFontSize(), 25);
  EXPECT_EQ(label.LineText(label.Layout().lines[0]), "12345678");
  EXPECT_FALSE(label.RaycastTarget());
}

TEST(TrueTypeFontMetrics, MeasuresTheBundledFonts) {
  const char* system = "/usr/share/fonts/truetype/dejavu/";
  if (!std::filesystem::exists(std::string(system) + "DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  auto bundle = std::filesystem::temp_directory_path() / "lanecode_font_bundle";
  std::filesystem::create_directories(bundle);
  // The fonts are copied into a temporary folder because LoadFromBundle takes names relative to
  // the resource root, which is pointed at that folder for the load.
  for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
    std::filesystem::copy_file(std::string(system) + f, bundle / f, std::filesystem::copy_options::overwrite_existing);
  std::string oldRoot = Resources::Root();
  Resources::SetRoot(bundle.string());
  TrueTypeFontMetrics fonts;
  ASSERT_TRUE(fonts.LoadFromBundle("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"));
  // The root is shared by the whole process, so the old one goes back before the measuring starts.
  Resources::SetRoot(oldRoot);

  EXPECT_GT(fonts.Advance('W', 0, false), fonts.Advance('i', 0, false));
  EXPECT_GT(fonts.Advance('W', 0, true), fonts.Advance('W', 0, false));
  EXPECT_GT(fonts.Advance(0x00E9, 0, false), 0.3f);  // é, outside the ASCII cache
  // The second argument is the glyph that follows, with 0 for none. "AV" is a kerned pair, so A
  // advances less before V than alone.
  float kerned = fonts.Advance('A', 'V', false);
  EXPECT_LT(kerned, fonts.Advance('A', 0, false));
  FontMetrics::Vertical v = fonts.VerticalMetrics(false);
  EXPECT_GT(v.ascent, 0.7f);
  EXPECT_GT(v.descent, 0.1f);
}

// Covers empty data, bytes that are no font and a missing file. A refused load must also leave the
// metrics reporting that nothing is loaded.
TEST(TrueTypeFontMetrics, RejectsWhatIsNotAFont) {
  TrueTypeFontMetrics fonts;
  EXPECT_FALSE(fonts.Load("", ""));
  EXPECT_FALSE(fonts.Load(std::string(64, 'x'), ""));
  EXPECT_FALSE(fonts.IsLoaded());
  EXPECT_FALSE(fonts.LoadFromBundle("no/such/font.ttf", ""));
}

}  // namespace

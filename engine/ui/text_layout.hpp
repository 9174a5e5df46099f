#pragma once
// Line breaking and placement of a label's text inside its rectangle, in
// canvas units relative to the rectangle's lower-left corner. Lines break at
// newlines and, when wrapping, at spaces and after hyphens; a word longer
// than a line breaks between characters. Auto-size picks the largest whole font size between
// the minimum and the maximum at which the text fits the rectangle with no
// word broken; failing that, the largest at which it fits at all (the
// minimum when none does).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/ui/font_metrics.hpp"

namespace engine {

enum class TextAlignment : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  float fontSize = 36;
  bool bold = false;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;  // multiple of the font's line height
  bool autoSize = false;
  int minSize = 10;
  int maxSize = 40;
};

struct TextLine {
  uint32_t begin = 0, end = 0;  // byte range in the text, trailing spaces excluded
  float x = 0;                  // left end of the line
  float baseline = 0;
  float width = 0;
};

struct TextLayout {
  float fontSize = 0;  // the size used, after auto-size
  float ascent = 0;    // of that size
  float lineHeight = 0;
  Vec2 extent{};       // width of the widest line, height of the block
  bool fits = true;    // the block lies within the rectangle
  bool brokeWord = false;  // a word longer than a line was broken between characters
  std::vector<TextLine> lines;
};

// Lays `text` out in a rectangle of `box` size. Reuses out's storage.
void LayoutText(std::string_view text, const TextStyle& style, Vec2 box, const FontMetrics& metrics, TextLayout& out);

}  // namespace engine

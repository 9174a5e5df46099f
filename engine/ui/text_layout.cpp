#include "engine/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Slack for rounding: a text exactly as wide as its box fits.
constexpr float kEpsilon = 1e-3f;

struct Measure {
  std::string_view text;
  const FontMetrics& metrics;
  float size;
  bool bold;

  // Width of text[begin, end), kerning inside the range only.
  float Width(size_t begin, size_t end) const {
    float w = 0;
    size_t i = begin;
    while (i < end) {
      char32_t c = DecodeUtf8(text, i);
      size_t j = i;
      char32_t next = j < end ? DecodeUtf8(text, j) : 0;
      w += metrics.Advance(c, next, bold) * size;
    }
    return w;
  }
};

size_t TrimTrailingSpaces(std::string_view text, size_t begin, size_t end) {
  while (end > begin && text[end - 1] == ' ') --end;
  return end;
}

// Breaks the text into lines no wider than maxWidth (when wrapping). True
// when a word had to be broken between characters.
bool BreakLines(const Measure& m, bool wrap, float maxWidth, std::vector<TextLine>& lines) {
  lines.clear();
  bool brokeWord = false;
  std::string_view text = m.text;
  size_t n = text.size();
  size_t start = 0;
  while (start <= n) {
    float width = 0;
    size_t i = start;
    size_t breakAt = std::string_view::npos;  // first byte after a run of spaces or a hyphen
    size_t end = n, next = n + 1;
    while (i < n) {
      size_t at = i;
      char32_t c = DecodeUtf8(text, i);
      if (c == '\n') {
        end = at;
        next = i;
        break;
      }
      float advance = m.metrics.Advance(c, 0, m.bold) * m.size;
      if (wrap && c != ' ' && at > start && width + advance > maxWidth + kEpsilon) {
        if (breakAt != std::string_view::npos && breakAt > start) {
          end = breakAt;
          next = breakAt;
        } else {
          end = at;
          next = at;
          brokeWord = true;
        }
        break;
      }
      width += advance;
      // A line may end after a run of spaces or after a hyphen (which stays
      // on it), as in "Lanecode-" / "code" or a code's groups.
      if (c == ' ' || (c == '-' && at > start)) breakAt = i;
    }
    if (i >= n && end == n) next = n + 1;
    end = TrimTrailingSpaces(text, start, end);
    TextLine line;
    line.begin = static_cast<uint32_t>(start);
    line.end = static_cast<uint32_t>(end);
    line.width = m.Width(start, end);
    lines.push_back(line);
    start = next;
    // A wrapped line's next one starts at its first word.
    if (start < n && text[start - 1] != '\n')
      while (start < n && text[start] == ' ') ++start;
  }
  return brokeWord;
}

void Arrange(const TextStyle& style, Vec2 box, float size, const FontMetrics& metrics, TextLayout& out) {
  FontMetrics::Vertical v = metrics.VerticalMetrics(style.bold);
  out.fontSize = size;
  out.ascent = v.ascent * size;
  out.lineHeight = (v.ascent + v.descent + v.lineGap) * size * style.lineSpacing;
  float blockHeight = out.lines.empty() ? 0 : out.lineHeight * static_cast<float>(out.lines.size() - 1) + (v.ascent + v.descent) * size;
  float widest = 0;
  for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
  out.extent = {widest, blockHeight};
  out.fits = widest <= box.x + kEpsilon && blockHeight <= box.y + kEpsilon;

  int column = static_cast<int>(style.alignment) % 3;
  int row = static_cast<int>(style.alignment) / 3;
  float top = row == 0 ? box.y : row == 1 ? (box.y + blockHeight) * 0.5f : blockHeight;
  float baseline = top - out.ascent;
  for (TextLine& l : out.lines) {
    l.x = column == 0 ? 0 : column == 1 ? (box.x - l.width) * 0.5f : box.x - l.width;
    l.baseline = baseline;
    baseline -= out.lineHeight;
  }
}

void LayoutAt(std::string_view text, const TextStyle& style, Vec2 box, float size, const FontMetrics& metrics,
              TextLayout& out) {
  out.lines.clear();
  out.brokeWord = !text.empty() && BreakLines({text, metrics, size, style.bold}, style.wrap, box.x, out.lines);
  Arrange(style, box, size, metrics, out);
}
}  // namespace

void LayoutText(std::string_view text, const TextStyle& style, Vec2 box, const FontMetrics& metrics, TextLayout& out) {
  if (!style.autoSize) {
    LayoutAt(text, style, box, style.fontSize, metrics, out);
    return;
  }
  // A maximum below the minimum is raised to it.
  int lo = std::max(1, style.minSize);
  int hi = std::max(lo, style.maxSize);
  // Fitting shrinks as the size grows: search for the largest size that fits
  // with its words whole; only when none does, the largest that fits at all,
  // since a word split between lines reads worse than smaller text.
  auto largest = [&](int from, int to, bool wholeWords) {
    int best = 0;
    while (from <= to) {
      int mid = from + (to - from) / 2;
      LayoutAt(text, style, box, static_cast<float>(mid), metrics, out);
      if (out.fits && (!wholeWords || !out.brokeWord)) {
        best = mid;
        from = mid + 1;
      } else {
        to = mid - 1;
      }
    }
    return best;
  };
  int best = largest(lo, hi, true);
  if (best == 0) best = std::max(lo, largest(lo, hi, false));
  LayoutAt(text, style, box, static_cast<float>(best), metrics, out);
}

}  // namespace engine

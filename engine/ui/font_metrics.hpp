#pragma once
// How wide and tall text is, for layout. Values are in ems (multiples of
// the font size), so one set of metrics serves every size.
#include <string_view>

namespace engine {

class FontMetrics {
 public:
  struct Vertical {
    float ascent = 0.8f;   // above the baseline
    float descent = 0.2f;  // below the baseline, positive
    float lineGap = 0;     // extra space between lines
  };

  virtual ~FontMetrics() = default;
  // Horizontal advance of `codePoint` when `next` follows it (0 at the end
  // of a line), kerning included.
  virtual float Advance(char32_t codePoint, char32_t next, bool bold) const = 0;
  virtual Vertical VerticalMetrics(bool bold) const = 0;

  // The metrics texts measure with: those set last, or else the fonts of
  // the asset bundle (fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf),
  // loaded at first use.
  static const FontMetrics& Current();
  // Null returns to the bundle's fonts. The metrics must outlive their use.
  static void SetCurrent(const FontMetrics* metrics);
};

// Every glyph the same width: a fallback when no font can be read, and the
// measure of unit tests.
class FixedWidthFontMetrics final : public FontMetrics {
 public:
  explicit FixedWidthFontMetrics(float advance = 0.5f, Vertical vertical = {}) : advance_(advance), vertical_(vertical) {}
  float Advance(char32_t, char32_t, bool) const override { return advance_; }
  Vertical VerticalMetrics(bool) const override { return vertical_; }

 private:
  float advance_;
  Vertical vertical_;
};

// Decodes one UTF-8 code point at `text[i]` and advances i past it; a
// malformed sequence yields U+FFFD and skips one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i);

}  // namespace engine

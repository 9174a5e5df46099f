/*
 * Chooses the metrics that text is measured with, and decodes UTF-8. Current looks at the override
 * on every call and otherwise uses the bundle's choice, which is made once and kept.
 */
#include "engine/ui/font_metrics.hpp"

#include <cstdio>

#include "engine/ui/true_type_font_metrics.hpp"

namespace engine {
namespace {
const FontMetrics*& Override() {
  static const FontMetrics* metrics = nullptr;
  return metrics;
}

const FontMetrics& BundleFonts() {
  static TrueTypeFontMetrics fonts;
  static FixedWidthFontMetrics fallback(0.55f);
  // The lambda runs only on the first call, so a failed load is reported once and the fixed widths
  // then stay in use.
  static const FontMetrics& chosen = [&]() -> const FontMetrics& {
    // The build stages the fonts into the bundle's fonts/ folder.
    if (fonts.LoadFromBundle("fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf")) return fonts;
    std::fprintf(stderr, "lanecode: fonts/DejaVuSans.ttf is missing from the asset bundle; text is measured with fixed widths\n");
    return fallback;
  }();
  return chosen;
}
}  // namespace

const FontMetrics& FontMetrics::Current() {
  if (const FontMetrics* m = Override()) return *m;
  return BundleFonts();
}

void FontMetrics::SetCurrent(const FontMetrics* metrics) { Override() = metrics; }

// Needs i < s.size(), because the first byte is read before any length check.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (length == 1) {
    ++i;
    return b0;
  }
  if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload bits. For E2 82 AC it is 0x7F >> 3 = 0x0F, and cp goes
  // 0x2, 0x82, 0x20AC.
  char32_t cp = b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Skipping just the lead byte lets the next call start on the byte after it, which may begin
      // a valid character.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are malformed too.
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is rejected here.
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<size_t>(length);
  return cp;
}

}  // namespace engine

/*
 * Answers advance and height queries from parsed font files, in fractions of the font size. Load
 * builds a Face for each style; Advance and VerticalMetrics then pick the bold face when it was
 * asked for and exists, and the regular one otherwise.
 */
#include "engine/ui/true_type_font_metrics.hpp"

#include <stb/stb_truetype.h>

#include <array>

#include "engine/resources.hpp"

namespace engine {

// One parsed font with its cached values. The stb info points into data, so a Face lives on the
// heap and is handed over by pointer, never moved itself.
struct TrueTypeFontMetrics::Face {
  std::string data;  // stb reads the font in place: it must not move
  stbtt_fontinfo info{};
  float emScale = 0;
  Vertical vertical;
  std::array<float, 128> ascii{};

  bool Init(std::string bytes) {
    data = std::move(bytes);
    // stb_truetype trusts its input; refuse what is not even a font header.
    if (data.size() < 12) return false;
    auto* bytesPtr = reinterpret_cast<const unsigned char*>(data.data());
    int offset = stbtt_GetFontOffsetForIndex(bytesPtr, 0);
    if (offset < 0 || static_cast<size_t>(offset) >= data.size()) return false;
    if (!stbtt_InitFont(&info, bytesPtr, offset)) return false;
    // Turns font units into ems: with 2048 units to the em, an advance of 1024 becomes 0.5.
    // Everything computed below needs this scale first, the ASCII table included, since
    // GlyphAdvance multiplies by it.
    emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // stb reports the descent as negative below the baseline; it is stored as a positive depth.
    vertical = {static_cast<float>(ascent) * emScale, -static_cast<float>(descent) * emScale,
                static_cast<float>(lineGap) * emScale};
    for (char32_t c = 0; c < ascii.size(); ++c) ascii[c] = GlyphAdvance(stbtt_FindGlyphIndex(&info, static_cast<int>(c)));
    return true;
  }
  float GlyphAdvance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * emScale;
  }
  float Advance(char32_t c, char32_t next) const {
    bool cached = c < ascii.size();
    // The glyph is needed only for an uncached advance or for kerning; the 0 stands unused for a
    // cached character with no successor.
    int glyph = cached && !next ? 0 : stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    float advance = cached ? ascii[c] : GlyphAdvance(glyph);
    if (next) {
      int nextGlyph = stbtt_FindGlyphIndex(&info, static_cast<int>(next));
      advance += static_cast<float>(stbtt_GetGlyphKernAdvance(&info, glyph, nextGlyph)) * emScale;
    }
    return advance;
  }
};

// Defined here because destroying the unique_ptr members needs the complete Face.
TrueTypeFontMetrics::TrueTypeFontMetrics() = default;
TrueTypeFontMetrics::~TrueTypeFontMetrics() = default;

bool TrueTypeFontMetrics::Load(std::string regular, std::string bold) {
  auto r = std::make_unique<Face>();
  if (!r->Init(std::move(regular))) return false;
  auto b = std::make_unique<Face>();
  // Members change only after the regular font has parsed, so a failed Load keeps the earlier
  // fonts.
  regular_ = std::move(r);
  bold_ = b->Init(std::move(bold)) ? std::move(b) : nullptr;
  return true;
}

bool TrueTypeFontMetrics::LoadFromBundle(const std::string& regularPath, const std::string& boldPath) {
  std::string regular, bold;
  if (!Resources::ReadText(regularPath, regular)) return false;
  // An empty bold font fails Init's size check, which selects the regular fallback.
  if (!Resources::ReadText(boldPath, bold)) bold.clear();
  return Load(std::move(regular), std::move(bold));
}

bool TrueTypeFontMetrics::IsLoaded() const { return regular_ != nullptr; }

float TrueTypeFontMetrics::Advance(char32_t codePoint, char32_t next, bool bold) const {
  const Face* face = bold && bold_ ? bold_.get() : regular_.get();
  // With no font loaded, each character counts as half an em.
  return face ? face->Advance(codePoint, next) : 0.5f;
}

FontMetrics::Vertical TrueTypeFontMetrics::VerticalMetrics(bool bold) const {
  const Face* face = bold && bold_ ? bold_.get() : regular_.get();
  return face ? face->vertical : Vertical{};
}

}  // namespace engine

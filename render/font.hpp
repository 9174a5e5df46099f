#pragma once
// A TrueType font (stb_truetype) with glyph atlases baked on first use per
// size bucket (SizeBucket), so text is drawn within 5 % of its size and
// crisp at the device pixel ratio. Sizes are em sizes in pixels, as
// engine/ui's text layout measures them. Covers printable ASCII and
// Latin-1; other characters show as '?'. Past the cache's capacity a size
// uses the nearest baked bucket.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "render/ui_draw_list.hpp"

namespace render {

enum class TextAlign : uint8_t { Start, Center, End };

class Font {
 public:
  struct Atlas {
    int pixelSize = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // coverage, one byte a texel, top row first
    uint64_t version = 0;         // bumped when the pixels change
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads a .ttf file; false with a reason when it is missing or not a font.
  bool Load(const std::string& path, std::string& error);
  bool LoadFromMemory(std::vector<uint8_t> data, std::string& error);
  bool Loaded() const;
  // Distinguishes this font's atlases in UiTexture ids.
  void SetTextureKey(uint32_t key) { textureKey_ = key; }

  float Ascent(float size) const;
  float Descent(float size) const;  // negative, below the baseline
  float LineHeight(float size) const;
  // Advance width of a line of UTF-8 text at size pixels.
  float Measure(std::string_view text, float size) const;

  // Lays one line out inside box, aligned, and appends its glyph quads.
  void AddText(UiDrawList& list, std::string_view text, float size, const UiRect& box, TextAlign horizontal,
               TextAlign vertical, engine::Color color);
  // Appends the glyph quads of a line whose baseline starts at origin.
  void AddLine(UiDrawList& list, std::string_view text, float size, engine::Vec2 origin, engine::Color color);

  // The baked atlas with this texture id (see UiTexture), or null.
  const Atlas* AtlasById(uint64_t id) const;
  size_t AtlasCount() const;

 private:
  struct Impl;
  struct Baked;
  Baked& BakedFor(float size);
  std::unique_ptr<Impl> impl_;
  uint32_t textureKey_ = 0;
};

// The pixel size an atlas is baked at for text of `size` pixels: whole
// sizes up to 32, then steps of about 6 %.
int SizeBucket(float size);

// Decodes the next UTF-8 code point from text at i (advancing i); malformed
// bytes decode as U+FFFD one byte at a time.
uint32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace render

/*
 * Loads a TrueType font, measures UTF-8 text and emits textured quads for it. Text is decoded by
 * NextCodePoint and mapped by GlyphIndex to one of 191 glyph slots; AddLine then fetches an atlas
 * from BakedFor, which bakes it on first use, and AddText positions a line within a box before
 * calling AddLine. Each quad carries a texture id that AtlasById resolves back to the atlas
 * pixels. A font must be loaded first: until then measurements are 0 and nothing is drawn.
 */
#include "render/font.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The implementation is engine/ui's one copy (lanecode_engine_ui).
#include <stb/stb_truetype.h>

namespace render {
namespace {

constexpr int kFirstAscii = 32, kAsciiCount = 95;    // ' ' .. '~'
constexpr int kFirstLatin = 160, kLatinCount = 96;   // NBSP .. 'ÿ'
constexpr size_t kMaxBakedSizes = 24;
constexpr int kMinSize = 6, kMaxSize = 320;

// Index into the packed glyphs for a code point, or the index of '?'.
int GlyphIndex(uint32_t cp) {
  if (cp >= kFirstAscii && cp < kFirstAscii + kAsciiCount) return static_cast<int>(cp) - kFirstAscii;
  if (cp >= kFirstLatin && cp < kFirstLatin + kLatinCount) return kAsciiCount + static_cast<int>(cp) - kFirstLatin;
  return '?' - kFirstAscii;
}

// The inverse of GlyphIndex. Going through both turns an uncovered character into '?', so it is
// measured and kerned as the glyph that is drawn.
uint32_t GlyphCodePoint(int index) {
  return index < kAsciiCount ? static_cast<uint32_t>(kFirstAscii + index)
                             : static_cast<uint32_t>(kFirstLatin + index - kAsciiCount);
}

}  // namespace

// Needs i < s.size(). Every path moves i forward, so loops over a text end even on malformed
// input.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = static_cast<uint8_t>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  // The lead byte's high bits tell how many continuation bytes follow; a stray continuation byte
  // or an invalid lead gives 0 and is replaced below, as is a sequence cut off by the end of the
  // text.
  size_t extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload, 5, 4 or 3 bits. For C3 A9 that is 3, and (3 << 6) |
  // 0x29 = 233, 'é'.
  uint32_t cp = b & (0x3Fu >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    auto c = static_cast<uint8_t>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      // Skipping only the lead byte lets the byte that broke the sequence be decoded afresh, so a
      // valid character after it is not lost.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3Fu);
  }
  i += extra + 1;
  return cp;
}

// One atlas with the place and metrics of its glyphs, in GlyphIndex order.
struct Font::Baked {
  Atlas atlas;
  std::vector<stbtt_packedchar> glyphs;
};

struct Font::Impl {
  // info points into these bytes, so they must stay in place and unchanged while it is in use.
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  bool loaded = false;
  int ascent = 0, descent = 0, lineGap = 0;
  // Atlases are only appended, so an index stays valid as part of a texture id; the unique_ptr
  // keeps each atlas at its address when the vector grows.
  std::vector<std::unique_ptr<Baked>> baked;
  // Sizes are em sizes in pixels, as the interface's text layout measures them.
  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::Loaded() const { return impl_->loaded; }

bool Font::Load(const std::string& path, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open the font " + path;
    return false;
  }
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) data.insert(data.end(), chunk, chunk + n);
  std::fclose(f);
  if (!LoadFromMemory(std::move(data), error)) {
    error += " (" + path + ")";
    return false;
  }
  return true;
}

bool Font::LoadFromMemory(std::vector<uint8_t> data, std::string& error) {
  // A fresh Impl drops the previous font and its atlases, so Atlas pointers obtained before a load
  // must not be used after it.
  impl_ = std::make_unique<Impl>();
  impl_->data = std::move(data);
  // The size test comes first, so stb does not read the header of a buffer too short to hold one.
  if (impl_->data.size() < 12 || stbtt_GetFontOffsetForIndex(impl_->data.data(), 0) < 0 ||
      !stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0))) {
    error = "not a TrueType font";
    // Leaves a plain unloaded font after a failure, without half-initialised stb state.
    impl_ = std::make_unique<Impl>();
    return false;
  }
  stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
  impl_->loaded = true;
  return true;
}

float Font::Ascent(float size) const { return impl_->loaded ? impl_->Scale(size) * static_cast<float>(impl_->ascent) : 0; }
float Font::Descent(float size) const {
  return impl_->loaded ? impl_->Scale(size) * static_cast<float>(impl_->descent) : 0;
}
float Font::LineHeight(float size) const {
  if (!impl_->loaded) return 0;
  // The descent is negative, so subtracting it adds the depth below the baseline.
  return impl_->Scale(size) * static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap);
}

// Works from the font's own metrics at the exact size, so measuring bakes no atlas. Kerning is
// added between neighbours only, hence the check for a previous character.
float Font::Measure(std::string_view text, float size) const {
  if (!impl_->loaded) return 0;
  float scale = impl_->Scale(size);
  float width = 0;
  int previous = 0;
  for (size_t i = 0; i < text.size();) {
    int cp = static_cast<int>(GlyphCodePoint(GlyphIndex(NextCodePoint(text, i))));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, cp, &advance, &bearing);
    if (previous) width += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, previous, cp));
    width += scale * static_cast<float>(advance);
    previous = cp;
  }
  return width;
}

int SizeBucket(float size) {
  // Written as a negation so that NaN also ends up here, along with zero and negative sizes.
  if (!(size > 0)) return kMinSize;
  if (size <= 32) return std::clamp(static_cast<int>(std::lround(size)), kMinSize, 32);
  // Above 32 pixels, steps of a twelfth of an octave (about 6 %): a label
  // that grows in an animation bakes a few atlases, not one a frame, and
  // its quads are scaled by less than 5 %.
  float steps = std::round(std::log2(size / 32.0f) * 12.0f);
  // For size 50, log2(50 / 32) × 12 is about 7.7, so 8 steps: 32 × 2^(8/12) rounds to 51 pixels.
  int px = static_cast<int>(std::lround(32.0f * std::exp2(steps / 12.0f)));
  return std::clamp(px, 32, kMaxSize);
}

Font::Baked& Font::BakedFor(float size) {
  int px = SizeBucket(size);
  auto& baked = impl_->baked;
  for (auto& b : baked)
    if (b->atlas.pixelSize == px) return *b;
  // With the cache full, the nearest atlas stands in and AddLine scales its quads further; nothing
  // is evicted, so ids in use keep their meaning.
  if (baked.size() >= kMaxBakedSizes) {
    Baked* best = baked.front().get();
    for (auto& b : baked)
      if (std::abs(b->atlas.pixelSize - px) < std::abs(best->atlas.pixelSize - px)) best = b.get();
    return *best;
  }
  auto b = std::make_unique<Baked>();
  b->atlas.pixelSize = px;
  b->glyphs.resize(kAsciiCount + kLatinCount);
  // Area of the glyph boxes, with room for the simple row packer's waste.
  float cell = static_cast<float>(px) * 0.95f + 3.0f, rowHeight = static_cast<float>(px) * 1.5f + 3.0f;
  // A first guess from the estimated area: at 32 pixels it is about 423,000 texels, so the side
  // grows past 512 to 1024.
  int side = 64;
  while (static_cast<float>(side) * static_cast<float>(side) < cell * rowHeight * (kAsciiCount + kLatinCount) * 1.3f)
    side *= 2;
  for (;; side *= 2) {
    b->atlas.width = side;
    b->atlas.height = side;
    b->atlas.pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, b->atlas.pixels.data(), side, side, 0, 1, nullptr)) continue;
    stbtt_pack_range ranges[2] = {};
    // STBTT_POINT_SIZE selects em sizes, matching Impl::Scale; a plain number would mean the
    // height from ascent to descent.
    ranges[0].font_size = STBTT_POINT_SIZE(static_cast<float>(px));
    ranges[0].first_unicode_codepoint_in_range = kFirstAscii;
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = b->glyphs.data();
    ranges[1].font_size = STBTT_POINT_SIZE(static_cast<float>(px));
    ranges[1].first_unicode_codepoint_in_range = kFirstLatin;
    ranges[1].num_chars = kLatinCount;
    ranges[1].chardata_for_range = b->glyphs.data() + kAsciiCount;
    int ok = stbtt_PackFontRanges(&pack, impl_->data.data(), 0, ranges, 2);
    stbtt_PackEnd(&pack);
    // A failed packing is retried at twice the side, but from 4096 texels up the first pass is
    // final.
    if (ok || side >= 4096) break;
  }
  ++b->atlas.version;
  baked.push_back(std::move(b));
  return *baked.back();
}

void Font::AddLine(UiDrawList& list, std::string_view text, float size, engine::Vec2 origin, engine::Color color) {
  if (!impl_->loaded || text.empty() || size <= 0) return;
  Baked& baked = BakedFor(size);
  size_t atlasIndex = 0;
  for (size_t k = 0; k < impl_->baked.size(); ++k)
    if (impl_->baked[k].get() == &baked) atlasIndex = k;
  // The font's key fills the upper 32 bits and the atlas index the lower: key 2 and index 3 give
  // 0x200000003. AtlasById takes it apart again.
  UiTexture texture{UiTextureKind::Glyphs, (static_cast<uint64_t>(textureKey_) << 32) | atlasIndex};
  // Glyphs were baked at the rounded size; scale the quads to the size asked for.
  float k = size / static_cast<float>(baked.atlas.pixelSize);
  float scale = impl_->Scale(size);
  float penX = 0;
  int previous = 0;
  for (size_t i = 0; i < text.size();) {
    int index = GlyphIndex(NextCodePoint(text, i));
    int cp = static_cast<int>(GlyphCodePoint(index));
    if (previous) penX += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, previous, cp));
    previous = cp;
    const stbtt_packedchar& g = baked.glyphs[static_cast<size_t>(index)];
    // A space has an empty box: it adds no quad but still moves the pen.
    if (g.x1 > g.x0 && g.y1 > g.y0) {
      // stb measures y downwards from the baseline; the interface's y grows upwards.
      float x0 = std::round(origin.x + penX + g.xoff * k), y1 = std::round(origin.y) - g.yoff * k;
      float w = static_cast<float>(g.x1 - g.x0) * k, h = static_cast<float>(g.y1 - g.y0) * k;
      float iw = 1.0f / static_cast<float>(baked.atlas.width), ih = 1.0f / static_cast<float>(baked.atlas.height);
      list.AddTextured(texture, UiMode::Glyph, {x0, y1 - h, w, h},
                       {static_cast<float>(g.x0) * iw, static_cast<float>(g.y1) * ih},
                       {static_cast<float>(g.x1) * iw, static_cast<float>(g.y0) * ih}, color);
    }
    penX += g.xadvance * k;
  }
}

// Text wider or taller than the box runs over its edges; it is neither clipped nor shrunk here.
void Font::AddText(UiDrawList& list, std::string_view text, float size, const UiRect& box, TextAlign horizontal,
                   TextAlign vertical, engine::Color color) {
  if (!impl_->loaded) return;
  float width = Measure(text, size);
  float x = box.x;
  if (horizontal == TextAlign::Center) x = box.x + (box.width - width) * 0.5f;
  if (horizontal == TextAlign::End) x = box.Right() - width;
  // Centre: the span from the descent to the ascent sits in the middle of the box.
  float ascent = Ascent(size), descent = Descent(size);
  // Start is the bottom edge, as y grows upwards: the descent rests on box.y.
  float y = box.y - descent;
  // With a box from 0 to 40, ascent 24 and descent -6, the baseline is 20 - 9 = 11 and the text
  // spans 5 to 35.
  if (vertical == TextAlign::Center) y = box.y + box.height * 0.5f - (ascent + descent) * 0.5f;
  if (vertical == TextAlign::End) y = box.Top() - ascent;
  AddLine(list, text, size, {x, y}, color);
}

const Font::Atlas* Font::AtlasById(uint64_t id) const {
  if ((id >> 32) != textureKey_) return nullptr;
  size_t index = static_cast<size_t>(id & 0xFFFFFFFFu);
  return index < impl_->baked.size() ? &impl_->baked[index]->atlas : nullptr;
}

size_t Font::AtlasCount() const { return impl_->baked.size(); }

}  // namespace render

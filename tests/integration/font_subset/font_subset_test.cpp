// The fonts of the staged asset bundle, read with stb_truetype as the game
// reads them, against the system's originals they were cut from.
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/resources.hpp"
#include "engine/ui/font_metrics.hpp"

namespace {
namespace fs = std::filesystem;

const fs::path kBundle = LANECODE_STAGED_ASSETS;
const fs::path kSystemFonts = LANECODE_SYSTEM_FONTS;
const char* const kFontNames[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Font {
  std::string data;  // stb reads in place: never moved after Load
  stbtt_fontinfo info{};

  bool Load(const fs::path& path) {
    data = ReadFile(path);
    auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    return data.size() >= 12 && stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) != 0;
  }
  bool HasGlyph(char32_t c) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0; }
};

// The characters the game draws whatever the tables say: the renderer's
// atlas (printable ASCII and Latin-1), Latin Extended-A, and the typography
// of the tables (spaces, dashes, quotes, bullet, ellipsis, guillemets) plus
// U+FFFD, which the UTF-8 decoder shows for malformed text.
std::vector<char32_t> FixedCharacters() {
  std::vector<char32_t> out;
  for (auto [first, last] : {std::pair<char32_t, char32_t>{0x20, 0x7E}, {0xA0, 0xFF}, {0x100, 0x17F}})
    for (char32_t c = first; c <= last; ++c) out.push_back(c);
  for (char32_t c : {0x2009, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026,
                     0x202F, 0x2039, 0x203A, 0xFFFD})
    out.push_back(c);
  return out;
}

std::string Hex(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

class StagedFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(staged[i].Load(kBundle / "fonts" / kFontNames[i])) << kBundle / "fonts" / kFontNames[i];
      ASSERT_TRUE(original[i].Load(kSystemFonts / kFontNames[i])) << kSystemFonts / kFontNames[i];
    }
  }
  Font staged[2];
  Font original[2];
};

TEST_F(StagedFonts, EveryCharacterOfEveryTableHasAGlyph) {
  std::vector<fs::path> tables;
  for (const auto& entry : fs::directory_iterator(kBundle / "localization"))
    if (entry.path().extension() == ".tsv") tables.push_back(entry.path());
  ASSERT_FALSE(tables.empty()) << "no localization table in " << kBundle;
  std::sort(tables.begin(), tables.end());

  for (const fs::path& table : tables) {
    std::string text = ReadFile(table);
    std::set<char32_t> characters;
    for (size_t i = 0; i < text.size();) characters.insert(engine::DecodeUtf8(text, i));
    // Tabs and line ends structure the table, a byte-order mark is dropped
    // by the parser: none is ever drawn.
    for (char32_t c = 0; c < 0x20; ++c) characters.erase(c);
    characters.erase(0xFEFF);
    EXPECT_FALSE(characters.count(0xFFFD)) << table.filename() << " is not valid UTF-8";
    for (int f = 0; f < 2; ++f) {
      std::string missing;
      for (char32_t c : characters)
        if (!staged[f].HasGlyph(c)) missing += " " + Hex(c);
      EXPECT_EQ(missing, "") << kFontNames[f] << " has no glyph for these characters of " << table.filename();
    }
  }
}

// Every glyph kept must look and measure as in the original, and so must
// the kerning of every pair: stb_truetype reads only GPOS pair kerning when
// a font has GPOS, so a subset that mangles it changes every text's width.
TEST_F(StagedFonts, MeasureAndDrawLikeTheOriginals) {
  const std::vector<char32_t> characters = FixedCharacters();
  for (int f = 0; f < 2; ++f) {
    SCOPED_TRACE(kFontNames[f]);
    const stbtt_fontinfo& a = original[f].info;
    const stbtt_fontinfo& b = staged[f].info;
    int ascentA, descentA, gapA, ascentB, descentB, gapB;
    stbtt_GetFontVMetrics(&a, &ascentA, &descentA, &gapA);
    stbtt_GetFontVMetrics(&b, &ascentB, &descentB, &gapB);
    EXPECT_EQ(std::make_tuple(ascentA, descentA, gapA), std::make_tuple(ascentB, descentB, gapB));
    EXPECT_EQ(stbtt_ScaleForMappingEmToPixels(&a, 1), stbtt_ScaleForMappingEmToPixels(&b, 1));

    int differentShapes = 0, differentMetrics = 0, differentKerning = 0, kernedPairs = 0;
    for (char32_t c : characters) {
      int cp = static_cast<int>(c);
      ASSERT_TRUE(staged[f].HasGlyph(c)) << Hex(c);
      int advanceA, bearingA, advanceB, bearingB;
      stbtt_GetCodepointHMetrics(&a, cp, &advanceA, &bearingA);
      stbtt_GetCodepointHMetrics(&b, cp, &advanceB, &bearingB);
      differentMetrics += advanceA != advanceB || bearingA != bearingB;

      stbtt_vertex* va = nullptr;
      stbtt_vertex* vb = nullptr;
      int na = stbtt_GetCodepointShape(&a, cp, &va);
      int nb = stbtt_GetCodepointShape(&b, cp, &vb);
      // TrueType outlines are quadratic: cx1/cy1 are never set, so compare
      // only what the rasteriser reads.
      bool same = na == nb && std::equal(va, va + na, vb, [](const stbtt_vertex& p, const stbtt_vertex& q) {
                    return p.type == q.type && p.x == q.x && p.y == q.y && p.cx == q.cx && p.cy == q.cy;
                  });
      differentShapes += !same;
      stbtt_FreeShape(&a, va);
      stbtt_FreeShape(&b, vb);

      for (char32_t next : characters) {
        int kernA = stbtt_GetCodepointKernAdvance(&a, cp, static_cast<int>(next));
        kernedPairs += kernA != 0;
        differentKerning += kernA != stbtt_GetCodepointKernAdvance(&b, cp, static_cast<int>(next));
      }
    }
    EXPECT_EQ(differentMetrics, 0);
    EXPECT_EQ(differentShapes, 0);
    EXPECT_EQ(differentKerning, 0) << "of " << kernedPairs << " kerned pairs";
    EXPECT_GT(kernedPairs, 500) << "the original lost its kerning: the comparison proves nothing";
  }
}

TEST_F(StagedFonts, AreMuchSmallerThanTheOriginals) {
  if (!LANECODE_FONTS_SUBSET) GTEST_SKIP() << "pyftsubset is missing: the build staged the fonts whole";
  for (const char* name : kFontNames) {
    auto stagedSize = fs::file_size(kBundle / "fonts" / name);
    auto originalSize = fs::file_size(kSystemFonts / name);
    EXPECT_LT(stagedSize * 10, originalSize) << name << ": " << stagedSize << " of " << originalSize << " bytes";
  }
}

// The game's own text measurement finds the staged fonts where the build
// puts them, rather than falling back to fixed widths.
TEST_F(StagedFonts, AreWhatTheGameMeasuresWith) {
  std::string oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(kBundle.string());
  const engine::FontMetrics& metrics = engine::FontMetrics::Current();
  engine::Resources::SetRoot(oldRoot);
  EXPECT_GT(metrics.Advance('W', 0, false), metrics.Advance('i', 0, false));
  EXPECT_GT(metrics.Advance('W', 0, true), metrics.Advance('W', 0, false));
  EXPECT_LT(metrics.Advance('A', 'V', false), metrics.Advance('A', 0, false));
}

}  // namespace

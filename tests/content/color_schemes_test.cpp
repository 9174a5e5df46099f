// The shipped colour schemes, seen through a simulation of each colour
// vision deficiency they claim to serve: the steerable cars stand out from
// the traffic, and the indicator and the lane-change markers from the road,
// by brightness alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "cars/color_palette.hpp"
#include "cars/color_scheme.hpp"
#include "content/game_content.hpp"
#include "content/scene_settings.hpp"
#include "engine/kv_store.hpp"
#include "engine/resources.hpp"
#include "save/prefs.hpp"
#include "tests/content/color_vision.hpp"

namespace {

using color_vision::Contrast;
using color_vision::Vision;

// WCAG 2.x asks 3:1 of the parts of a picture needed to understand it
// (success criterion 1.4.11, non-text contrast).
constexpr double kThreshold = 3.0;
// The close-call marker is a step darker or lighter than the plain one.
constexpr double kMarkerStep = 1.25;

engine::Color Hex(const char* text) {
  engine::Color c;
  EXPECT_TRUE(engine::Color::FromHex(text, c)) << text;
  return c;
}

class ShippedSchemes : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetBackend(&store);
    engine::Resources::Unload();
    engine::Resources::SetRoot(LANECODE_ASSETS);
    std::map<std::string, ColorPalette*> palettes;
    for (ColorPalette* p : engine::Resources::LoadAll<ColorPalette>("palettes")) palettes[p->Name()] = p;
    schemes = ColorSchemeSet::Instance();
    ASSERT_NE(schemes, nullptr);
    ASSERT_EQ(schemes->Resolve(palettes), "");
    ASSERT_EQ(scene.Load(), "");
  }
  void TearDown() override {
    engine::Resources::Unload();
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }
  engine::Color Road() const { return Hex("#5B6170"); }

  engine::MemoryStore store;
  ColorSchemeSet* schemes = nullptr;
  content::SceneSettings scene;
};

TEST(ColorVision, WhiteStaysWhiteAndARedAndAGreenMergeForDeuteranopiaOnly) {
  for (Vision v : color_vision::kAllVisions) {
    const auto white = color_vision::Simulate(v, color_vision::Linear({1, 1, 1, 1}));
    for (double c : white) EXPECT_NEAR(c, 1.0, 2e-3) << color_vision::Name(v);
  }
  // A tomato red and an olive green: far apart to normal and blue-blind eyes,
  // one colour to green-blind ones.
  const engine::Color red = Hex("#E04F3A"), green = Hex("#7A9A00");
  auto apart = [&](Vision v) {
    const auto a = color_vision::Simulate(v, color_vision::Linear(red));
    const auto b = color_vision::Simulate(v, color_vision::Linear(green));
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  };
  EXPECT_GT(apart(Vision::Normal), 0.5);
  EXPECT_GT(apart(Vision::Tritanopia), 0.5);
  EXPECT_LT(apart(Vision::Deuteranopia), 0.05);
  EXPECT_LT(Contrast(Vision::Deuteranopia, red, green), 1.1) << "nor does brightness tell them apart";
}

TEST_F(ShippedSchemes, EachKindOfColourBlindnessHasASchemeAndEveryClaimNamesAKind) {
  std::map<std::string, int> served;
  for (const ColorScheme& s : schemes->Schemes)
    for (const std::string& kind : s.SafeFor) ++served[kind];
  for (const char* kind : {"Protanopia", "Deuteranopia", "Tritanopia"}) EXPECT_GE(served[kind], 1) << kind;
  for (const auto& [kind, count] : served)
    EXPECT_TRUE(kind == "Protanopia" || kind == "Deuteranopia" || kind == "Tritanopia") << "unknown kind " << kind;
  EXPECT_TRUE(schemes->Schemes.front().SafeFor.empty()) << "the first scheme is the game's own look";
}

// Every pair of a steerable colour and a traffic colour, and each marker
// against the road, for normal vision and each kind the scheme claims.
TEST_F(ShippedSchemes, ClaimedSchemesKeepTheirContrastInEverySimulatedVision) {
  int checked = 0;
  for (const ColorScheme& s : schemes->Schemes) {
    if (s.SafeFor.empty()) continue;
    ASSERT_NE(s.Steerable, nullptr) << s.Name;
    ASSERT_NE(s.Traffic, nullptr) << s.Name;
    ASSERT_FALSE(s.Steerable->Colors.empty()) << s.Name;
    ASSERT_FALSE(s.Traffic->Colors.empty()) << s.Name;
    for (Vision v : color_vision::kAllVisions) {
      const std::string_view kind = color_vision::Name(v);
      if (v != Vision::Normal && std::find(s.SafeFor.begin(), s.SafeFor.end(), kind) == s.SafeFor.end()) continue;
      const std::string where = s.Name + " seen with " + std::string(kind);
      for (engine::Color steerable : s.Steerable->Colors)
        for (engine::Color traffic : s.Traffic->Colors)
          EXPECT_GE(Contrast(v, steerable, traffic), kThreshold) << where;
      const std::pair<const char*, engine::Color> marks[] = {{"indicator", s.Indicator},
                                                             {"premium indicator", s.PremiumIndicator},
                                                             {"steering marker", s.SteeringMarker},
                                                             {"close-call marker", s.CloseCallMarker}};
      for (const auto& [mark, color] : marks) EXPECT_GE(Contrast(v, color, Road()), kThreshold) << mark << ", " << where;
      EXPECT_GE(Contrast(v, s.CloseCallMarker, s.SteeringMarker), kMarkerStep) << where;
      ++checked;
    }
  }
  EXPECT_GE(checked, 6) << "three schemes, each for normal vision and at least its own kind";
}

}  // namespace

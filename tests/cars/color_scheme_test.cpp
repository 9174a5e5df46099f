/*
 * Covers the colour schemes from text to paint: parsing a set and refusing a malformed one,
 * choosing a scheme through the saved setting, and repainting cars already on the road.
 * CarSchemeTest parses two schemes, then points them at palettes it owns instead of resolving
 * names, and puts the set on each template so that spawned cars carry it. A test then spawns cars,
 * writes the setting and compares renderer colours at once, with no step in between.
 */
#include "cars/color_scheme.hpp"

#include "cars/car_color_scheme.hpp"
#include "cars/color_palette.hpp"
#include "engine/random.hpp"
#include "level/road_fixture.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

namespace {

// A scheme of the set text: its name and palettes, the rest left out.
std::string Scheme(const std::string& name, const std::string& more = "") {
  // The extra text goes in just before the closing brace, so it has to start with its own comma,
  // as in , "CloseCallMarker": "#00FF00".
  return R"({"Name": ")" + name + R"(", "Title": "T)" + name + R"(", "Steerable": "S", "Traffic": "T")" + more + "}";
}

// The JSON parser throws on bad syntax, so schemes must be valid JSON; only faults of structure
// reach FromJson and come back as a null set with error filled in.
std::unique_ptr<ColorSchemeSet> Parse(const std::string& schemes, std::string& error) {
  return ColorSchemeSet::FromJson(nlohmann::json::parse(R"({"type": "ColorSchemeSet", "Schemes": )" + schemes + "}"),
                                  error);
}

TEST(ColorSchemeSet, AMalformedSetIsRefusedWithWhatIsWrong) {
  struct Case {
    std::string schemes;
    const char* mentions;
  };
  const Case cases[] = {
      {"[]", "at least one"},
      {"{}", "at least one"},
      {"[3]", "object"},
      {R"([{"Name": "A", "Steerable": "S", "Traffic": "T"}])", "\"Title\""},
      {"[" + Scheme("A", R"(, "Indicator": "white")") + "]", "\"Indicator\""},
      {"[" + Scheme("A", R"(, "SafeFor": "Protanopia")") + "]", "\"SafeFor\""},
      {"[" + Scheme("A") + "," + Scheme("A") + "]", "two colour schemes are named A"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Parse(c.schemes, error), nullptr) << c.schemes;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.schemes << ": " << error;
  }
  std::string error;
  auto set = Parse("[" + Scheme("A") + "," + Scheme("B", R"(, "CloseCallMarker": "#00FF00", "SafeFor": ["Tritanopia"])") + "]",
                   error);
  ASSERT_NE(set, nullptr) << error;
  EXPECT_EQ(set->Schemes[1].CloseCallMarker, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(set->Schemes[1].SafeFor, std::vector<std::string>{"Tritanopia"});
  EXPECT_EQ(set->Schemes[0].Indicator, (engine::Color{1, 1, 1, 1})) << "an unnamed colour keeps its default";
  // Parsing accepts palette names unchecked; only Resolve, given an empty map here, finds S
  // missing.
  EXPECT_NE(set->Resolve({}).find("missing palette S"), std::string::npos);
}

// Two schemes over made palettes, chosen through the settings.
class CarSchemeTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    std::string error;
    set = Parse("[" + Scheme("A") + "," + Scheme("B") + "]", error);
    ASSERT_NE(set, nullptr) << error;
    // These are pointers into the vector, so nothing may add or remove schemes once they are
    // taken.
    a = &set->Schemes[0];
    b = &set->Schemes[1];
    aSteer.Colors = {{1, 0, 0, 1}, {1, 0.5f, 0, 1}};
    aTraffic.Colors = {{0.2f, 0.2f, 0.2f, 1}};
    // Three colours against two in the other scheme, so that a pick carried over by relative
    // position can be told from one carried by plain index: orange, index 1, has to land on white
    // at index 2, not on cyan at index 1.
    bSteer.Colors = {{1, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}};
    bTraffic.Colors = {{0, 0, 0.3f, 1}};
    a->Steerable = &aSteer;
    a->Traffic = &aTraffic;
    b->Steerable = &bSteer;
    b->Traffic = &bTraffic;
    a->Indicator = {1, 1, 1, 1};
    b->Indicator = {0.9f, 0.9f, 0.1f, 1};
    b->PremiumIndicator = {0.2f, 1, 0.2f, 1};
    b->SteeringMarker = {0.5f, 0.5f, 1, 1};
    b->CloseCallMarker = {0, 1, 1, 1};
  }
  engine::GameObject& SchemedTemplate(const std::string& name, CollectibleType type = CollectibleType::None) {
    engine::GameObject& t = CarTemplate(name, {{0, 0.5f, 0}, {0.5f, 0.5f, 1}}, type);
    t.AddComponent<CarColorScheme>().schemes = set.get();
    return t;
  }
  static engine::Color Body(Car& car) {
    return car.gameObject().FindChild("Body")->GetComponent<TestRenderer>()->colors[1];
  }
  static TestRenderer& Part(Car& car, const char* name) {
    return *car.gameObject().FindChild(name)->GetComponent<TestRenderer>();
  }
  static void Choose(const std::string& name) { GameSettings::Default().Get<ColorSchemeSavable>().SetValue(name); }

  std::unique_ptr<ColorSchemeSet> set;
  ColorScheme* a = nullptr;
  ColorScheme* b = nullptr;
  ColorPalette aSteer, aTraffic, bSteer, bTraffic;
};

TEST_F(CarSchemeTest, TheSavedChoiceIsTheCurrentSchemeAndAnUnknownOneIsTheFirst) {
  EXPECT_EQ(set->Current(), a) << "nothing chosen yet";
  Choose("B");
  EXPECT_EQ(set->Current(), b);
  Choose("Sepia");  // an edited store, or one from a newer game
  EXPECT_EQ(set->Current(), a);
  // Next goes by the scheme passed in, not by the current one, and wraps after the last.
  EXPECT_EQ(set->Next(a), b);
  EXPECT_EQ(set->Next(b), a);
}

TEST_F(CarSchemeTest, CarsOnTheRoadTakeANewSchemeAtOnceKeepingTheirPickAndNoRandomDraw) {
  Lane& open = MakeLane(-2.5f);
  Lane& closed = MakeLane(0, 0, 40);
  engine::GameObject& t = SchemedTemplate("Sedan");
  engine::GameObject& premiumTemplate = SchemedTemplate("Racer", CollectibleType::Currency);
  Car& steerable = Spawn(t, closed, &open);
  Car& traffic = Spawn(t, open);
  Car& premium = Spawn(premiumTemplate, open);
  const engine::Color before = Body(steerable);
  // The pick among two colours is random, so later checks branch on this value.
  EXPECT_TRUE(before == aSteer.Colors[0] || before == aSteer.Colors[1]);
  EXPECT_EQ(Body(traffic), aTraffic.Colors[0]);
  EXPECT_EQ(Part(steerable, "Indicator").colors[0], a->Indicator);

  Part(steerable, "SteeringMarker").colors[0].a = 0.25f;  // half-way through its fade
  // The same seed is set twice: if the repaint drew a number in between, the next value would
  // differ from the one noted here.
  engine::Random::Seed(9);
  const float untouched = engine::Random::Value();
  engine::Random::Seed(9);
  Choose("B");
  EXPECT_EQ(engine::Random::Value(), untouched) << "a new scheme repaints without drawing";
  // Red (the first of two) becomes yellow (the first of three), orange the last.
  EXPECT_EQ(Body(steerable), before == aSteer.Colors[0] ? bSteer.Colors[0] : bSteer.Colors[2]);
  EXPECT_EQ(Body(traffic), bTraffic.Colors[0]);
  EXPECT_EQ(Part(steerable, "Indicator").colors[0], b->Indicator);
  EXPECT_EQ(Part(premium, "Indicator").colors[0], b->PremiumIndicator);
  EXPECT_EQ(Part(steerable, "SteeringMarker").colors[0], b->SteeringMarker.WithAlpha(0.25f));
  EXPECT_EQ(Part(steerable, "CloseCallMarker").colors[0], b->CloseCallMarker);
  EXPECT_EQ(steerable.GetComponent<CarColorScheme>()->Applied(), b);

  Choose("A");
  // The ends map to the ends both ways: index 1 of two goes to 2 of three and back to 1.
  EXPECT_EQ(Body(steerable), before) << "back to the first scheme, back to the first colour";
  // A car that arrives now wakes in the chosen scheme.
  Choose("B");
  EXPECT_EQ(Body(Spawn(t, open)), bTraffic.Colors[0]);
}

}  // namespace

/*
 * Checks how theme and layout JSON become colours, numbers and placements, and how the UI factory
 * turns a layout entry into objects. A layout holds a theme, so a text value such as "Play" or
 * "Title" is looked up there. Bad or missing data never stops a read: it yields a visible default
 * and adds one line to UiDataReport. That report list is shared by the tests in the process, so
 * each layout test uses a file name of its own to count only its own problems.
 */
#include "ui/layout/ui_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/layout/ui_data_report.hpp"
#include "ui/layout/ui_factory.hpp"
#include "ui/layout/ui_theme.hpp"

namespace {
// Counts the reports that contain the text anywhere, so a bare file name counts every problem of
// that file and a full message counts just that one.
size_t Reports(const std::string& part) {
  const auto& all = UiDataReport::Problems();
  return static_cast<size_t>(
      std::count_if(all.begin(), all.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; }));
}

// Several tests parse this same theme under the same file name. Its two bad entries, "Bad" and
// "Broken", still have to be reported once in total, which is why the counts of 1 hold whatever
// order the tests run in.
std::shared_ptr<const UiTheme> Theme() {
  return std::make_shared<UiTheme>(UiTheme::Parse(R"({
    "referenceResolution": [720, 1280],
    "colors": {"Play": "#2EC761", "Soft": [0.5, 0.5, 0.5, 0.25], "Bad": "green", "ButtonText": "#FFFFFF"},
    "sizes": {"Title": 84, "Broken": "big"}
  })",
                                                  "theme_test.json"));
}
}  // namespace

TEST(UiTheme, ReadsNamedColoursAndSizesAndReportsTheBadOnes) {
  const auto theme = Theme();
  EXPECT_EQ(theme->ReferenceResolution().x, 720);
  // The green byte of #2EC761 is C7, which is 199, so the channel reads 199 / 255, about 0.78.
  EXPECT_NEAR(theme->Color("Play").g, 0xC7 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(theme->Color("Soft").a, 0.25f);
  EXPECT_FLOAT_EQ(theme->Size("Title"), 84);
  EXPECT_EQ(Reports("theme_test.json: colors.Bad: not a colour"), 1u);
  EXPECT_EQ(Reports("theme_test.json: sizes.Broken: not a number"), 1u);
  EXPECT_EQ(theme->Color("Bad"), UiTheme::MissingColor) << "a bad colour reads as the visible default";
  EXPECT_EQ(theme->Color("Nowhere"), UiTheme::MissingColor);
  EXPECT_FLOAT_EQ(theme->Size("Nowhere"), UiTheme::MissingSize);
  // Unlike the bad entries, which are reported when the theme is parsed, a missing name can only
  // be noticed when it is asked for.
  EXPECT_EQ(Reports("theme_test.json: colors.Nowhere: missing"), 1u);
}

TEST(UiLayout, EntriesNestByElementAndNameThemeValues) {
  const UiLayout layout = UiLayout::Parse(R"({
    "Chip": {"anchor": "topRight", "position": [-200, -90], "size": [320, 110], "color": "Play", "corner": "Title",
             "Coin": {"anchor": [0, 0.5], "size": [80, 80], "pivot": "left"}}
  })",
                                          "nest_test.json", Theme());
  // The named anchor "topRight" becomes the pair (1, 1), while Coin below gives its anchor as
  // numbers and its pivot by name.
  const Placement chip = layout["Chip"].Place();
  EXPECT_EQ(chip.anchor.x, 1);
  EXPECT_EQ(chip.anchor.y, 1);
  EXPECT_EQ(chip.position.x, -200);
  EXPECT_EQ(chip.size.y, 110);
  // The entry holds the word "Title", not a number, so the value 84 comes from the theme's sizes.
  EXPECT_FLOAT_EQ(layout["Chip"].Number("corner"), 84);
  EXPECT_NEAR(layout["Chip"].Color("color").g, 0xC7 / 255.0f, 1e-6f);
  const UiLayout coin = layout["Chip"]["Coin"];
  // The key is the path from the top of the file joined with slashes, and the name is its last
  // part. Reports use the path, objects use the name.
  EXPECT_EQ(coin.Key(), "Chip/Coin");
  EXPECT_EQ(coin.Name(), "Coin");
  EXPECT_EQ(coin.Place().pivot.x, 0);
  EXPECT_EQ(coin.Place().position.x, 0) << "an omitted position sits on the anchor";
  // Omitting a position is allowed, so Coin adds no report.
  EXPECT_EQ(Reports("nest_test.json"), 0u);
}

// Whatever is wrong, the element still shows where a designer will see it,
// and the problem is written once with the file and the key.
TEST(UiLayout, MissingAndBadEntriesFallBackVisiblyAndAreReportedOnce) {
  const UiLayout layout = UiLayout::Parse(R"({
    "Bad": {"anchor": "sideways", "size": [1], "color": "#12", "fontSize": "Nowhere", "corner": true, "wrap": 3},
    "Half": {"anchor": "center"}
  })",
                                          "bad_test.json", Theme());
  // The same wrong entries are read three times to show that repeated reads, as in a screen built
  // again, do not repeat the report.
  for (int i = 0; i < 3; ++i) {
    // Neither level of this path exists. The lookup still returns a usable layout, and Place gives
    // the default element, 240 wide and centred on its parent.
    const Placement missing = layout["Nowhere"]["Deeper"].Place();
    EXPECT_EQ(missing.size.x, 240);
    EXPECT_EQ(missing.anchor.x, 0.5f);
    const Placement bad = layout["Bad"].Place();
    EXPECT_EQ(bad.anchor.y, 0.5f);
    // The one-element size is rejected as a whole, so both dimensions come from the 240 by 120
    // default.
    EXPECT_EQ(bad.size.y, 120);
    EXPECT_EQ(layout["Bad"].Color("color"), UiTheme::MissingColor);
    EXPECT_FLOAT_EQ(layout["Bad"].Number("fontSize"), UiTheme::MissingSize) << "an unknown theme size";
    // The second argument is the caller's own fallback. It is used both for a value of the wrong
    // type, as here, and for an absent one, as with "inset" below, but only the wrong type is
    // reported.
    EXPECT_FLOAT_EQ(layout["Bad"].Number("corner", 7), 7);
    EXPECT_TRUE(layout["Bad"].Flag("wrap", true));
    EXPECT_EQ(layout["Half"].Place().size.x, 240);
    EXPECT_FLOAT_EQ(layout["Half"].Number("inset", 3), 3) << "an absent optional field is no problem";
  }
  // The unknown size is reported under the theme's file name, because the lookup fails there and
  // not in the layout that named it.
  const char* expected[] = {"bad_test.json: Nowhere/Deeper: missing",     "bad_test.json: Bad.anchor: not an anchor",
                            "bad_test.json: Bad.size: not [x, y]",        "bad_test.json: Bad.color: not a colour",
                            "theme_test.json: sizes.Nowhere: missing",    "bad_test.json: Bad.corner: not a number",
                            "bad_test.json: Bad.wrap: not true or false", "bad_test.json: Half.size: missing"};
  for (const char* e : expected) EXPECT_EQ(Reports(e), 1u) << e;
  EXPECT_EQ(Reports("Half.inset"), 0u);
}

TEST(UiLayout, AFileThatIsNoObjectLeavesEveryElementOnItsDefaults) {
  // Empty text, an array and a cut-off object all count as no object. The three share a file name
  // and so a message, which leaves one report for all of them.
  for (const char* text : {"", "[1, 2]", "{\"Chip\": "}) {
    const UiLayout layout = UiLayout::Parse(text, "broken_test.json", Theme());
    EXPECT_EQ(layout["Chip"].Place().size.x, 240) << text;
  }
  EXPECT_EQ(Reports("broken_test.json: (file): not a JSON object"), 1u);
  // Load takes a bare screen name. The report shows the path it is turned into, ui/layouts/ plus
  // the name plus .json.
  EXPECT_EQ(UiLayout::Load("no_such_screen", Theme())["Chip"].Place().size.x, 240);
  EXPECT_EQ(Reports("ui/layouts/no_such_screen.json: (file): cannot be read"), 1u);
}

// Object names and layout keys are one: tests and the built-in player find
// elements by name.
TEST(UiFactory, ElementsTakeTheirEntrysNameAndLook) {
  const UiLayout layout = UiLayout::Parse(R"({
    "PlayButton": {"anchor": "bottom", "position": [0, 520], "size": [660, 210], "color": "Play", "fontSize": 96}
  })",
                                          "factory_test.json", Theme());
  engine::GameObject root("Root");
  root.AddComponent<engine::UiRect>();
  // The object is named after the layout entry, "PlayButton", and not after the third argument.
  engine::Button& button = UiFactory::Button(root, layout["PlayButton"], "HomePlayButton");
  EXPECT_EQ(button.gameObject().Name(), "PlayButton");
  EXPECT_EQ(button.GetComponent<engine::UiRect>()->AnchoredPosition().y, 520);
  // The shadow is a child of the root beside the button, while the caption is a child of the
  // button itself.
  ASSERT_NE(root.FindChild("PlayButtonShadow"), nullptr);
  const engine::GameObject* caption = button.gameObject().FindChild("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_FLOAT_EQ(caption->GetComponent<engine::Text>()->FontSize(), 96);
  EXPECT_EQ(caption->GetComponent<engine::Text>()->GetColor(), (engine::Color{1, 1, 1, 1})) << "the theme's ButtonText";
  EXPECT_EQ(Reports("factory_test.json"), 0u);
}

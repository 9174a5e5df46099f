/*
 * Runs LocalizeText on fake labels in a scene, with a small table in a scratch bundle and the
 * LocalizationManager itself. The text a label holds when the component meets it is taken as the
 * key, and the translation is written back through TextTarget. SetLanguage then reaches the active
 * labels at once, while an inactive one waits until it is enabled. Language numbers follow the
 * table's columns, so 0 is English and 1 is German. The manager's state is static and shared by
 * the tests, so the bundle resets it around them.
 */
#include "localization/localize_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "localization/localization_manager.hpp"
#include "scratch_bundle.hpp"

namespace {

// Counts only writes made through SetText. Tests assign `text` directly when they play the author
// or some other code, which leaves `writes` alone.
class FakeLabel : public engine::Behaviour<FakeLabel>, public TextTarget {
 public:
  const std::string& GetText() const override { return text; }
  void SetText(const std::string& value) override {
    text = value;
    ++writes;
  }
  std::string text;
  int writes = 0;
};

class LocalizeTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bundle.Write("localization/Strings.tsv",
                 "Key\tEnglish\tGerman\n"
                 "Play\tPlay!\tSpielen\n"
                 "Settings\tSettings\tEinstellungen\n");
    // Set before any label exists, so the first lookup lands on English whatever the machine's own
    // language is.
    ScratchBundle::DeviceLanguage() = "English";
  }

  // A label authored with `text`, bound by a LocalizeText.
  FakeLabel& MakeLabel(const std::string& text) {
    engine::GameObject& object = scene.CreateObject("Label");
    FakeLabel& label = object.AddComponent<FakeLabel>();
    // The text must be in place before LocalizeText is added, because adding it already reads the
    // key and translates, without a frame in between.
    label.text = text;
    object.AddComponent<LocalizeText>();
    return label;
  }

  // Members are destroyed in reverse order, so the scene and its labels are gone before the bundle
  // resets the manager and restores the resource root.
  ScratchBundle bundle;
  engine::Scene scene;
  engine::Loop loop{scene};
};

}  // namespace

TEST_F(LocalizeTextTest, ShowsTheTranslationAndFollowsLanguageChanges) {
  FakeLabel& label = MakeLabel("Play");
  EXPECT_EQ(label.text, "Play!");
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(label.text, "Spielen");
  LocalizationManager::SetLanguage(0);
  EXPECT_EQ(label.text, "Play!");
}

TEST_F(LocalizeTextTest, EmptyLabelsAndTextsThatAreNoKeyStayAsTheyAre) {
  // "play" differs from the key "Play" only in case, so it also pins down that keys are
  // case-sensitive.
  for (const char* authored : {"", "Just a caption", "play"}) {
    FakeLabel& label = MakeLabel(authored);
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(label.text, authored);
    // Comparing the text alone would miss a label that was rewritten with the same value.
    EXPECT_EQ(label.writes, 0) << authored;
    LocalizationManager::SetLanguage(0);
  }
}

TEST_F(LocalizeTextTest, EnablingAgainLeavesTheTranslationUnchanged) {
  FakeLabel& label = MakeLabel("Play");
  label.gameObject().SetActive(false);
  label.gameObject().SetActive(true);
  EXPECT_EQ(label.text, "Play!");
  // The single write comes from MakeLabel. On enabling, the label shows "Play!", which is no key,
  // so the component has to recognise its own output and keep "Play".
  EXPECT_EQ(label.writes, 1);
}

TEST_F(LocalizeTextTest, DisabledLabelsCatchUpWhenEnabled) {
  FakeLabel& label = MakeLabel("Play");
  label.gameObject().SetActive(false);
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(label.text, "Play!");
  label.gameObject().SetActive(true);
  EXPECT_EQ(label.text, "Spielen");
}

TEST_F(LocalizeTextTest, TextWrittenByOtherCodeBecomesTheKey) {
  FakeLabel& label = MakeLabel("Play");
  // The label no longer shows what the component last wrote, so the new text replaces "Play" as
  // the key.
  label.text = "Settings";
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(label.text, "Einstellungen");
  label.text = "Score 120";
  LocalizationManager::SetLanguage(0);
  EXPECT_EQ(label.text, "Score 120");
}

TEST_F(LocalizeTextTest, ALabelAddedAfterTheComponentIsTranslatedBeforeTheFirstFrame) {
  engine::GameObject& object = scene.CreateObject("Label");
  // No TextTarget exists yet at this point, so the component has to look for its label again by
  // the first tick.
  object.AddComponent<LocalizeText>();
  FakeLabel& label = object.AddComponent<FakeLabel>();
  label.text = "Play";
  loop.Tick(1.0 / 60);
  EXPECT_EQ(label.text, "Play!");
}

TEST_F(LocalizeTextTest, ADestroyedLabelIsLeftAlone) {
  FakeLabel& label = MakeLabel("Play");
  engine::GameObject& object = label.gameObject();
  scene.DestroyImmediate(label);
  LocalizationManager::SetLanguage(1);
  // Switching off and on runs the enabling path again, now with the label gone but LocalizeText
  // still on the object.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(object.GetComponent<FakeLabel>(), nullptr);
}

TEST_F(LocalizeTextTest, CopiesOfATranslatedLabelKeepItsKey) {
  FakeLabel& label = MakeLabel("Play");
  engine::GameObject& copy = scene.Instantiate(label.gameObject());
  FakeLabel& copiedLabel = *copy.GetComponent<FakeLabel>();
  EXPECT_EQ(copiedLabel.text, "Play!");
  // The copied label already shows "Play!", which is no key. Without the key carried over, the
  // switch to German below would find nothing.
  EXPECT_EQ(copy.GetComponent<LocalizeText>()->Key(), "Play");
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(copiedLabel.text, "Spielen");
  EXPECT_EQ(label.text, "Spielen");
}

TEST_F(LocalizeTextTest, LabelsFromATemplateTranslateTheirAuthoredKey) {
  engine::GameObject templ("Button");
  templ.AddComponent<FakeLabel>().text = "Settings";
  templ.AddComponent<LocalizeText>();
  EXPECT_EQ(templ.GetComponent<FakeLabel>()->text, "Settings");  // templates get no hooks
  engine::GameObject& button = scene.Instantiate(templ);
  // "Settings" is both the key and its English text, so this line can't tell them apart; the
  // switch to German is what proves the key was taken.
  EXPECT_EQ(button.GetComponent<FakeLabel>()->text, "Settings");
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(button.GetComponent<FakeLabel>()->text, "Einstellungen");
}

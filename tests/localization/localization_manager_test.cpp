/*
 * Checks the static text lookup: which language is chosen, what a key gives back and when
 * listeners hear of a change. The state is shared by the tests and the tables load on first use,
 * so the table file and the device language are set before the first lookup, and Reset is needed
 * to choose or load again. A key without a usable text comes back as itself, whether the row, the
 * cell or the whole table is lacking.
 */
#include "localization/localization_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/navigation_events.hpp"
#include "platform/language.hpp"
#include "scratch_bundle.hpp"

namespace {

// Untranslated has no German or French cell and Blank has an empty German one; both count as
// missing. Cheers is a list in English and German but plain text in French.
const char* const kTable =
    "Key\tEnglish\tGerman\tFrench\n"
    "Play\tPlay\tSpielen\tJouer\n"
    "Untranslated\tOnly English\n"
    "Blank\tBlank\t\tVide\n"
    "Cheers\t[\"Nice!\",\"Great!\"]\t[\"Super!\"]\tBravo\n"
    "NoChoice\t[]\n";

class LocalizationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { bundle.Write("localization/Strings.tsv", kTable); }
  ScratchBundle bundle;
};

}  // namespace

TEST_F(LocalizationManagerTest, DeviceLanguagePicksItsColumnAndMissingTextsShowTheKey) {
  struct Case {
    const char* device;
    const char* current;
    const char* play;
    const char* untranslated;
    const char* blank;
  };
  // For German the Blank result is the key, for English it is the text; the two happen to read the
  // same.
  const Case cases[] = {
      {"German", "German", "Spielen", "Untranslated", "Blank"},
      {"French", "French", "Jouer", "Untranslated", "Vide"},
      {"English", "English", "Play", "Only English", "Blank"},
      {"Japanese", "English", "Play", "Only English", "Blank"},  // no column: the first language
      {"german", "English", "Play", "Only English", "Blank"},    // names compare exactly
      {"", "English", "Play", "Only English", "Blank"},
  };
  for (const Case& c : cases) {
    // The language is fixed at the first lookup, so each case starts over before it names its
    // device.
    LocalizationManager::Reset();
    ScratchBundle::DeviceLanguage() = c.device;
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), c.current) << c.device;
    EXPECT_EQ(LocalizationManager::Localize("Play"), c.play) << c.device;
    EXPECT_EQ(LocalizationManager::Localize("Untranslated"), c.untranslated) << c.device;
    EXPECT_EQ(LocalizationManager::Localize("Blank"), c.blank) << c.device;
    EXPECT_EQ(LocalizationManager::Localize("Missing key"), "Missing key") << c.device;
  }
}

TEST_F(LocalizationManagerTest, LocalizeArrayReadsListsAndFallsBackToTheKey) {
  ScratchBundle::DeviceLanguage() = "English";
  using List = std::vector<std::string>;
  EXPECT_EQ(LocalizationManager::LocalizeArray("Cheers"), (List{"Nice!", "Great!"}));
  EXPECT_EQ(LocalizationManager::LocalizeArray("Play"), List{"Play"});          // plain text: the key
  EXPECT_EQ(LocalizationManager::LocalizeArray("NoChoice"), List{"NoChoice"});  // an empty list offers nothing
  EXPECT_EQ(LocalizationManager::LocalizeArray("[\"self\"]"), List{"self"});    // untranslated key read as a list
  // Kept by reference over two language changes: LocalizeArray has to leave a list it returned
  // unchanged when it reads another.
  const List& english = LocalizationManager::LocalizeArray("Cheers");
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(LocalizationManager::LocalizeArray("Cheers"), List{"Super!"});
  LocalizationManager::SetLanguage(2);
  // The French cell, Bravo, is no list, so the key is offered instead.
  EXPECT_EQ(LocalizationManager::LocalizeArray("Cheers"), List{"Cheers"});
  EXPECT_EQ(english, (List{"Nice!", "Great!"}));  // earlier lists stay valid
}

TEST_F(LocalizationManagerTest, SetLanguageSwitchesLookupsAndAnnouncesTheChange) {
  ScratchBundle::DeviceLanguage() = "English";
  int changes = 0;
  Ondrel::Subscription sub = LocalizationChanged::Subscribe([&](const LocalizationChanged&) {
    ++changes;
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Spielen");  // listeners see the new language
  });
  EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"English", "German", "French"}));
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
}

TEST_F(LocalizationManagerTest, AnIndexOutsideTheLanguagesIsRefused) {
  ScratchBundle::DeviceLanguage() = "German";
  int changes = 0;
  Ondrel::Subscription sub = LocalizationChanged::Subscribe([&](const LocalizationChanged&) { ++changes; });
  // Languages run from 0 to 2. A debug build runs the call in a child process that has to die; a
  // release build runs it here, so the checks below also show that it changed nothing.
  EXPECT_DEBUG_DEATH(LocalizationManager::SetLanguage(3), "outside the supported languages");
  EXPECT_DEBUG_DEATH(LocalizationManager::SetLanguage(-1), "outside the supported languages");
  EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
  EXPECT_EQ(changes, 0);
}

TEST_F(LocalizationManagerTest, TablesAreLoadedOnceOnFirstUse) {
  ScratchBundle::DeviceLanguage() = "English";
  bundle.Write("localization/Strings.tsv", kTable);
  EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
  bundle.Write("localization/Strings.tsv", "Key\tEnglish\nPlay\tChanged\n");
  EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
  LocalizationManager::Reset();
  EXPECT_EQ(LocalizationManager::Localize("Play"), "Changed");
}

TEST(LocalizationManagerWithoutTables, EveryLookupShowsItsKey) {
  ScratchBundle bundle;
  // Without tables there is still one language, with an empty name, so the list is not empty.
  EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), std::vector<std::string>{""});
  EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "");
  EXPECT_EQ(LocalizationManager::Localize("HomePlayButton"), "HomePlayButton");
  EXPECT_EQ(LocalizationManager::LocalizeArray("PerfectFeedbackMessage"),
            std::vector<std::string>{"PerfectFeedbackMessage"});
}

TEST(LocalizationOnAnUnknownDevice, ShowsTheFirstColumnOfTheTables) {
  ScratchBundle bundle;
  bundle.Write("localization/Strings.tsv", "Key\tGerman\tEnglish\nPlay\tSpielen\tPlay\n");
  // An unknown locale, no locale and C lead to no language of the table. German stands first here
  // to show that the fallback goes by column and not to English.
  const std::vector<std::vector<std::string>> devices = {{"tlh-KL"}, {}, {"C"}};
  for (const auto& locales : devices) {
    LocalizationManager::Reset();
    ScratchBundle::DeviceLanguage() = platform::LanguageFromLocales(locales);
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German") << ScratchBundle::DeviceLanguage();
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Spielen");
  }
}

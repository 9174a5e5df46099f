// A language change in the game GameApp builds reaches the texts that show a
// number in a localized format, not only the plain labels.
#include <gtest/gtest.h>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "economy/rewards/gain_currency_button.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "localization/localization_manager.hpp"
#include "ui/counters/close_call_counter.hpp"

namespace {
// SetLanguage takes a position in the supported list, so names are looked up at run time and the
// test doesn't depend on the list's order. A name not in the list gives -1.
int LanguageIndex(const std::string& name) {
  const std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == name) return static_cast<int>(i);
  return -1;
}

class LanguageChange : public GameAppTest {
 protected:
  // Fixes the starting language, so the English texts expected below don't depend on the host.
  LanguageChange() : GameAppTest("language", "{}", 5) { options.language = "English"; }
};
}  // namespace

TEST_F(LanguageChange, NumbersInALocalizedFormatFollowTheNewLanguage) {
  app::GameApp game(options, *host);
  game.Init();
  Frames(game, 10);
  auto* closeCalls = game.GameScene().FindComponent<CloseCallCounter>(true);
  auto* gain = game.GameScene().FindComponent<GainCurrencyButton>(true);
  ASSERT_NE(closeCalls, nullptr);
  ASSERT_NE(gain, nullptr);
  const engine::Text* counterLabel = closeCalls->gameObject().GetComponentInChildren<engine::Text>(true);
  // Picks the button's label by its number. The search runs once, before the change, so the same
  // Text object is checked in both languages: "Get 100" must become "100 holen" in place.
  const auto gainLabel = [&] {
    std::vector<engine::Text*> labels;
    gain->gameObject().GetComponentsInChildren(labels, true);
    for (const engine::Text* t : labels)
      if (t->GetText().find("100") != std::string::npos) return t;
    // The cast gives both returns one type, which the lambda's deduced return type requires.
    return static_cast<const engine::Text*>(nullptr);
  }();
  ASSERT_NE(counterLabel, nullptr);
  ASSERT_NE(gainLabel, nullptr);
  EXPECT_EQ(counterLabel->GetText(), "Close calls 0");
  EXPECT_EQ(gainLabel->GetText(), "Get 100");

  const int german = LanguageIndex("German");
  ASSERT_GE(german, 0);
  LocalizationManager::SetLanguage(german);
  Frames(game, 2);
  EXPECT_EQ(counterLabel->GetText(), "Knappe Manöver 0");
  EXPECT_EQ(gainLabel->GetText(), "100 holen");
  // The language is set through static calls, not on this game, so English is put back before the
  // test ends.
  LocalizationManager::SetLanguage(LanguageIndex("English"));
  game.Shutdown();
}

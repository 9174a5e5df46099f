// Every screen of the game GameApp builds, on the narrowest phone the game
// supports (320 x 568 CSS pixels at a device pixel ratio of 2), in every
// language: no text below a readable size, clipped, or running past its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "app/headless_host_wrapper.hpp"
#include "core/events/navigation_events.hpp"
#include "engine/ui/text_audit.hpp"
#include "localization/localization_manager.hpp"
#include "ui/panels/panel.hpp"

namespace {

// The smallest text, in CSS pixels, a phone's reader is asked to read:
// what the platforms' interface guidelines give as their smallest type.
constexpr float kMinCssPixels = 12;

// The headless host on a 320 x 568 screen at twice the pixels.
class NarrowPhoneHost final : public HeadlessHostWrapper {
 public:
  int FramebufferWidth() const override { return 640; }
  int FramebufferHeight() const override { return 1136; }
  float PixelRatio() const override { return 2; }
  std::string DeviceLanguage() const override { return "English"; }
};

// Past the first level, with coins, and developer mode on so that its strip
// and panel are among the screens.
constexpr const char* kSavedGame = R"({
  "format": 1,
  "entries": {
    "DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 11}, {\"$type\": \"CurrencySavable, Lanecode\", \"Value\": 123456}]"},
    "DefaultSettings": {"type": "string", "value": "[{\"$type\": \"DeveloperModeSavable, Lanecode\", \"Value\": true}]"},
    "Rated": {"type": "int", "value": 1}
  }
})";

class NarrowScreen : public GameAppTest {
 protected:
  NarrowScreen() : GameAppTest("narrow", kSavedGame, 8) {}
};

}  // namespace

TEST_F(NarrowScreen, EveryScreenInEveryLanguageKeepsItsTextReadable) {
  std::map<std::string, std::vector<std::string>> found;  // problem -> where
  for (const std::string& language : LocalizationManager::GetSupportedLanguages()) {
    options.language = language;
    LocalizationManager::Reset();  // the next game starts in its own language
    NarrowPhoneHost narrowHost;
    app::GameApp game(options, narrowHost);
    game.Init();
    Frames(game, 60);
    std::vector<Panel*> panels;
    game.GameScene().FindComponents(panels, true);
    ASSERT_GE(panels.size(), 15u);
    engine::TextAudit audit;
    std::vector<engine::TextProblem> problems;
    for (Panel* panel : panels) {
      const bool wasShown = panel->IsShown();
      panel->Show(false);
      Frames(game, 20);
      audit.Check(game.GameScene(), 2, kMinCssPixels, problems);
      for (const engine::TextProblem& p : problems)
        found[p.path + " \"" + p.text + "\": " + p.what].push_back(language + " " + panel->gameObject().Name());
      if (!wasShown) panel->Hide(false);
      Frames(game, 5);
    }
    // The backup screen as the player sees it: with its code, one long run
    // of groups that must wrap between them.
    ProgressBackupRequested().Invoke();
    Frames(game, 30);
    audit.Check(game.GameScene(), 2, kMinCssPixels, problems);
    for (const engine::TextProblem& p : problems)
      found[p.path + " \"" + p.text + "\": " + p.what].push_back(language + " backup with its code");
    game.Shutdown();
  }
  for (const auto& [problem, where] : found)
    ADD_FAILURE() << problem << " (" << where.front() << (where.size() > 1 ? " and more" : "") << ")";
}

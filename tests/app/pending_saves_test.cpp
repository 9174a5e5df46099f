// The game GameApp builds writes its saves off the frame, but a change is on
// disk, without waiting for the writer, once the game is hidden, has reloaded
// its scene or has ended: each is a moment after which the player may be gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "engine/app_info.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace {

class PendingSaves : public GameAppTest {
 protected:
  PendingSaves() : GameAppTest("pending-saves", "", 5) {}
  bool Saved(int currency) const {
    return Read("data/prefs.json").find("\\\"Value\\\": " + std::to_string(currency)) != std::string::npos;
  }
};

}  // namespace

TEST_F(PendingSaves, AChangeIsOnDiskOnceTheGameIsHiddenReloadsOrEnds) {
  struct Case {
    const char* name;
    int currency;
    bool ends;
    std::function<void(app::GameApp&)> moment;
  } cases[] = {
      {"hidden, in the middle of a frame's work", 4321, false,
       [](app::GameApp& game) { game.OnVisibilityChanged(true); }},
      {"the frame that reloads the scene", 4322, false,
       [this](app::GameApp& game) {
         engine::Application::RequestSceneReload();
         Frames(game, 1);
       }},
      {"ended", 4323, true, [](app::GameApp& game) { game.Shutdown(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::GameApp game(options, *host);
    game.Init();
    Frames(game, 10);
    GameState::Default().Get<CurrencySavable>().SetValue(c.currency);
    EXPECT_FALSE(Saved(c.currency)) << "a change waits for the end of its frame";
    c.moment(game);
    EXPECT_TRUE(Saved(c.currency)) << Read("data/prefs.json");
    if (!c.ends) game.Shutdown();
  }
}

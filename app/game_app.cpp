// Stand-in until the game's own GameApp lands: ticks the frame loop, stops
// after --seconds of game time, draws through the renderer and writes
// --screenshot. There are no levels yet, so --levels ends the run at once.
#include "app/game_app.hpp"

#include <cstdio>

#include "engine/random.hpp"
#include "engine/time.hpp"
#include "render/png.hpp"
#include "render/renderer.hpp"

namespace app {

class EventLog {};

GameApp::GameApp(const Options& options, platform::Host& host) : options_(options), host_(host) {}

GameApp::~GameApp() = default;

void GameApp::Init() {
  engine::Time::Reset();
  if (options_.seed) engine::Random::Seed(*options_.seed);
  if (options_.levels) std::fprintf(stderr, "lanecode: this build has no levels to play yet\n");
  if (!host_.HasGraphics()) return;
  renderer_ = std::make_unique<render::Renderer>();
  if (!renderer_->Init()) {
    std::fprintf(stderr, "lanecode: the renderer could not start; running without pictures\n");
    renderer_.reset();
  }
}

bool GameApp::ShouldStop() const {
  if (stopped_ || options_.levels) return true;
  return options_.seconds && engine::Time::GameTime() >= *options_.seconds - 1e-9;
}

bool GameApp::Frame(double dt) {
  if (stopped_) return false;
  loop_.Tick(dt);
  if (renderer_) renderer_->Render(scene_, host_.FramebufferWidth(), host_.FramebufferHeight());
  if (!ShouldStop()) return true;
  WriteScreenshot();
  stopped_ = true;
  return false;
}

void GameApp::WriteScreenshot() {
  if (options_.screenshot.empty()) return;
  std::string rgba;
  int width = 0, height = 0;
  if (!renderer_ || !host_.ReadPixels(rgba, width, height)) {
    std::fprintf(stderr, "lanecode: --screenshot needs a window; nothing was drawn\n");
    exitCode_ = 1;
    return;
  }
  if (!render::WritePng(options_.screenshot, rgba, width, height)) {
    std::fprintf(stderr, "lanecode: cannot write the screenshot %s\n", options_.screenshot.c_str());
    exitCode_ = 1;
  }
}

void GameApp::OnPointer(const platform::PointerEvent&) {}
void GameApp::OnKey(const platform::KeyEvent&) {}
void GameApp::OnVisibilityChanged(bool) {}
void GameApp::OnResize(int, int) {}
void GameApp::Shutdown() { scene_.Clear(); }

}  // namespace app

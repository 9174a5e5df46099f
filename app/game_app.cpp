#include "app/game_app.hpp"

#include <cstdio>

#include <chrono>

#include "app/autoplay.hpp"
#include "app/event_log.hpp"
#include "app/level_driver.hpp"
#include "app/report.hpp"
#include "content/game_content.hpp"
#include "content/game_scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/resources.hpp"
#include "engine/tween/tween_runner.hpp"
#include "input/keyboard_steering.hpp"
#include "input/pointer_input.hpp"
#include "platform/asset_root.hpp"
#include "save/persistence.hpp"
#include "engine/app_info.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "render/png.hpp"
#include "render/renderer.hpp"

namespace app {
namespace {
const char* PlatformName(platform::Kind kind) {
  switch (kind) {
    case platform::Kind::Desktop: return "Desktop";
    case platform::Kind::Web: return "Web";
    case platform::Kind::Headless: return "Headless";
  }
  return "Desktop";
}
}  // namespace

GameApp::GameApp(const Options& options, platform::Host& host) : options_(options), host_(host) {}

GameApp::~GameApp() = default;

void GameApp::Init() {
  engine::Time::Reset();
  engine::ApplicationInfo& info = engine::Application::Info();
  info.platform = PlatformName(host_.GetKind());
  info.deviceLanguage = options_.language.empty() ? host_.DeviceLanguage() : options_.language;
  OnResize(host_.FramebufferWidth(), host_.FramebufferHeight());
  if (options_.seed) engine::Random::Seed(*options_.seed);

  if (!options_.eventLog.empty()) {
    eventLog_ = std::make_unique<EventLog>();
    std::string error;
    if (!eventLog_->Open(options_.eventLog, error)) {
      std::fprintf(stderr, "lanecode: %s\n", error.c_str());
      eventLog_.reset();
      exitCode_ = 1;
      stopped_ = true;
      return;
    }
  }
  BuildGame();
  if (host_.HasGraphics()) {
    renderer_ = std::make_unique<render::Renderer>();
    if (!renderer_->Init()) {
      std::fprintf(stderr, "lanecode: the renderer could not start; running without pictures\n");
      renderer_.reset();
    }
  }
}

// Physics runs after the cars have moved in their fixed step, fixed-clock
// tweens after physics (the loop calls systems in the order added).
void GameApp::BuildGame() {
  engine::Resources::SetRoot(platform::AssetRoot());
  save::InitPersistence(options_.dataDir);
  physics_ = std::make_unique<engine::PhysicsWorld>(scene_);
  // Look-ahead rays see obstacles, not the pass and despawn volumes.
  physics_->SetQueriesHitTriggers(false);
  tweens_ = std::make_unique<engine::TweenRunner>();
  tweens_->MakeCurrent();
  loop_.AddSystem(*physics_);
  loop_.AddSystem(*tweens_);
  content_ = std::make_unique<content::GameContent>();
  const std::string problems = content_->Load();
  if (!problems.empty()) std::fprintf(stderr, "lanecode: content problems:\n%s", problems.c_str());
  report_ = std::make_unique<RunReport>();
  content::GameSceneObjects objects = content::BuildGameScene(scene_, *content_);
  keyboard_ = objects.keyboard;
  scene_.CreateObject("LevelDriver").AddComponent<LevelDriver>();
  if (options_.autoplay) scene_.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
}

bool GameApp::ShouldStop() const {
  if (stopped_) return true;
  if (options_.seconds && engine::Time::GameTime() >= *options_.seconds - 1e-9) return true;
  if (options_.levels && report_ && report_->FinishedLevelCount() >= *options_.levels) return true;
  return false;
}

bool GameApp::Frame(double dt) {
  if (stopped_) return false;
  const auto begin = std::chrono::steady_clock::now();
  loop_.Tick(dt);
  const double cost = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  realSeconds_ += cost;
  if (report_) report_->RecordFrame(cost);
  if (renderer_) renderer_->Render(scene_, host_.FramebufferWidth(), host_.FramebufferHeight());
  if (ShouldStop()) {
    WriteScreenshot();
    stopped_ = true;
    return false;
  }
  return true;
}

void GameApp::WriteScreenshot() {
  if (options_.screenshot.empty()) return;
  std::string rgba;
  int w = 0, h = 0;
  if (!host_.HasGraphics() || !host_.ReadPixels(rgba, w, h)) {
    std::fprintf(stderr, "lanecode: --screenshot needs a window; nothing was drawn\n");
    exitCode_ = 1;
    return;
  }
  if (!render::WritePng(options_.screenshot, rgba, w, h)) {
    std::fprintf(stderr, "lanecode: cannot write the screenshot %s\n", options_.screenshot.c_str());
    exitCode_ = 1;
  }
}

// The primary pointer (first finger, left button) drives the gestures.
void GameApp::OnPointer(const platform::PointerEvent& event) {
  if (event.pointerId != 0) return;
  PointerInput& pointer = PointerInput::Primary();
  switch (event.phase) {
    case platform::PointerEvent::Phase::Down: pointer.OnPointerDown(event.position); break;
    case platform::PointerEvent::Phase::Move: pointer.OnPointerMove(event.position); break;
    case platform::PointerEvent::Phase::Up: pointer.OnPointerUp(event.position); break;
    case platform::PointerEvent::Phase::Cancel: pointer.OnPointerCancel(event.position); break;
  }
}

void GameApp::OnKey(const platform::KeyEvent& event) {
  if (!keyboard_) return;
  switch (event.key) {
    case platform::Key::Left: keyboard_->OnKey(KeyboardSteering::Key::ArrowLeft, event.down, event.repeat); break;
    case platform::Key::Right: keyboard_->OnKey(KeyboardSteering::Key::ArrowRight, event.down, event.repeat); break;
    case platform::Key::A: keyboard_->OnKey(KeyboardSteering::Key::A, event.down, event.repeat); break;
    case platform::Key::D: keyboard_->OnKey(KeyboardSteering::Key::D, event.down, event.repeat); break;
    default: break;
  }
}

void GameApp::OnVisibilityChanged(bool) {}

void GameApp::OnResize(int width, int height) {
  engine::ApplicationInfo& info = engine::Application::Info();
  info.screenWidth = width;
  info.screenHeight = height;
  info.pixelRatio = host_.PixelRatio();
  platform::SafeAreaInsets in = host_.SafeArea();
  info.safeArea = {in.left, in.bottom, static_cast<float>(width) - in.left - in.right,
                   static_cast<float>(height) - in.top - in.bottom};
}

void GameApp::WriteReport() {
  if (options_.report.empty() || !report_) return;
  std::string error;
  if (!report_->Write(options_.report, engine::Time::GameTime(), realSeconds_, error)) {
    std::fprintf(stderr, "lanecode: %s\n", error.c_str());
    exitCode_ = 1;
  }
}

void GameApp::Shutdown() {
  WriteReport();
  scene_.Clear();
  if (tweens_) tweens_->KillAll();
  save::FlushPersistence();
  if (eventLog_) {
    bool ok = eventLog_->Close();
    eventLog_.reset();
    if (!ok) {
      std::fprintf(stderr, "lanecode: writing the event log failed\n");
      exitCode_ = 1;
    }
  }
}

}  // namespace app

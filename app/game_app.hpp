#pragma once
// The running game: owns the scene and the frame loop, applies the stop
// conditions of the command line, writes the event log, and draws through
// the renderer when the host has graphics.
#include <memory>

#include "app/options.hpp"
#include "core/event_bus.hpp"
#include "engine/append_log.hpp"
#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "platform/host.hpp"

namespace render {
class Renderer;
}
namespace engine {
class AudioService;
class UiEventSystem;
class PhysicsWorld;
class TweenRunner;
}
namespace content {
class GameContent;
}

namespace app {

class EventLog;
class RunReport;

class GameApp final : public platform::App {
 public:
  GameApp(const Options& options, platform::Host& host);
  ~GameApp() override;

  void Init() override;
  bool Frame(double dt) override;
  void OnPointer(const platform::PointerEvent& event) override;
  void OnKey(const platform::KeyEvent& event) override;
  void OnVisibilityChanged(bool hidden) override;
  void OnResize(int width, int height) override;
  void Shutdown() override;

  // Exit status of the run: 0; 1 when a requested output failed or the last
  // save did; 2 when the environment's settings were refused.
  int ExitCode() const { return exitCode_; }
  // The running scene (rebuilt by a reload), for tests that drive the app.
  engine::Scene& GameScene() { return scene_; }

 private:
  bool ShouldStop() const;
  bool OpenAnalyticsLog();
  void WriteScreenshot();
  void BuildGame();
  void TearDownScene();
  void ReloadScene();
  void WriteReport();
  void ReportSaveStatus();
  void FinishSaving();

  Options options_;
  platform::Host& host_;
  // Outlives the scene: the analytics reporter flushes into it as it goes.
  std::unique_ptr<engine::AppendLog> analyticsLog_;
  engine::Scene scene_;
  engine::Loop loop_{scene_};
  std::unique_ptr<engine::AudioService> audio_;
  std::unique_ptr<EventLog> eventLog_;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::TweenRunner> tweens_;
  std::unique_ptr<content::GameContent> content_;
  std::unique_ptr<RunReport> report_;
  std::unique_ptr<engine::UiEventSystem> uiEvents_;
  double realSeconds_ = 0;  // spent inside the frame loop
  Ondrel::Subscription pauseFlush_;
  int exitCode_ = 0;
  bool stopped_ = false;
  bool persistenceReady_ = false;
};

}  // namespace app

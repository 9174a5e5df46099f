#pragma once
// The running game: owns the scene and the frame loop, applies the stop
// conditions of the command line, writes the event log, and draws through
// the renderer when the host has graphics.
#include <deque>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/replay_file.hpp"
#include "core/event_bus.hpp"
#include "engine/app_info.hpp"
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
class UiFocus;
class TextAudit;
struct TextProblem;
class PhysicsWorld;
class TweenRunner;
}
namespace content {
class GameContent;
}

namespace app {

class EventLog;
class RunReport;
class ReplayJournal;
class ReplayFeed;
class JournalClock;
class StartupPreparation;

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
  void OnFramePresented() override;
  // When the window (or the headless host) was ready, in seconds since the
  // program began; for the report's start-up figures.
  void SetHostReadySeconds(double seconds) { hostReadySeconds_ = seconds; }
  // Work started before the host (see StartupPreparation); Init waits for it
  // and the first build uses it.
  void SetPreparation(std::unique_ptr<StartupPreparation> preparation);

  // Exit status of the run: 0; 1 when a requested output failed or the last
  // save did; 2 when the environment's settings were refused.
  int ExitCode() const { return exitCode_; }
  // The running scene (rebuilt by a reload), for tests that drive the app.
  engine::Scene& GameScene() { return scene_; }
  // Its frame loop, for benchmarks that watch its fixed steps.
  engine::Loop& GameLoop() { return loop_; }

 private:
  bool ShouldStop() const;
  bool OpenAnalyticsLog();
  void WriteScreenshot();
  void UseFreshResources();
  void BuildGame();
  void TearDownScene();
  void ReloadScene();
  void WriteReport();
  void CheckText();
  void ReportSaveStatus();
  void FinishSaving();
  bool StartReplay();
  void SaveReplayForDeveloper();
  void WriteRecord();

  // Every input the game acts on goes through these, live or replayed.
  void ApplyPointer(const platform::PointerEvent& event);
  void ApplyKey(const platform::KeyEvent& event);
  void ApplyVisibility(bool hidden);
  void ApplyScreen(const ReplayScreen& screen);
  void Apply(const ReplayInput& input);
  // Takes down a live input, to be fed before the update of the next frame.
  void Journal(ReplayInput input);
  ReplayScreen HostScreen(int width, int height) const;
  // The inputs of the frame about to run: the recorded ones of a replay, or
  // the built-in player's finger and the answers that arrived since the
  // last frame.
  void FeedFrameInputs();
  // The clipboard and the links, whose answers are inputs too.
  void CopyText(const std::string& text, engine::Application::ClipboardWritten done);
  void PasteText(const std::string& prompt, engine::Application::ClipboardRead received);
  bool OpenUrl(const std::string& url);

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
  std::unique_ptr<StartupPreparation> preparation_;
  std::unique_ptr<content::GameContent> content_;
  std::unique_ptr<RunReport> report_;
  std::unique_ptr<engine::UiEventSystem> uiEvents_;
  std::unique_ptr<engine::UiFocus> uiFocus_;
  double realSeconds_ = 0;  // spent inside the frame loop
  size_t nextKey_ = 0;      // of options_.keys
  // --check-text: the audit, and what it has reported (each problem once).
  std::unique_ptr<engine::TextAudit> textAudit_;
  std::vector<engine::TextProblem> textProblems_;
  std::set<std::string> reportedText_;
  int64_t framesDrawn_ = 0;
  double hostReadySeconds_ = -1;
  double gameBuiltSeconds_ = -1;
  double firstFrameSeconds_ = -1;  // on screen; stays -1 without one
  Ondrel::Subscription pauseFlush_;
  Ondrel::Subscription replaySave_;
  bool replaySaveAsked_ = false;
  // The live run as it goes (always, so that the developer can save it at
  // any moment), or the recorded one being played.
  std::unique_ptr<ReplayJournal> journal_;
  std::unique_ptr<ReplayFeed> feed_;
  std::shared_ptr<JournalClock> clock_;
  // An answer of the host's clipboard, held until the next frame begins so
  // that it reaches the game at a frame boundary, where a replay feeds it.
  struct Answer {
    ReplayInput input;
    engine::Application::ClipboardWritten copied;
    engine::Application::ClipboardRead pasted;
  };
  std::vector<Answer> answers_;
  // A replay's requests waiting for their recorded answers, oldest first.
  std::deque<engine::Application::ClipboardWritten> waitingCopies_;
  std::deque<engine::Application::ClipboardRead> waitingPastes_;
  int exitCode_ = 0;
  bool stopped_ = false;
  bool persistenceReady_ = false;
};

}  // namespace app

#include "app/game_app.hpp"

#include <chrono>
#include <cstdio>

#include "app/autoplay.hpp"
#include "app/autoplay_loop.hpp"
#include "app/autoplay_skill.hpp"
#include "app/event_log.hpp"
#include "app/interface_player.hpp"
#include "app/report.hpp"
#include "content/game_content.hpp"
#include "content/game_scene.hpp"
#include "content/collection/collection_builder.hpp"
#include "content/level_loop/level_loop_builder.hpp"
#include "content/services/services_builder.hpp"
#include "core/events/level_events.hpp"
#include "core/events/service_events.hpp"
#include "engine/app_info.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/tween/tween_runner.hpp"
#include "engine/ui/ui_event_system.hpp"
#include "input/keyboard_steering.hpp"
#include "input/pointer_input.hpp"
#include "platform/analytics/create_analytics_log.hpp"
#include "platform/asset_root.hpp"
#include "platform/store/create_store.hpp"
#include "render/png.hpp"
#include "render/renderer.hpp"
#include "save/persistence.hpp"
#include "save/persistence_status.hpp"
#include "save/save_notices.hpp"
#include "services/ads/ad_diagnostics_view.hpp"
#include "services/analytics/analytics_reporter.hpp"
#include "services/analytics/analytics_settings.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/save_notice_layout.hpp"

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
  std::string storeNotice, storeError;
  std::unique_ptr<engine::KeyValueStore> store = platform::CreateStore(options_.dataDir, &storeNotice, &storeError);
  if (!store) {
    std::fprintf(stderr, "lanecode: %s\n", storeError.c_str());
    exitCode_ = 2;
    stopped_ = true;
    return;
  }
  // What loading had to repair (a store kept aside, the previous copy used).
  if (!storeNotice.empty()) std::fprintf(stderr, "lanecode: saved data: %s\n", storeNotice.c_str());
  save::InitPersistence(std::move(store));
  persistenceReady_ = true;
  // A paused game is a moment a phone may end it: what failed is tried again.
  pauseFlush_ = PauseToggled::Subscribe([](const PauseToggled& e) {
    if (e.IsPaused) save::FlushPersistence();
  });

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
  if (!OpenAnalyticsLog()) return;
  engine::AudioService::Settings audio;
  audio.headless = options_.headless || host_.GetKind() == platform::Kind::Headless;
  audio_ = engine::AudioService::Create(audio);
  audio_->MakeCurrent();
  loop_.AddSystem(*audio_);
  BuildGame();
  if (host_.HasGraphics()) {
    renderer_ = std::make_unique<render::Renderer>();
    if (!renderer_->Init(platform::AssetRoot() + "/fonts")) {
      std::fprintf(stderr, "lanecode: the renderer could not start; running without pictures\n");
      renderer_.reset();
    }
  }
  ReportSaveStatus();  // what loading repaired, and a store that cannot be written, once the notice is there
}

// Where the analytics reports go for the whole run, across scene reloads.
// Only a file named on the command line is checked now; nothing is written
// before the player has accepted the privacy policy.
bool GameApp::OpenAnalyticsLog() {
  engine::Resources::SetRoot(platform::AssetRoot());
  const AnalyticsSettings& settings = AnalyticsSettings::Find();
  platform::AnalyticsLogPlace place;
  place.dataDir = options_.dataDir;
  place.file = options_.analyticsLog;
  place.fileName = settings.fileName;
  place.fileLimitBytes = settings.fileLimitBytes;
  place.browserQueueLines = settings.browserQueueLines;
  place.browserQueueBytes = settings.browserQueueBytes;
  std::string error;
  analyticsLog_ = platform::CreateAnalyticsLog(place, error);
  if (analyticsLog_) return true;
  std::fprintf(stderr, "lanecode: %s\n", error.c_str());
  exitCode_ = 1;
  stopped_ = true;
  return false;
}

// Physics runs after the cars have moved in their fixed step, and the
// fixed-clock tweens after physics: systems run in the order added.
void GameApp::BuildGame() {
  engine::Resources::SetRoot(platform::AssetRoot());
  engine::Application::TakeSceneReloadRequest();  // a request left from before this scene is void
  physics_ = std::make_unique<engine::PhysicsWorld>(scene_);
  physics_->SetQueriesHitTriggers(false);  // look-ahead rays see obstacles, not the pass and despawn volumes
  tweens_ = std::make_unique<engine::TweenRunner>();
  tweens_->MakeCurrent();
  loop_.AddSystem(*physics_);
  loop_.AddSystem(*tweens_);
  content_ = std::make_unique<content::GameContent>();
  const std::string problems = content_->Load();
  if (!problems.empty()) std::fprintf(stderr, "lanecode: content problems:\n%s", problems.c_str());
  if (!content_->Fatal().empty()) {
    std::fprintf(stderr, "lanecode: the game cannot start: %s\n", content_->Fatal().c_str());
    exitCode_ = 1;
    stopped_ = true;
    return;
  }
  content::BuildServices(scene_, content::ServiceBackends{analyticsLog_.get(), nullptr});
  if (!report_) report_ = std::make_unique<RunReport>();  // one report for the whole run, across reloads
  content::BuildGameScene(scene_, *content_);
  // The screens drive the game; they are built after the road so that the
  // first level's road stands before the screen flow asks for it.
  uiEvents_ = std::make_unique<engine::UiEventSystem>(&scene_);
  engine::Application::SetUrlOpener([host = &host_](const std::string& url) { return host->OpenUrl(url); });
  engine::Application::SetHapticPlayer([host = &host_](engine::HapticType type) { host->PlayHaptic(type); });
  engine::Application::SetClipboard(
      {[host = &host_](const std::string& text, engine::Application::ClipboardWritten done) {
         host->WriteClipboard(text, std::move(done));
       },
       [host = &host_](const std::string& prompt, engine::Application::ClipboardRead received) {
         host->ReadClipboard(prompt, std::move(received));
       }});
  const InterfaceObjects screens = BuildInterface(scene_);
  const LevelLoopObjects loop = BuildLevelLoop(scene_);
  const CollectionObjects collection = BuildCollection(scene_);
  if (screens.adDiagnostics) screens.adDiagnostics->Attach(loop.adService);
  BuildSaveNotice(scene_);
  if (options_.autoplay) {
    const SkillProfile* skill = FindSkill(options_.skill.empty() ? DefaultSkillName : options_.skill);
    const uint64_t seed = options_.seed ? static_cast<uint64_t>(*options_.seed) : 0;
    AutoPlayer& player = scene_.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    player.SetSkill(*skill);
    player.Seed(seed);
    report_->SetPlayer(std::string(skill->name));
    LoopPlayer& choices = scene_.CreateObject("LoopPlayer").AddComponent<LoopPlayer>();
    choices.SetLoop(loop);
    choices.Seed(seed);
    InterfacePlayer& hands = scene_.CreateObject("InterfacePlayer").AddComponent<InterfacePlayer>();
    hands.SetInterface(screens);
    hands.SetCollection(collection);
    hands.SetLoopPlayer(&choices);
    hands.SetHomeWait(skill->homeWaitSeconds, skill->homeWaitDeviation, seed);
    hands.backAfterSeconds = options_.backAfter;
  }
}

// Between two frames: the old scene goes with everything it registered
// (templates, tweens, pointer routing, physics), and the game is built again
// as at launch over whatever the store now holds. The clocks, the random
// source, the event log and the run report go on.
void GameApp::ReloadScene() {
  save::FlushPersistence();
  TearDownScene();
  BuildGame();
}

void GameApp::TearDownScene() {
  scene_.Clear();
  ReleaseLevelLoopTemplates();
  uiEvents_.reset();
  if (tweens_) {
    tweens_->KillAll();
    loop_.RemoveSystem(*tweens_);
    tweens_.reset();
  }
  // A scene has one physics world at a time: the old one goes before the
  // rebuild makes the next.
  if (physics_) {
    loop_.RemoveSystem(*physics_);
    physics_.reset();
  }
}

bool GameApp::ShouldStop() const {
  if (stopped_) return true;
  if (options_.seconds && engine::Time::GameTime() >= *options_.seconds - 1e-9) return true;
  // A run of N levels ends back home, once the last level's screens are done.
  if (options_.levels && report_ && report_->FinishedLevelCount() >= *options_.levels && !report_->Loop().AwaitingHome())
    return true;
  return false;
}

bool GameApp::Frame(double dt) {
  if (stopped_) return false;
  // A seeded built-in player in a window plays on the headless frame time,
  // so it replays the headless run event for event (and its screenshots
  // show the same moment).
  if (options_.autoplay && options_.seed) dt = 1.0 / 60.0;
  const auto begin = std::chrono::steady_clock::now();
  loop_.Tick(dt);
  const double cost = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  realSeconds_ += cost;
  if (report_) report_->RecordFrame(cost);
  // A few samples a second describe the traffic, outside the frame's cost.
  if (report_ && !options_.report.empty() && engine::Time::FrameCount() % 6 == 0) report_->SampleRoad(scene_);
  if (renderer_) renderer_->Render(scene_, host_.FramebufferWidth(), host_.FramebufferHeight());
  if (engine::Application::TakeSceneReloadRequest()) ReloadScene();
  ReportSaveStatus();
  if (ShouldStop()) {
    WriteScreenshot();
    stopped_ = true;
    return false;
  }
  return true;
}

// Tells the player, once, what happened to the saved data since the last
// frame: the repairs of a load, a save that failed, saving working again.
// The standard error (the browser's console) gets the words, the game the
// event its notice shows.
void GameApp::ReportSaveStatus() {
  for (const std::string& note : save::TakeRepairs()) std::fprintf(stderr, "lanecode: saved data: %s\n", note.c_str());
  const save::PersistenceStatus::News news = save::PersistenceStatus::TakeNews();
  switch (news.kind) {
    case save::PersistenceStatus::NewsKind::Failed:
      std::fprintf(stderr, "lanecode: progress cannot be saved: %s; the game goes on and tries again\n",
                   news.error.c_str());
      SaveFailed(news.error).Invoke();
      break;
    case save::PersistenceStatus::NewsKind::Recovered:
      std::fprintf(stderr, "lanecode: saving works again; all progress is saved\n");
      SaveRecovered().Invoke();
      break;
    case save::PersistenceStatus::NewsKind::None: break;
  }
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

void GameApp::OnPointer(const platform::PointerEvent& event) {
  if (engine::UiEventSystem* ui = engine::UiEventSystem::Current()) {
    switch (event.phase) {
      case platform::PointerEvent::Phase::Down: ui->PointerDown(event.position, event.pointerId); break;
      case platform::PointerEvent::Phase::Move: ui->PointerMove(event.position, event.pointerId); break;
      case platform::PointerEvent::Phase::Up: ui->PointerUp(event.position, event.pointerId); break;
      case platform::PointerEvent::Phase::Cancel: ui->PointerCancel(event.pointerId); break;
    }
  }
  if (event.pointerId != 0) return;  // gestures follow the primary pointer only
  PointerInput& input = PointerInput::Primary();
  switch (event.phase) {
    case platform::PointerEvent::Phase::Down: input.OnPointerDown(event.position); break;
    case platform::PointerEvent::Phase::Move: input.OnPointerMove(event.position); break;
    case platform::PointerEvent::Phase::Up: input.OnPointerUp(event.position); break;
    case platform::PointerEvent::Phase::Cancel: input.OnPointerCancel(event.position); break;
  }
}

void GameApp::OnKey(const platform::KeyEvent& event) {
  using SteerKey = KeyboardSteering::Key;
  SteerKey key;
  switch (event.key) {
    case platform::Key::Left: key = SteerKey::ArrowLeft; break;
    case platform::Key::Right: key = SteerKey::ArrowRight; break;
    case platform::Key::A: key = SteerKey::A; break;
    case platform::Key::D: key = SteerKey::D; break;
    default: return;
  }
  if (KeyboardSteering* steering = scene_.FindComponent<KeyboardSteering>())
    steering->OnKey(key, event.down, event.repeat);
}

void GameApp::OnVisibilityChanged(bool hidden) {
  if (AnalyticsReporter* analytics = scene_.FindComponent<AnalyticsReporter>()) analytics->OnApplicationPause(hidden);
  // The page may never come back: write everything through now.
  if (!hidden) return;
  save::FlushPersistence();
  if (engine::UiEventSystem* ui = engine::UiEventSystem::Current()) ui->CancelAll();
}

void GameApp::OnResize(int width, int height) {
  engine::ApplicationInfo& info = engine::Application::Info();
  info.screenWidth = width;
  info.screenHeight = height;
  info.pixelRatio = host_.PixelRatio();
  platform::SafeAreaInsets in = host_.SafeArea();
  info.safeArea = {in.left, in.bottom, static_cast<float>(width) - in.left - in.right,
                   static_cast<float>(height) - in.top - in.bottom};
}

// The last chance to save. A run whose saved data is not on disk at the end
// does not end as a success, whatever else went well.
void GameApp::FinishSaving() {
  if (!persistenceReady_) return;
  save::FlushPersistence();
  for (const std::string& note : save::TakeRepairs()) std::fprintf(stderr, "lanecode: saved data: %s\n", note.c_str());
  const save::PersistenceStatus::News news = save::PersistenceStatus::TakeNews();
  if (news.kind == save::PersistenceStatus::NewsKind::Failed)
    std::fprintf(stderr, "lanecode: progress cannot be saved: %s\n", news.error.c_str());
  if (news.kind == save::PersistenceStatus::NewsKind::Recovered)
    std::fprintf(stderr, "lanecode: saving works again; all progress is saved\n");
  if (save::PersistenceStatus::LastWriteFailed() && exitCode_ == 0) exitCode_ = 1;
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
  engine::Application::SetUrlOpener(nullptr);
  engine::Application::SetHapticPlayer(nullptr);
  engine::Application::SetClipboard({});
  TearDownScene();
  pauseFlush_.Reset();
  FinishSaving();
  if (audio_) loop_.RemoveSystem(*audio_);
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

#include "app/game_app.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "app/autoplay.hpp"
#include "app/autoplay_loop.hpp"
#include "app/autoplay_skill.hpp"
#include "app/event_log.hpp"
#include "app/interface_player.hpp"
#include "app/pointer_queue.hpp"
#include "app/replay_journal.hpp"
#include "app/replay_writer.hpp"
#include "app/report.hpp"
#include "app/startup_clock.hpp"
#include "app/startup_preparation.hpp"
#include "content/collection/collection_builder.hpp"
#include "content/game_content.hpp"
#include "content/game_scene.hpp"
#include "content/level_loop/level_loop_builder.hpp"
#include "content/services/services_builder.hpp"
#include "core/events/level_events.hpp"
#include "core/events/navigation_events.hpp"
#include "core/events/service_events.hpp"
#include "engine/app_info.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/heap/heap_count.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/tween/tween_runner.hpp"
#include "engine/ui/text_audit.hpp"
#include "engine/ui/ui_event_system.hpp"
#include "engine/ui/ui_focus.hpp"
#include "input/keyboard_steering.hpp"
#include "input/pointer_input.hpp"
#include "platform/analytics/create_analytics_log.hpp"
#include "platform/asset_root.hpp"
#include "platform/store/create_store.hpp"
#include "platform/store/data_dir.hpp"
#include "render/interface_assets.hpp"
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

// The keys that move and press the keyboard focus.
std::optional<engine::NavigationKey> NavigationFor(const platform::KeyEvent& event) {
  using engine::NavigationKey;
  switch (event.key) {
    case platform::Key::Tab: return event.shift ? NavigationKey::Previous : NavigationKey::Next;
    case platform::Key::Left: return NavigationKey::Left;
    case platform::Key::Right: return NavigationKey::Right;
    case platform::Key::Up: return NavigationKey::Up;
    case platform::Key::Down: return NavigationKey::Down;
    case platform::Key::Enter:
    case platform::Key::Space: return NavigationKey::Press;
    case platform::Key::Escape:
    case platform::Key::Back: return NavigationKey::Cancel;
    default: return std::nullopt;
  }
}
}  // namespace

GameApp::GameApp(const Options& options, platform::Host& host) : options_(options), host_(host) {}

// A program that makes another GameApp (tests) or none saves at once again.
GameApp::~GameApp() { save::DeferSaves(false); }

void GameApp::SetPreparation(std::unique_ptr<StartupPreparation> preparation) { preparation_ = std::move(preparation); }

void GameApp::Init() {
  if (preparation_) preparation_->Wait();
  engine::Time::Reset();
  PointerQueue::Instance().Clear();
  engine::ApplicationInfo& info = engine::Application::Info();
  if (!options_.replay.empty()) {
    if (!StartReplay()) return;
  } else {
    // What the run starts from, taken down before anything of the game runs.
    Replay start;
    start.gameVersion = info.version;
    start.platform = PlatformName(host_.GetKind());
    start.language = options_.language.empty() ? host_.DeviceLanguage() : options_.language;
    start.seed = options_.seed;
    start.prefersReducedMotion = host_.PrefersReducedMotion();
    start.screen = HostScreen(host_.FramebufferWidth(), host_.FramebufferHeight());
    journal_ = std::make_unique<ReplayJournal>(std::move(start));
    clock_ = JournalClock::Recording(journal_->Start().clock);
  }
  const Replay& start = feed_ ? feed_->Recorded() : journal_->Start();
  info.platform = start.platform;
  info.deviceLanguage = start.language;
  ApplyScreen(start.screen);
  info.prefersReducedMotion = start.prefersReducedMotion;
  if (start.seed) engine::Random::Seed(*start.seed);
  std::unique_ptr<engine::KeyValueStore> store;
  if (feed_) {
    // A replay plays on the saved game it recorded and writes nowhere.
    store = std::make_unique<engine::MemoryStore>(start.store);
  } else {
    std::string storeNotice, storeError;
    store = platform::CreateStore(options_.dataDir, &storeNotice, &storeError);
    if (!store) {
      std::fprintf(stderr, "lanecode: %s\n", storeError.c_str());
      exitCode_ = 2;
      stopped_ = true;
      return;
    }
    // What loading had to repair (a store kept aside, the previous copy used).
    if (!storeNotice.empty()) std::fprintf(stderr, "lanecode: saved data: %s\n", storeNotice.c_str());
    // The entries as read, before the documents are loaded from them: a
    // replay loads them the same way, repairs and all.
    if (const auto* entries = dynamic_cast<const engine::MemoryStore*>(store.get()))
      journal_->Start().store = entries->Entries();
  }
  save::InitPersistence(std::move(store));
  persistenceReady_ = true;
  // Saves leave the frame: one write per frame at most, written off it.
  save::DeferSaves(true);
  // A paused game is a moment a phone may end it: what waits (or failed)
  // goes to the writer now rather than at the frame's end, without holding
  // up the frame. Hiding, reloading and ending wait for the disk.
  pauseFlush_ = PauseToggled::Subscribe([](const PauseToggled& e) {
    if (e.IsPaused) save::FlushPersistenceSoon();
  });
  replaySave_ = ReplaySaveRequested::Subscribe([this](const ReplaySaveRequested&) { replaySaveAsked_ = true; });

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
  audio_ = preparation_ ? engine::AudioService::Create(audio, preparation_->TakeAudioDevice())
                        : engine::AudioService::Create(audio);
  audio_->MakeCurrent();
  loop_.AddSystem(*audio_);
  BuildGame();
  if (host_.HasGraphics()) {
    renderer_ = std::make_unique<render::Renderer>();
    std::unique_ptr<render::InterfaceAssets> prepared = preparation_ ? preparation_->TakeInterfaceAssets() : nullptr;
    if (!(prepared ? renderer_->Init(std::move(prepared)) : renderer_->Init(platform::AssetRoot() + "/fonts"))) {
      std::fprintf(stderr, "lanecode: the renderer could not start; running without pictures\n");
      renderer_.reset();
    }
  }
  ReportSaveStatus();  // what loading repaired, and a store that cannot be written, once the notice is there
  gameBuiltSeconds_ = SecondsSinceProgramStart();
}

void GameApp::OnFramePresented() {
  if (firstFrameSeconds_ < 0) firstFrameSeconds_ = SecondsSinceProgramStart();
}

// Refused replays end the run before anything starts, with status 2 like a
// refused command line.
bool GameApp::StartReplay() {
  ReplayReadResult read = ReadReplayFile(options_.replay, engine::Application::Info().version);
  if (!read.replay) {
    std::fprintf(stderr, "lanecode: cannot play the replay %s: %s\n", options_.replay.c_str(), read.error.c_str());
    exitCode_ = 2;
    stopped_ = true;
    return false;
  }
  clock_ = JournalClock::Playing(read.replay->clock);
  feed_ = std::make_unique<ReplayFeed>(std::move(*read.replay));
  return true;
}

// Where the analytics reports go for the whole run, across scene reloads.
// Only a file named on the command line is checked now; nothing is written
// before the player has accepted the privacy policy.
bool GameApp::OpenAnalyticsLog() {
  UseFreshResources();
  // A replay reports into no one's analytics unless a file is named for it.
  if (feed_ && options_.analyticsLog.empty()) return true;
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
// The bundle's resources as at launch: a cache emptied of what an earlier
// build (or app) read, except the content read for this build before it.
void GameApp::UseFreshResources() {
  if (!preparation_ || !preparation_->HoldsContent()) engine::Resources::SetRoot(platform::AssetRoot());
}

void GameApp::BuildGame() {
  UseFreshResources();
  engine::Application::TakeSceneReloadRequest();  // a request left from before this scene is void
  physics_ = std::make_unique<engine::PhysicsWorld>(scene_);
  physics_->SetQueriesHitTriggers(false);  // look-ahead rays see obstacles, not the pass and despawn volumes
  tweens_ = std::make_unique<engine::TweenRunner>();
  tweens_->MakeCurrent();
  loop_.AddSystem(*physics_);
  loop_.AddSystem(*tweens_);
  std::string problems;
  std::unique_ptr<content::GameContent> prepared = preparation_ ? preparation_->TakeContent(problems) : nullptr;
  if (prepared) {
    content_ = std::move(prepared);
  } else {
    content_ = std::make_unique<content::GameContent>();
    problems = content_->Load();
  }
  if (!problems.empty()) std::fprintf(stderr, "lanecode: content problems:\n%s", problems.c_str());
  if (!content_->Fatal().empty()) {
    std::fprintf(stderr, "lanecode: the game cannot start: %s\n", content_->Fatal().c_str());
    exitCode_ = 1;
    stopped_ = true;
    return;
  }
  content::BuildServices(scene_, content::ServiceBackends{analyticsLog_.get(), clock_});
  if (!report_) {
    report_ = std::make_unique<RunReport>();  // one report for the whole run, across reloads
    report_->ExpectLevels(static_cast<size_t>(std::max(0, options_.levels.value_or(0))));
  }
  content::BuildGameScene(scene_, *content_);
  // The screens drive the game; they are built after the road so that the
  // first level's road stands before the screen flow asks for it.
  uiEvents_ = std::make_unique<engine::UiEventSystem>(&scene_);
  uiFocus_ = std::make_unique<engine::UiFocus>(*uiEvents_, &scene_);
  engine::Application::SetUrlOpener([this](const std::string& url) { return OpenUrl(url); });
  engine::Application::SetHapticPlayer([host = &host_](engine::HapticType type) { host->PlayHaptic(type); });
  engine::Application::SetClipboard(
      {[this](const std::string& text, engine::Application::ClipboardWritten done) { CopyText(text, std::move(done)); },
       [this](const std::string& prompt, engine::Application::ClipboardRead received) {
         PasteText(prompt, std::move(received));
       }});
  const InterfaceObjects screens = BuildInterface(scene_);
  uiFocus_->SetLook(screens.focusRing);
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
  uiFocus_.reset();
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
  if (options_.levels && report_ && report_->FinishedLevelCount() >= *options_.levels &&
      !report_->Loop().AwaitingHome())
    return true;
  return false;
}

bool GameApp::Frame(double dt) {
  if (stopped_) return false;
  if (feed_) {
    // The recorded frame times, whatever the host's clock says: the run
    // ends where the recorded one ended.
    if (!feed_->NextFrame(dt)) {
      WriteScreenshot();
      stopped_ = true;
      return false;
    }
  } else {
    // A seeded built-in player in a window plays on the headless frame
    // time, so it repeats the headless run event for event (and its
    // screenshots show the same moment).
    if (options_.autoplay && options_.seed) dt = 1.0 / 60.0;
    journal_->Frame(dt);
  }
  FeedFrameInputs();
  const uint64_t allocationsBefore = engine::heap::Allocations();
  const auto begin = std::chrono::steady_clock::now();
  loop_.Tick(dt);
  save::EndFrame();  // the frame's saves go to the writer: part of its cost
  if (uiFocus_) uiFocus_->Update();
  // Six times a second is enough to catch every screen that stays up.
  if (options_.checkText && ++framesDrawn_ % 10 == 0) CheckText();
  const double cost = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  realSeconds_ += cost;
  if (report_) report_->RecordFrame(cost, engine::heap::Allocations() - allocationsBefore);
  // A few samples a second describe the traffic, outside the frame's cost.
  if (report_ && !options_.report.empty() && engine::Time::FrameCount() % 6 == 0) report_->SampleRoad(scene_);
  if (renderer_) renderer_->Render(scene_, host_.FramebufferWidth(), host_.FramebufferHeight());
  if (engine::Application::TakeSceneReloadRequest()) ReloadScene();
  if (replaySaveAsked_) {
    replaySaveAsked_ = false;
    SaveReplayForDeveloper();
  }
  ReportSaveStatus();
  if (ShouldStop()) {
    // Everything waiting is written before the game ends, while the game
    // can still tell the player how that went.
    save::FlushPersistence();
    ReportSaveStatus();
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

void GameApp::CheckText() {
  if (!textAudit_) textAudit_ = std::make_unique<engine::TextAudit>();
  textAudit_->Check(scene_, engine::Application::Info().pixelRatio, static_cast<float>(*options_.checkText),
                    textProblems_);
  for (const engine::TextProblem& p : textProblems_) {
    const std::string key = p.path + "\n" + p.text + "\n" + p.what.substr(0, p.what.find(' '));
    if (!reportedText_.insert(key).second) continue;
    std::fprintf(stderr, "lanecode: text: %s \"%s\": %s\n", p.path.c_str(), p.text.c_str(), p.what.c_str());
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
  if (feed_) return;  // a replay takes its input from the recording alone
  ReplayInput in;
  in.kind = ReplayInput::Kind::Pointer;
  in.phase = static_cast<int>(event.phase);
  in.pointerId = event.pointerId;
  in.x = event.position.x;
  in.y = event.position.y;
  in.flag = event.isTouch;
  Journal(in);
  ApplyPointer(event);
}

void GameApp::OnKey(const platform::KeyEvent& event) {
  if (feed_) return;
  ReplayInput in;
  in.kind = ReplayInput::Kind::Key;
  in.key = static_cast<int>(event.key);
  in.flag = event.down;
  in.repeat = event.repeat;
  in.shift = event.shift;
  Journal(in);
  ApplyKey(event);
}

void GameApp::OnVisibilityChanged(bool hidden) {
  if (feed_) return;
  ReplayInput in;
  in.kind = ReplayInput::Kind::Visibility;
  in.flag = hidden;
  Journal(in);
  ApplyVisibility(hidden);
}

void GameApp::OnResize(int width, int height) {
  if (feed_) return;
  ReplayInput in;
  in.kind = ReplayInput::Kind::Resize;
  in.screen = HostScreen(width, height);
  Journal(in);
  ApplyScreen(in.screen);
}

void GameApp::Journal(ReplayInput input) {
  if (!journal_) return;
  input.frame = engine::Time::FrameCount() + 1;
  journal_->Input(input);
}

void GameApp::FeedFrameInputs() {
  if (feed_) {
    const int64_t frame = engine::Time::FrameCount() + 1;
    while (const ReplayInput* in = feed_->NextInputBefore(frame)) Apply(*in);
    return;
  }
  // The system's wish may change while the game runs (the browser follows it).
  if (const bool wish = host_.PrefersReducedMotion(); wish != engine::Application::Info().prefersReducedMotion) {
    ReplayInput in;
    in.kind = ReplayInput::Kind::MotionWish;
    in.flag = wish;
    Journal(in);
    Apply(in);
  }
  std::vector<Answer> answers;
  answers.swap(answers_);
  for (Answer& answer : answers) {
    Journal(answer.input);
    if (answer.copied) answer.copied(answer.input.flag);
    if (answer.pasted) answer.pasted(answer.input.text);
  }
  // Keys of --keys whose moment has come, taken down as a player's presses.
  while (nextKey_ < options_.keys.size() && options_.keys[nextKey_].seconds <= engine::Time::GameTime() + 1e-9) {
    const TimedKey& k = options_.keys[nextKey_++];
    OnKey({k.key, true, false, k.shift});
    OnKey({k.key, false, false, k.shift});
  }
  PointerQueue& finger = PointerQueue::Instance();
  for (size_t i = 0; i < finger.Pending().size(); ++i) OnPointer(platform::PointerEvent(finger.Pending()[i]));
  finger.Clear();
}

void GameApp::Apply(const ReplayInput& in) {
  using K = ReplayInput::Kind;
  switch (in.kind) {
    case K::Pointer: {
      platform::PointerEvent e;
      e.phase = static_cast<platform::PointerEvent::Phase>(in.phase);
      e.pointerId = in.pointerId;
      e.position = {in.x, in.y};
      e.isTouch = in.flag;
      ApplyPointer(e);
      break;
    }
    case K::Key: ApplyKey({static_cast<platform::Key>(in.key), in.flag, in.repeat, in.shift}); break;
    case K::Visibility: ApplyVisibility(in.flag); break;
    case K::Resize: ApplyScreen(in.screen); break;
    case K::Copied:
      if (!waitingCopies_.empty()) {
        engine::Application::ClipboardWritten done = std::move(waitingCopies_.front());
        waitingCopies_.pop_front();
        if (done) done(in.flag);
      }
      break;
    case K::Pasted:
      if (!waitingPastes_.empty()) {
        engine::Application::ClipboardRead received = std::move(waitingPastes_.front());
        waitingPastes_.pop_front();
        if (received) received(in.text);
      }
      break;
    case K::UrlOpened: break;  // answered where the game asks, in OpenUrl
    case K::MotionWish: engine::Application::Info().prefersReducedMotion = in.flag; break;
  }
}

void GameApp::ApplyPointer(const platform::PointerEvent& event) {
  if (uiFocus_ && event.phase == platform::PointerEvent::Phase::Down) uiFocus_->PointerUsed();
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

// The interface's focus takes a key first; what it leaves steers.
void GameApp::ApplyKey(const platform::KeyEvent& event) {
  if (event.down && uiFocus_) {
    const std::optional<engine::NavigationKey> key = NavigationFor(event);
    if (key && uiFocus_->HandleKey(*key, event.repeat)) return;
  }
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

void GameApp::ApplyVisibility(bool hidden) {
  if (AnalyticsReporter* analytics = scene_.FindComponent<AnalyticsReporter>()) analytics->OnApplicationPause(hidden);
  // The page may never come back: write everything through now.
  if (!hidden) return;
  save::FlushPersistence();
  if (engine::UiEventSystem* ui = engine::UiEventSystem::Current()) ui->CancelAll();
}

ReplayScreen GameApp::HostScreen(int width, int height) const {
  const platform::SafeAreaInsets in = host_.SafeArea();
  return {width, height, host_.PixelRatio(), in.left, in.right, in.top, in.bottom};
}

void GameApp::ApplyScreen(const ReplayScreen& screen) {
  engine::ApplicationInfo& info = engine::Application::Info();
  info.screenWidth = screen.width;
  info.screenHeight = screen.height;
  info.pixelRatio = screen.pixelRatio;
  info.safeArea = {screen.safeLeft, screen.safeBottom,
                   static_cast<float>(screen.width) - screen.safeLeft - screen.safeRight,
                   static_cast<float>(screen.height) - screen.safeTop - screen.safeBottom};
}

// The host answers when it can (a browser asks the player first); the
// answer waits for the next frame, where it is taken down and delivered.
void GameApp::CopyText(const std::string& text, engine::Application::ClipboardWritten done) {
  if (feed_) {
    waitingCopies_.push_back(std::move(done));
    return;
  }
  host_.WriteClipboard(text, [this, done = std::move(done)](bool copied) mutable {
    Answer answer;
    answer.input.kind = ReplayInput::Kind::Copied;
    answer.input.flag = copied;
    answer.copied = std::move(done);
    answers_.push_back(std::move(answer));
  });
}

void GameApp::PasteText(const std::string& prompt, engine::Application::ClipboardRead received) {
  if (feed_) {
    waitingPastes_.push_back(std::move(received));
    return;
  }
  host_.ReadClipboard(prompt, [this, received = std::move(received)](std::optional<std::string> text) mutable {
    Answer answer;
    answer.input.kind = ReplayInput::Kind::Pasted;
    answer.input.text = std::move(text);
    answer.pasted = std::move(received);
    answers_.push_back(std::move(answer));
  });
}

// Whether a link opened is the game's to know (it stops asking for a
// rating once the store page was opened), so a replay answers as the
// recorded run was answered, and opens nothing.
bool GameApp::OpenUrl(const std::string& url) {
  if (feed_) return feed_->NextUrlAnswer();
  const bool opened = host_.OpenUrl(url);
  if (journal_) {
    ReplayInput in;
    in.kind = ReplayInput::Kind::UrlOpened;
    in.flag = opened;
    // Asked during a frame or between two; either way never before the
    // inputs already taken down.
    in.frame = std::max(engine::Time::FrameCount(), journal_->LastInputFrame());
    journal_->Input(in);
  }
  return opened;
}

// The replay of the run so far: a download where the host offers one (the
// browser), else a file named by the time in the data folder.
void GameApp::SaveReplayForDeveloper() {
  if (!journal_) return;  // a replay being played saves nothing
  const std::string dir = platform::ResolveDataDir(options_.dataDir, platform::CurrentDataDirEnvironment());
  const std::string path = FreeReplayPath(dir);
  const std::string name = path.substr(path.rfind('/') + 1);
  if (host_.OfferDownload(name, EncodeReplay(journal_->Recorded()))) {
    std::fprintf(stderr, "lanecode: the replay of this run is offered as the download %s\n", name.c_str());
    return;
  }
  std::string error;
  if (WriteReplayFile(path, journal_->Recorded(), error))
    std::fprintf(stderr, "lanecode: the replay of this run is saved as %s\n", path.c_str());
  else
    std::fprintf(stderr, "lanecode: %s\n", error.c_str());
}

void GameApp::WriteRecord() {
  if (options_.record.empty() || !journal_) return;
  std::string error;
  if (!WriteReplayFile(options_.record, journal_->Recorded(), error)) {
    std::fprintf(stderr, "lanecode: %s\n", error.c_str());
    exitCode_ = 1;
  }
}

// The last chance to save. A run whose saved data is not on disk at the end
// does not end as a success, whatever else went well.
void GameApp::FinishSaving() {
  if (!persistenceReady_) return;
  save::FlushPersistence();
  save::DeferSaves(false);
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
  report_->SetStartup({hostReadySeconds_, gameBuiltSeconds_, firstFrameSeconds_});
  if (!report_->Write(options_.report, engine::Time::GameTime(), realSeconds_, error)) {
    std::fprintf(stderr, "lanecode: %s\n", error.c_str());
    exitCode_ = 1;
  }
}

void GameApp::Shutdown() {
  WriteReport();
  WriteRecord();
  engine::Application::SetUrlOpener(nullptr);
  engine::Application::SetHapticPlayer(nullptr);
  engine::Application::SetClipboard({});
  TearDownScene();
  pauseFlush_.Reset();
  replaySave_.Reset();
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

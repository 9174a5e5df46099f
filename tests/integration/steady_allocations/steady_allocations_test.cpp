// Where the game must not allocate: a save (the documents, the store's text,
// the writer's thread writing it) and an analytics report, once their
// buffers have grown; an event type published for the first time late in a
// run; and steady play in the scene GameApp builds, from the second level
// on and with the developer event log written, for everything of those
// paths, for the bus, the log, the ad services and localized labels, for
// the physics structures' own code, for routine frames, tweens, the replay
// journal and the built-in players, and for the level, its cars and the
// pools. What else still allocates in play is counted and listed, not
// asserted on here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "allocation_probe.hpp"
#include "app/game_app.hpp"
#include "core/events/ad_events.hpp"
#include "core/events/level_events.hpp"
#include "engine/routine_frames.hpp"
#include "engine/time.hpp"
#include "platform/analytics/file_append_log.hpp"
#include "platform/host.hpp"
#include "platform/store/file_store.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/persistence.hpp"
#include "services/analytics/local_analytics.hpp"

namespace {

class TempDir {
 public:
  explicit TempDir(const char* name) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("lanecode-" + std::string(name) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The code these changes made allocation-free: nothing of it may allocate
// in steady play.
const std::vector<std::string> kSaveAndAnalyticsCode = {
    "SaveSystem::",          "Prefs::",          "SavableSet::",
    "save::",                "engine::MemoryStore::", "engine::json::",
    "platform::FileStore::", "platform::StoreWriter::", "platform::PosixFileLayer::",
    "LocalAnalytics::",      "platform::FileAppendLog::", "AnalyticsReporter::",
    "GameAnalyticsManager::", "Analytics::Internal::", "AnalyticsParameters::",
};

// Code that allocates nothing in steady play itself: an allocation whose
// innermost frame of the game's own code is one of these is a fault. (The
// innermost frame, since every delivery runs inside the bus.)
const std::vector<std::string> kEventsCode = {
    "Ondrel::Event<",         "Ondrel::Internal::", "Ondrel::EventProcessed::", "app::EventLog::",
    "::VisitFields",          "SandboxAdNetwork::", "RewardedAdService::",      "FakeAdButton::",
    "LocalizationManager::",  "LocalizeText::",     "LevelSummaryPanel::",
};

// Code of other parts whose allocations are known and counted apart: the
// instantiation of cars and level pieces, the cars and lanes themselves,
// the physics structures and the bus's subscriptions.
const std::vector<std::string> kOtherPartsCode = {
    "engine::Scene::Instantiate", "engine::GameObject::CloneTree", "CarSpawner::",  "Lane::",
    "LevelSpawner::",             "SegmentSlot::",                 "engine::PhysicsWorld::",
    "engine::ColumnGrid::",       "engine::BroadPhase::",          "::Subscribe",
};

// Code that must not be where an allocation is made (the first frame of the
// game's own code): routine frames, tweens, the replay journal and the
// built-in players' looks, once their kept storage has grown. Named by the
// allocating frame, since any allocation of play has a routine, a tween or a
// player somewhere up its stack.
const std::vector<std::string> kRoutineTweenAndPlayerCode = {
    "engine::RoutineFrames::", "engine::RoutineScheduler::Start", "engine::RoutineScheduler::Stop",
    "engine::TweenRunner::",   "engine::StablePool",              "app::ReplayJournal::",
    "app::GameApp::Journal",   "app::GameApp::OnPointer",         "app::AutoPlayer::",
    "app::InterfacePlayer::",  "app::RoadSight::",                "app::CarHistory::",
    "app::LoopTally::",        "app::RunReport::",
};

// A frame names the code when the name appears in it as a whole identifier
// ("Lane::" in "Lane::Enqueue", not in "SeenLane::").
bool Names(const probe::Stack& stack, const std::vector<std::string>& code) {
  for (const std::string& frame : stack.frames) {
    for (const std::string& name : code) {
      for (size_t at = frame.find(name); at != std::string::npos; at = frame.find(name, at + 1)) {
        const bool starts = at == 0 || name.front() == ':' ||
                            !(std::isalnum(static_cast<unsigned char>(frame[at - 1])) || frame[at - 1] == '_');
        if (starts) return true;
      }
    }
  }
  return false;
}

// The frames of the game's own code, innermost first.
std::vector<std::string> GameFrames(const probe::Stack& stack) {
  std::vector<std::string> game;
  for (const std::string& frame : stack.frames) {
    if (frame.rfind("std::", 0) == 0 || frame.rfind("operator new", 0) == 0 || frame.rfind("__gnu", 0) == 0 ||
        frame.find("probe::") != std::string::npos || frame.find("(anonymous namespace)::Count") != std::string::npos ||
        frame.rfind("void std::", 0) == 0 || frame.find("allocat") != std::string::npos)
      continue;
    game.push_back(frame);
  }
  return game;
}

// The frame of the game's own code that allocated.
std::string Leaf(const probe::Stack& stack) {
  const std::vector<std::string> game = GameFrames(stack);
  return game.empty() ? std::string() : game.front();
}

// The first frames of the game's own code, for a readable list.
std::string Where(const probe::Stack& stack) {
  std::string where;
  int shown = 0;
  for (const std::string& frame : GameFrames(stack)) {
    where += (shown ? " <- " : "") + frame.substr(0, 100);
    if (++shown == 3) break;
  }
  return where;
}

// The allocation was made by the events code itself, not by a listener the
// bus called.
bool MadeByEventsCode(const probe::Stack& stack) {
  const std::vector<std::string> game = GameFrames(stack);
  if (game.empty() || game.front().rfind("Ondrel::Listener<", 0) == 0) return false;
  probe::Stack innermost;
  innermost.frames = {game.front()};
  return Names(innermost, kEventsCode);
}

// The physics structures (colliders' lists, the ray grid, the broad phase):
// none of them may allocate in steady play once a level has filled them.
// Only allocations made by their own code count (the innermost frame of the
// game's code), not those of the game's callbacks they call.
const std::vector<std::string> kPhysicsCode = {"engine::PhysicsWorld::", "engine::ColumnGrid::",
                                               "engine::BroadPhase::"};

bool MadeByPhysicsCode(const probe::Stack& stack) {
  const std::vector<std::string> game = GameFrames(stack);
  if (game.empty()) return false;
  probe::Stack innermost;
  innermost.frames = {game.front()};
  return Names(innermost, kPhysicsCode);
}

TEST(SteadyAllocations, ASaveAllocatesNothingOnceItsBuffersHaveGrown) {
  TempDir dir("save-allocations");
  save::InitPersistence(std::make_unique<platform::FileStore>(dir.Path()));
  save::DeferSaves(true);
  auto& currency = GameState::Default().Get<CurrencySavable>();
  auto frameWithAChange = [&](int32_t value) {
    currency.SetValue(value);
    save::EndFrame();  // the documents went into the store; its text goes to the writer
    save::WaitForSaves();
    save::EndFrame();  // the outcome is collected
  };
  for (int32_t value = 100; value < 110; ++value) frameWithAChange(value);
  ASSERT_TRUE(save::FlushPersistence().Ok());
  for (int32_t value = 200; value < 220; ++value) {
    const uint64_t before = probe::Allocations();
    frameWithAChange(value);
    EXPECT_EQ(probe::Allocations() - before, 0u) << "a deferred save written by the store's thread, value " << value;
  }
  // The synchronous write (pause, hide, exit) on the caller's thread.
  for (int32_t value = 300; value < 310; ++value) {
    const uint64_t before = probe::Allocations();
    currency.SetValue(value);
    ASSERT_TRUE(save::FlushPersistence().Ok());
    EXPECT_EQ(probe::Allocations() - before, 0u) << "a flush on the caller's thread, value " << value;
  }
  save::DeferSaves(false);
  // Everything landed: the store on disk holds the last value.
  platform::FileStore reread(dir.Path());
  EXPECT_NE(reread.GetString("DefaultGameState", "").find("\"Value\": 309"), std::string::npos);
}

TEST(SteadyAllocations, AnAnalyticsReportAllocatesNothingOnceItsBuffersHaveGrown) {
  TempDir dir("analytics-allocations");
  platform::FileAppendLog log(dir.Path() + "/analytics.jsonl", 1u << 30);
  LocalAnalyticsSettings settings;
  settings.batchSize = 4;
  LocalAnalytics analytics(log, settings, [](const std::string&) {}, [] { return int64_t{1700000000123}; });
  analytics.Start(AnalyticsSdkOptions{}, "key");
  const AnalyticsParameters parameters = {
      {"CollectibleId", "Pickup_Truck_Long_Name"}, {"ConsecutiveDaysCount", "12"}, {"LevelIndex", "41"}};
  for (int i = 0; i < 12; ++i) analytics.LogEvent("CollectibleUnlocked", parameters);
  const uint64_t before = probe::Allocations();
  for (int i = 0; i < 40; ++i) analytics.LogEvent("CollectibleUnlocked", parameters);  // ten batches written
  EXPECT_EQ(probe::Allocations() - before, 0u);
  EXPECT_EQ(analytics.PendingCount(), 0u);
}

struct Early final : Ondrel::Event<Early> {
  static constexpr const char* kName = "Early";
  explicit Early(int32_t v) : Value{v} {}
  int32_t Value[6];
  void VisitFields(Ondrel::FieldVisitor& v) const override { v.Int("Value", Value[0], false); }
};
struct Late final : Ondrel::Event<Late> {
  static constexpr const char* kName = "Late";
  explicit Late(int32_t v) : Value{v} {}
  int32_t Value[6];
  void VisitFields(Ondrel::FieldVisitor& v) const override { v.Int("Value", Value[0], false); }
};

// Records of every type share the bus's blocks: a type published for the
// first time (a first ad late in a run) takes blocks other records of its
// size left, with its text inside the record, and its listeners' list has
// room already.
TEST(SteadyAllocations, AnEventTypeFirstPublishedLateInARunAllocatesNothing) {
  static_assert(sizeof(Early) == sizeof(Late));
  int heard = 0;
  Ondrel::Subscription onLate = Late::Subscribe([&](const Late& e) {
    ++heard;
    Early(e.Value[0]).Invoke();  // queued behind, while Late is delivered
  });
  Ondrel::Subscription onProcessed = Ondrel::EventProcessed::Subscribe([](const Ondrel::EventProcessed&) {});
  for (int32_t i = 0; i < 8; ++i) Early(i).Invoke();
  AdStarted().Invoke();
  AdLureShown("Revive").Invoke();  // a record of an ad's size
  const uint64_t before = probe::Allocations();
  for (int32_t i = 0; i < 4; ++i) Late(i).Invoke();
  AdRequested(AdType::Rewarded, "MultiplyCurrency").Invoke();  // a text past the short-string room
  AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
  EXPECT_EQ(probe::Allocations() - before, 0u);
  EXPECT_EQ(heard, 4);
  EXPECT_EQ(Early::Last()->Value[0], 3);
  EXPECT_EQ(AdFinished::Last()->SourceId, "MultiplyCurrency");
}

// Plays the scene GameApp builds with the built-in player, the developer
// event log written, and keeps the stacks of the allocations from the second
// level's start on.
struct SteadyPlay {
  int levelsStarted = 0;
  uint64_t routineFramesFromHeap = 0;  // routine frames the free lists could not give
  std::vector<probe::Stack> stacks;
};
SteadyPlay PlaySteadily(int levels) {
  TempDir dir("steady-play");
  setenv("LANECODE_ASSETS", LANECODE_ASSETS, 1);
  app::Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 7;
  options.levels = levels;
  options.dataDir = dir.Path();
  options.eventLog = dir.Path() + "/events.jsonl";
  platform::HostOptions hostOptions;
  hostOptions.headless = true;
  std::unique_ptr<platform::Host> host = platform::CreateHost(hostOptions);
  app::GameApp game(options, *host);
  game.Init();
  SteadyPlay play;
  uint64_t fromHeapBefore = 0;
  Ondrel::Subscription started = LevelStarted::Subscribe([&](const LevelStarted&) {
    if (++play.levelsStarted != 2) return;
    fromHeapBefore = engine::RoutineFrames::Tally().fromHeap;
    probe::Arm();
  });
  int frames = 0;
  while (game.Frame(1.0 / 60) && ++frames < 60 * 60 * 30 * levels / 4) {
  }
  play.stacks = probe::TakeStacks();
  play.routineFramesFromHeap = engine::RoutineFrames::Tally().fromHeap - fromHeapBefore;
  game.Shutdown();
  return play;
}

TEST(SteadyAllocations, SteadyPlayInTheGameAllocatesNothingForSavesAndAnalytics) {
  const SteadyPlay play = PlaySteadily(4);
  const int levelsStarted = play.levelsStarted;
  const std::vector<probe::Stack>& stacks = play.stacks;
  EXPECT_EQ(play.routineFramesFromHeap, 0u) << "a routine's frame came from the heap";
  ASSERT_GE(levelsStarted, 3) << "the built-in player got too little steady play to judge";

  std::map<std::string, int> mine, events, physics, remaining, routinesTweensPlayers;
  uint64_t otherParts = 0;
  for (const probe::Stack& stack : stacks) {
    if (Names(probe::Stack{{Leaf(stack)}}, kRoutineTweenAndPlayerCode)) ++routinesTweensPlayers[Where(stack)];
    if (Names(stack, kSaveAndAnalyticsCode))
      ++mine[Where(stack)];
    else if (MadeByPhysicsCode(stack))
      ++physics[Where(stack)];
    else if (MadeByEventsCode(stack))
      ++events[Where(stack)];
    else if (Names(stack, kOtherPartsCode))
      ++otherParts;
    else
      ++remaining[Where(stack)];
  }
  std::cout << "steady play, levels 2-" << levelsStarted << ": " << stacks.size() << " allocations, " << otherParts
            << " in car and level instantiation, lanes, physics and subscriptions\n";
  std::vector<std::pair<int, std::string>> sorted;
  for (const auto& [where, count] : remaining) sorted.emplace_back(count, where);
  std::sort(sorted.rbegin(), sorted.rend());
  for (const auto& [count, where] : sorted) std::cout << "  " << count << "  " << where << "\n";
  for (const auto& [where, count] : mine) ADD_FAILURE() << count << " allocations in the save or analytics code: " << where;
  for (const auto& [where, count] : physics) ADD_FAILURE() << count << " allocations in the physics structures: " << where;
  for (const auto& [where, count] : events)
    ADD_FAILURE() << count << " allocations in the bus, the event log, the ad services or the labels: " << where;
  for (const auto& [where, count] : routinesTweensPlayers)
    ADD_FAILURE() << count << " allocations in a routine, a tween, the journal or a built-in player: " << where;
}

// The code of the pools, the level and its cars, named by the frame nearest
// the allocation that is the game's own.
const std::vector<std::string> kLevelAndCarCode = {
    "engine::Scene::",          "engine::GameObject::",     "CarSpawner::",          "CarSpawnStrategy::",
    "DefaultCarSpawnStrategy::", "IdleCarSpawnStrategy::",  "CustomCarSpawnStrategy::", "Lane::",
    "LevelCars::",              "LevelSpawner::",           "RoadSlot::",            "SegmentSlot::",
    "LevelProgressManager::",   "FeedbackGraphic<",         "FeedbackMessage::",     "FeedbackImage::",
    "CloseCallUtils::",         "ComponentSubscriptions::", "engine::ReservedVector<",
};
// Counted with the routines, not here: the frame a routine of this code is
// given when it starts (the coroutine's own function allocates it; its body
// runs as "[clone .actor]").
const std::vector<std::string> kRoutineFrames = {
    "CarSpawner::SpawnRoutine()", "CarSpawner::WarmRoutine()", "Lane::GiveControlLater(engine::Handle<Car>, float)",
    "LevelProgressManager::FinishLevel()", "LevelSpawner::WarmRoutine()",
};

// From the second level on, nothing of it allocates: no template is copied
// (every layout, road, roadside piece, car and pop-up is copied ahead), no
// wave's plan is made on the heap, no list of the spawner, the lanes or the
// pools grows. Over a dozen levels, so that layouts unlocked later are
// built from their pools too. An event record (the bus's, aligned storage)
// that a call of this code puts in the bus's queue is the bus's own.
TEST(SteadyAllocations, SteadyPlayInTheGameAllocatesNothingForTheLevelItsCarsAndThePools) {
#if defined(__OPTIMIZE__)
  GTEST_SKIP() << "an optimized build folds the bus's templates into their callers, whose names then cover the bus's "
                  "allocations: whose code allocated is read in a build without optimization";
#endif
  const SteadyPlay play = PlaySteadily(12);
  ASSERT_GE(play.levelsStarted, 10) << "the built-in player got too little steady play to judge";
  std::map<std::string, int> mine;
  for (const probe::Stack& stack : play.stacks) {
    if (!stack.frames.empty() && stack.frames.front().find("align_val_t") != std::string::npos) continue;
    const std::string frame = Leaf(stack);
    if (std::find(kRoutineFrames.begin(), kRoutineFrames.end(), frame) != kRoutineFrames.end()) continue;
    for (const std::string& code : kLevelAndCarCode)
      if (frame.rfind(code, 0) == 0) {
        ++mine[Where(stack)];
        break;
      }
  }
  for (const auto& [where, count] : mine) ADD_FAILURE() << count << " allocations in the level and car code: " << where;
}

}  // namespace

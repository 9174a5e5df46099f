/*
 * Gathers figures about a run from game events, frame costs and samples of the road, and turns
 * them into a JSON report. A level's start appends a record, and the handlers then add to the last
 * record while it is unfinished; a finish closes it and a revive opens it again. Crashes are the
 * exception, as they stay with the level in which their first report came. Frame costs go into
 * logarithmic buckets, from which the quantiles are estimated when the report is made.
 */
#include "app/report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "engine/camera/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/heap/heap_count.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "level/road_view.hpp"

namespace app {

// Sixteen buckets to each factor of ten, counted from one microsecond. A frame of 16.667 ms is
// 16667 microseconds; its log10 is about 4.22, which times 16 gives bucket 67 before the clamp.
int FrameCostStats::Bucket(double seconds) {
  const double micro = seconds * 1e6;
  // Written as a negated test so that NaN lands in bucket 0 as well, along with zero and negative
  // times, whose logarithm could not be used.
  if (!(micro > 1)) return 0;
  const int b = static_cast<int>(std::log10(micro) * 16);
  return std::clamp(b, 0, kBuckets - 1);
}

// The inverse of Bucket, taken at the upper edge: bucket 67 ends at 10^(68/16) microseconds, about
// 17.8 ms.
double FrameCostStats::BucketTop(int bucket) { return std::pow(10.0, (bucket + 1) / 16.0) * 1e-6; }

void FrameCostStats::Record(double seconds, uint64_t allocations) {
  ++buckets_[static_cast<size_t>(Bucket(seconds))];
  ++count_;
  allocations_ += allocations;
  if (allocations > 0) ++framesWithAllocations_;
  sum_ += seconds;
  max_ = std::max(max_, seconds);
}

// Walks up the buckets until they hold the wanted share of frames. With 5 frames and q = 0.5,
// wanted is ceil(2.5) = 3, so the answer comes from the bucket of the third fastest frame.
double FrameCostStats::QuantileSeconds(double q) const {
  if (count_ == 0) return 0;
  const auto wanted = static_cast<int64_t>(std::ceil(q * static_cast<double>(count_)));
  int64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += buckets_[static_cast<size_t>(b)];
    // The bucket's top may lie above every time recorded, so the true maximum caps the estimate.
    if (seen >= wanted) return std::min(BucketTop(b), max_);
  }
  return max_;
}

// The handlers are bound to this object's address, so the report must stay where it is while the
// subscriptions live.
RunReport::RunReport() {
  subscriptions_.Add(LevelStarted::Subscribe<&RunReport::OnLevelStarted>(this));
  subscriptions_.Add(LevelFinished::Subscribe<&RunReport::OnLevelFinished>(this));
  subscriptions_.Add(CarPassed::Subscribe<&RunReport::OnCarPassed>(this));
  subscriptions_.Add(CarSteerCompleted::Subscribe<&RunReport::OnCarSteerCompleted>(this));
  subscriptions_.Add(CarCrashed::Subscribe<&RunReport::OnCarCrashed>(this));
  subscriptions_.Add(CarTimedOut::Subscribe<&RunReport::OnCarTimedOut>(this));
  subscriptions_.Add(ReviveUsed::Subscribe<&RunReport::OnReviveUsed>(this));
  subscriptions_.Add(SwipeEndDetected::Subscribe<&RunReport::OnSwipeEndDetected>(this));
  subscriptions_.Add(LevelSpawned::Subscribe<&RunReport::OnLevelSpawned>(this));
  ExpectLevels(64);
  crashGroup_.reserve(4);
}

RunReport::~RunReport() = default;

void RunReport::RecordFrame(double seconds, uint64_t allocations) {
  frames_.Record(seconds, allocations);
  // Steady figures begin once a second level has started, which keeps the frames of startup and
  // the first level out of them.
  if (levels_.size() >= 2) steadyFrames_.Record(seconds, allocations);
}

// The record that events count towards, or null before the first level and between a finish and
// the next start or revive. The pointer is into levels_, so it must not be kept past the next
// push_back.
LevelRecord* RunReport::Current() {
  if (levels_.empty() || levels_.back().finished) return nullptr;
  return &levels_.back();
}

// Arrives before the level has a record, so the road's details wait in members until
// OnLevelStarted copies them.
void RunReport::OnLevelSpawned(const LevelSpawned& e) {
  roadHandMade_ = e.CustomLevel.IsAlive();
  roadLayout_ = e.LayoutIndex;
}

void RunReport::OnLevelStarted(const LevelStarted& e) {
  LevelRecord r;
  r.index = e.LevelIndex;
  r.handMade = roadHandMade_;
  r.layout = roadLayout_;
  r.requiredPasses = e.RequiredProgress;
  r.startTime = engine::Time::GameTime();
  levels_.push_back(r);
}

namespace {
// The number the player sees for a level index: one more, in 64 bits, so the
// last index of all has its number too.
long long LevelNumber(int index) { return static_cast<long long>(index) + 1; }

const char* ResultName(LevelResult r) {
  switch (r) {
    case LevelResult::Failed: return "Failed";
    case LevelResult::Completed: return "Completed";
    case LevelResult::Exited: return "Exited";
  }
  return "Failed";
}
}  // namespace

// The first finish of a level is its result; later ones (a time-out while
// the completion is pending) are not counted again.
// The level goes on: it is no longer finished, and its next finish (or the
// end of the run) decides its result.
void RunReport::OnReviveUsed(const ReviveUsed&) {
  // A revive counts only for a level that has finished; it undoes that finish, but the failure
  // counted with it stays in failures.
  if (levels_.empty() || !levels_.back().finished) return;
  levels_.back().finished = false;
  ++levels_.back().revives;
  --finishedCount_;
}

void RunReport::OnLevelFinished(const LevelFinished& e) {
  LevelRecord* r = Current();
  if (!r) return;
  if (e.LevelResult == LevelResult::Failed) ++r->failures;
  r->finished = true;
  r->result = e.LevelResult;
  r->score = e.TotalScore;
  // Measured from the level's start, so after a revive the next finish overwrites this with the
  // whole time, including the part before the revive.
  r->duration = engine::Time::GameTime() - r->startTime;
  ++finishedCount_;
  if (printLines_)
    std::printf("level %lld: %s, score %d, passes %d/%d, close calls %d, crashes %d, time-outs %d, %.1f s\n",
                LevelNumber(r->index), ResultName(r->result), r->score, r->passes, r->requiredPasses, r->closeCalls,
                r->crashes, r->timeOuts, r->duration);
}

void RunReport::OnCarPassed(const CarPassed& e) {
  LevelRecord* r = Current();
  if (!r || !e.IsScored) return;
  ++r->passes;
  // Counted on top of passes, so steeredPasses is the part of the scored passes whose car the
  // tracker knows as steered.
  if (cars_.Steered(e.Car.Get())) ++r->steeredPasses;
}

void RunReport::OnSwipeEndDetected(const SwipeEndDetected& e) {
  if (LevelRecord* r = Current(); r && !e.IsOverUI) ++r->swipes;
}

void RunReport::SampleRoad(const engine::Scene& scene) {
  LevelRecord* r = Current();
  const engine::Camera* camera = r ? scene.FindComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  const RoadView view(*camera);
  int shown = 0;
  cars_.ForEachCar([&](const Car& car) {
    const engine::Collider* c = car.GetComponent<engine::Collider>();
    if (c && view.Shows(c->WorldBounds())) ++shown;
  });
  // The first sample sets the minimum outright, since the record's initial value is not a
  // measurement.
  r->carsOnScreenMin = r->screenSamples == 0 ? shown : std::min(r->carsOnScreenMin, shown);
  ++r->screenSamples;
  r->carsOnScreenSum += shown;
  if (shown >= 4) ++r->samplesWithFourCars;
}

void RunReport::OnCarSteerCompleted(const CarSteerCompleted& e) {
  LevelRecord* r = Current();
  if (!r) return;
  ++r->steers;
  if (e.SteerType == SteerType::CloseCall) ++r->closeCalls;
}

// Both cars of a colliding pair report the same crash in the same step;
// the cause is settled with the whole pair, so the count of the first report
// may move when the second arrives.
void RunReport::OnCarCrashed(const CarCrashed& e) {
  const double now = engine::Time::GameTime();
  // Game time stands still within a step, so an exact match marks a further report of the same
  // crash.
  const bool sameCrash = now == lastCrashTime_;
  lastCrashTime_ = now;
  if (!sameCrash) {
    crashGroup_.clear();
    // The level is fixed at the first report: if that crash ends the level, Current is null by the
    // second, which must still reach the same record. With no level open the crash is left out.
    crashLevel_ = Current() ? static_cast<int>(levels_.size()) - 1 : -1;
  }
  crashGroup_.push_back(e.Car);
  if (crashLevel_ < 0) return;
  LevelRecord* r = &levels_[static_cast<size_t>(crashLevel_)];
  // Judged anew over all cars reported so far. If the first car alone is not the player's doing
  // but the pair is, crashes stays 1 while playerCrashes goes from 0 to 1.
  const bool players = cars_.PlayerCaused(crashGroup_, now);
  if (!sameCrash) {
    ++r->crashes;
  } else if (crashGroupIsPlayers_) {
    // Takes back the verdict of the earlier report before the new one is added, so one crash adds
    // at most one to playerCrashes.
    --r->playerCrashes;
  }
  if (players) ++r->playerCrashes;
  crashGroupIsPlayers_ = players;
}

void RunReport::OnCarTimedOut(const CarTimedOut&) {
  if (LevelRecord* r = Current()) ++r->timeOuts;
}

namespace {
// A negative time means the moment was not measured and becomes null, to tell it from a real zero.
nlohmann::json Milliseconds(double seconds) { return seconds < 0 ? nlohmann::json() : nlohmann::json(seconds * 1e3); }

// Allocation figures are null where the program does not count them.
nlohmann::json FramesJson(const FrameCostStats& f) {
  const bool counted = engine::heap::IsCounting();
  // At least 1, so a run without frames divides by one and not by zero.
  const double frames = static_cast<double>(std::max<int64_t>(f.Count(), 1));
  return {{"frames", f.Count()},
          {"meanMs", f.MeanSeconds() * 1e3},
          {"p50Ms", f.QuantileSeconds(0.5) * 1e3},
          {"p99Ms", f.QuantileSeconds(0.99) * 1e3},
          {"maxMs", f.MaxSeconds() * 1e3},
          {"allocations", counted ? nlohmann::json(f.Allocations()) : nlohmann::json()},
          {"allocationsPerFrame", counted ? nlohmann::json(static_cast<double>(f.Allocations()) / frames) : nlohmann::json()},
          {"framesWithAllocations", counted ? nlohmann::json(f.FramesWithAllocations()) : nlohmann::json()}};
}
}  // namespace

std::string RunReport::ToJson(double gameSeconds, double realSeconds) const {
  nlohmann::json levels = nlohmann::json::array();
  int completed = 0, failed = 0, score = 0, passes = 0, closeCalls = 0, crashes = 0, timeOuts = 0;
  for (const LevelRecord& r : levels_) {
    // A level still open has no result yet, so it appears neither in the list nor in the totals.
    if (!r.finished) continue;
    levels.push_back({{"index", r.index},
                      {"level", LevelNumber(r.index)},
                      {"handMade", r.handMade},
                      {"layout", r.layout},
                      {"result", ResultName(r.result)},
                      {"score", r.score},
                      {"requiredPasses", r.requiredPasses},
                      {"passes", r.passes},
                      {"closeCalls", r.closeCalls},
                      {"laneChanges", r.steers},
                      {"swipes", r.swipes},
                      {"steeredPasses", r.steeredPasses},
                      {"crashes", r.crashes},
                      {"crashesByPlayer", r.playerCrashes},
                      {"crashesWithoutPlayer", r.crashes - r.playerCrashes},
                      {"timeOuts", r.timeOuts},
                      {"failures", r.failures},
                      {"revives", r.revives},
                      {"duration", r.duration},
                      {"carsOnScreen",
                       {{"mean", r.screenSamples ? static_cast<double>(r.carsOnScreenSum) / r.screenSamples : 0.0},
                        {"min", r.carsOnScreenMin},
                        {"shareWithFour",
                         r.screenSamples ? static_cast<double>(r.samplesWithFourCars) / r.screenSamples : 0.0}}}});
    (r.result == LevelResult::Completed ? completed : failed) += 1;
    score += r.score;
    passes += r.passes;
    closeCalls += r.closeCalls;
    crashes += r.crashes;
    timeOuts += r.timeOuts;
  }
  nlohmann::json doc = {
      {"player", player_.empty() ? nlohmann::json(nullptr) : nlohmann::json(player_)},
      {"levels", levels},
      {"totals",
       {{"levels", completed + failed},
        {"completed", completed},
        {"failed", failed},
        {"score", score},
        {"passes", passes},
        {"closeCalls", closeCalls},
        {"crashes", crashes},
        {"timeOuts", timeOuts},
        {"gameSeconds", gameSeconds},
        {"realSeconds", realSeconds},
        {"realTimeFactor", realSeconds > 0 ? gameSeconds / realSeconds : 0.0}}},
      {"loop", loop_.ToJson()},
      {"frameCost", FramesJson(frames_)},
      {"steadyFrameCost", FramesJson(steadyFrames_)},
      {"startup",
       {{"hostReadyMs", Milliseconds(startup_.hostReady)},
        {"gameBuiltMs", Milliseconds(startup_.gameBuilt)},
        {"firstFrameMs", Milliseconds(startup_.firstFrame)}}}};
  return doc.dump(2) + "\n";
}

bool RunReport::Write(const std::string& path, double gameSeconds, double realSeconds, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot open the report file " + path;
    return false;
  }
  out << ToJson(gameSeconds, realSeconds);
  // Pushes the buffered text out now, so that a failed write shows in the check below and not
  // unnoticed in the destructor.
  out.flush();
  if (!out) {
    error = "writing the report file " + path + " failed";
    return false;
  }
  return true;
}

}  // namespace app

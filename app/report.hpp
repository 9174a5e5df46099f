#pragma once
// What happened in a run, level by level: result, score, passes, close
// calls, crashes and time-outs, the level's length in game time; and what a
// frame cost in real time. Written as JSON for --report and printed as one
// line per finished level.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay_loop_tally.hpp"
#include "app/car_history.hpp"
#include "cars/component_subscriptions.hpp"
#include "core/enums.hpp"

class Car;
struct LevelSpawned;
struct LevelStarted;
struct LevelFinished;
struct CarPassed;
struct CarSteerCompleted;
struct CarCrashed;
struct CarTimedOut;
struct ReviveUsed;
struct SwipeEndDetected;
namespace engine {
class Scene;
}

namespace app {

struct LevelRecord {
  int index = 0;
  bool handMade = false;  // a scripted level rather than a generated one
  int layout = 0;         // the layout index of its road
  bool finished = false;
  LevelResult result = LevelResult::Failed;
  int score = 0;
  int requiredPasses = 0;
  int passes = 0;
  int closeCalls = 0;
  int steers = 0;
  int swipes = 0;          // the player's swipes on the road (not over the interface)
  int steeredPasses = 0;   // scored passes of cars the player had swiped
  int crashes = 0;
  int playerCrashes = 0;   // crashes put down to a swipe (see CarHistory)
  int timeOuts = 0;
  int failures = 0;        // failed finishes, each offered a revive
  int revives = 0;  // a revive reopens the level: its last finish is its result
  // Cars on screen while the level is played, sampled a few times a second.
  int screenSamples = 0;
  int carsOnScreenSum = 0;
  int carsOnScreenMin = 0;
  int samplesWithFourCars = 0;
  double startTime = 0;
  double duration = 0;  // game seconds from start to finish
};

// Frame costs in a fixed log-scale histogram, so recording a frame never
// allocates, and the heap allocations the frames made.
class FrameCostStats {
 public:
  void Record(double seconds, uint64_t allocations = 0);
  int64_t Count() const { return count_; }
  uint64_t Allocations() const { return allocations_; }
  int64_t FramesWithAllocations() const { return framesWithAllocations_; }
  double MeanSeconds() const { return count_ ? sum_ / static_cast<double>(count_) : 0; }
  double MaxSeconds() const { return max_; }
  // Upper edge of the bucket that holds the quantile (0..1).
  double QuantileSeconds(double q) const;

 private:
  static constexpr int kBuckets = 256;  // 1 µs to ~10 s, 16 buckets per factor of 10
  static int Bucket(double seconds);
  static double BucketTop(int bucket);
  std::array<int64_t, kBuckets> buckets_{};
  int64_t count_ = 0;
  uint64_t allocations_ = 0;
  int64_t framesWithAllocations_ = 0;
  double sum_ = 0;
  double max_ = 0;
};

// Seconds from the program's start to each step of starting up; negative
// for a step that did not happen (no screen: no frame shown).
struct StartupTimes {
  double hostReady = -1;   // window and GL context (or the headless host)
  double gameBuilt = -1;   // store, content, scene, screens and renderer
  double firstFrame = -1;  // the first frame on screen
};

class RunReport {
 public:
  RunReport();
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  // A frame's real cost and the heap allocations it made (0 where the
  // program does not count them).
  void RecordFrame(double seconds, uint64_t allocations = 0);
  // Counts the cars the scene's camera shows, if a level is being played.
  void SampleRoad(const engine::Scene& scene);
  // Who played the run (the built-in player's skill), for the report.
  void SetPlayer(std::string player) { player_ = std::move(player); }
  int FinishedLevelCount() const { return finishedCount_; }
  // Room for the records of a run of this many levels, its retries
  // included, so that a level's start allocates nothing for its record.
  void ExpectLevels(size_t count) { levels_.reserve(count + count / 4 + 8); }
  const std::vector<LevelRecord>& Levels() const { return levels_; }
  const FrameCostStats& Frames() const { return frames_; }
  // The frames from the start of the second level on, once every screen
  // and every kind of car has been seen at least once: steady play.
  const FrameCostStats& SteadyFrames() const { return steadyFrames_; }
  const LoopTally& Loop() const { return loop_; }
  // Prints each level's line to stdout as it finishes.
  void SetPrintLines(bool print) { printLines_ = print; }
  void SetStartup(const StartupTimes& startup) { startup_ = startup; }
  std::string ToJson(double gameSeconds, double realSeconds) const;
  bool Write(const std::string& path, double gameSeconds, double realSeconds, std::string& error) const;

 private:
  void OnLevelStarted(const LevelStarted& e);
  void OnLevelFinished(const LevelFinished& e);
  void OnCarPassed(const CarPassed& e);
  void OnCarSteerCompleted(const CarSteerCompleted& e);
  void OnCarCrashed(const CarCrashed& e);
  void OnCarTimedOut(const CarTimedOut& e);
  void OnReviveUsed(const ReviveUsed& e);
  void OnSwipeEndDetected(const SwipeEndDetected& e);
  void OnLevelSpawned(const LevelSpawned& e);
  LevelRecord* Current();

  std::vector<LevelRecord> levels_;
  FrameCostStats frames_;
  FrameCostStats steadyFrames_;
  int finishedCount_ = 0;
  bool printLines_ = true;
  StartupTimes startup_;
  double lastCrashTime_ = -1;
  std::vector<engine::Handle<Car>> crashGroup_;  // the cars of the latest crash
  bool crashGroupIsPlayers_ = false;
  int crashLevel_ = -1;  // the record it is counted in (finished, maybe, by its first report)
  std::string player_;
  bool roadHandMade_ = false;  // the road built last belongs to a hand-made level
  int roadLayout_ = 0;
  CarHistory cars_;
  ComponentSubscriptions subscriptions_;
  LoopTally loop_;
};

}  // namespace app

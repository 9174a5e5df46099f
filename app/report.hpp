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
#include "cars/component_subscriptions.hpp"
#include "core/enums.hpp"

struct LevelStarted;
struct LevelFinished;
struct CarPassed;
struct CarSteerCompleted;
struct CarCrashed;
struct CarTimedOut;
struct ReviveUsed;

namespace app {

struct LevelRecord {
  int index = 0;
  bool finished = false;
  LevelResult result = LevelResult::Failed;
  int score = 0;
  int requiredPasses = 0;
  int passes = 0;
  int closeCalls = 0;
  int steers = 0;
  int crashes = 0;
  int timeOuts = 0;
  int revives = 0;  // a revive reopens the level: its last finish is its result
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
  int FinishedLevelCount() const { return finishedCount_; }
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
  LevelRecord* Current();

  std::vector<LevelRecord> levels_;
  FrameCostStats frames_;
  FrameCostStats steadyFrames_;
  int finishedCount_ = 0;
  bool printLines_ = true;
  StartupTimes startup_;
  double lastCrashTime_ = -1;
  ComponentSubscriptions subscriptions_;
  LoopTally loop_;
};

}  // namespace app

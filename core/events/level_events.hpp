#pragma once
// A level's life: start request, road built, start, progress, finish, summary, transition and pause.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

class CustomLevel;
class EnvironmentSet;

struct LevelStartRequested final : Ondrel::Event<LevelStartRequested> {
  static constexpr const char* kName = "LevelStartRequested";
  explicit LevelStartRequested(int32_t index) : Index(index) {}
  int32_t Index;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct LevelSpawned final : Ondrel::Event<LevelSpawned> {
  static constexpr const char* kName = "LevelSpawned";
  LevelSpawned(int32_t layoutIndex, engine::Handle<::EnvironmentSet> environmentSet,
               engine::Handle<::CustomLevel> customLevel)
      : LayoutIndex(layoutIndex), EnvironmentSet(std::move(environmentSet)), CustomLevel(std::move(customLevel)) {}
  int32_t LayoutIndex;
  engine::Handle<::EnvironmentSet> EnvironmentSet;
  engine::Handle<::CustomLevel> CustomLevel;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct LevelStarted final : Ondrel::Event<LevelStarted> {
  static constexpr const char* kName = "LevelStarted";
  LevelStarted(int32_t levelIndex, int32_t requiredProgress, float difficulty)
      : LevelIndex(levelIndex), RequiredProgress(requiredProgress), Difficulty(difficulty) {}
  int32_t LevelIndex;
  int32_t RequiredProgress;
  float Difficulty;
  // The level number shown to the player: index 0 is level 1 (saturating,
  // like every persisted number: the last index shows the largest number).
  int32_t DisplayIndex() const { return LevelIndex < INT32_MAX ? LevelIndex + 1 : INT32_MAX; }
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct LevelProgressAdded final : Ondrel::Event<LevelProgressAdded> {
  static constexpr const char* kName = "LevelProgressAdded";
  LevelProgressAdded(int32_t progress, int32_t totalProgress, int32_t requiredProgress)
      : Progress(progress), TotalProgress(totalProgress), RequiredProgress(requiredProgress) {}
  int32_t Progress;
  int32_t TotalProgress;
  int32_t RequiredProgress;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct LevelFinished final : Ondrel::Event<LevelFinished> {
  static constexpr const char* kName = "LevelFinished";
  LevelFinished(int32_t levelIndex, ::LevelResult levelResult, int32_t totalScore)
      : LevelIndex(levelIndex), LevelResult(levelResult), TotalScore(totalScore) {}
  int32_t LevelIndex;
  ::LevelResult LevelResult;
  int32_t TotalScore;
  // The level number shown to the player: index 0 is level 1 (saturating,
  // like every persisted number: the last index shows the largest number).
  int32_t DisplayIndex() const { return LevelIndex < INT32_MAX ? LevelIndex + 1 : INT32_MAX; }
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct LevelSummaryStarted final : Ondrel::Event<LevelSummaryStarted> {
  static constexpr const char* kName = "LevelSummaryStarted";
  LevelSummaryStarted() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct LevelSummaryFinished final : Ondrel::Event<LevelSummaryFinished> {
  static constexpr const char* kName = "LevelSummaryFinished";
  LevelSummaryFinished() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct LevelTransitionStarted final : Ondrel::Event<LevelTransitionStarted> {
  static constexpr const char* kName = "LevelTransitionStarted";
  LevelTransitionStarted() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct LevelTransitionFinished final : Ondrel::Event<LevelTransitionFinished> {
  static constexpr const char* kName = "LevelTransitionFinished";
  LevelTransitionFinished() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct PauseToggled final : Ondrel::Event<PauseToggled> {
  static constexpr const char* kName = "PauseToggled";
  explicit PauseToggled(bool isPaused) : IsPaused(isPaused) {}
  bool IsPaused;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

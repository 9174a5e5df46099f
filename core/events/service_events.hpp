#pragma once
// Persistence, daily activity and the analytics pipeline.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/analytics_parameters.hpp"
#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

class Savable;

struct SavableChanged final : Ondrel::Event<SavableChanged> {
  static constexpr const char* kName = "SavableChanged";
  explicit SavableChanged(engine::Handle<::Savable> savable) : Savable(std::move(savable)) {}
  engine::Handle<::Savable> Savable;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct PrefsChanged final : Ondrel::Event<PrefsChanged> {
  static constexpr const char* kName = "PrefsChanged";
  PrefsChanged() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

// The saved data could not be written (a full disk, a read-only folder, a
// full browser storage); the game plays on and retries. Published once per
// run of failures, on the main thread, by the program that watches the
// outcome of the writes.
struct SaveFailed final : Ondrel::Event<SaveFailed> {
  static constexpr const char* kName = "SaveFailed";
  explicit SaveFailed(std::string error) : Error(std::move(error)) {}
  std::string Error;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

// A write succeeded again after SaveFailed: everything is saved.
struct SaveRecovered final : Ondrel::Event<SaveRecovered> {
  static constexpr const char* kName = "SaveRecovered";
  SaveRecovered() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct DailyActivityDetected final : Ondrel::Event<DailyActivityDetected> {
  static constexpr const char* kName = "DailyActivityDetected";
  DailyActivityDetected(bool isFirstDailySession, int32_t consecutiveDaysCount)
      : IsFirstDailySession(isFirstDailySession), ConsecutiveDaysCount(consecutiveDaysCount) {}
  bool IsFirstDailySession;
  int32_t ConsecutiveDaysCount;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct AnalyticsParameterRegistered final : Ondrel::Event<AnalyticsParameterRegistered> {
  static constexpr const char* kName = "AnalyticsParameterRegistered";
  AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc)
      : Name(std::move(name)), ValueFunc(std::move(valueFunc)) {}
  std::string Name;
  std::function<std::string()> ValueFunc;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct AnalyticsEventInvoked final : Ondrel::Event<AnalyticsEventInvoked> {
  static constexpr const char* kName = "AnalyticsEventInvoked";
  AnalyticsEventInvoked(AnalyticsText eventId, AnalyticsParameters parameters)
      : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}
  AnalyticsText EventId;
  AnalyticsParameters Parameters;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

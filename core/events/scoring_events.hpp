/*
 * Defines two scoring events that carry their data by value, so a listener needs no access to
 * whatever keeps the score. Each names itself through kName and lists its fields in VisitFields.
 */
#pragma once
// Score and combo.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

struct ScoreAdded final : Ondrel::Event<ScoreAdded> {
  static constexpr const char* kName = "ScoreAdded";
  ScoreAdded(int32_t score, int32_t totalScore, engine::Vec3 sourcePosition)
      : Score(score), TotalScore(totalScore), SourcePosition(sourcePosition) {}
  int32_t Score;
  int32_t TotalScore;
  engine::Vec3 SourcePosition;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct ComboMultiplierChanged final : Ondrel::Event<ComboMultiplierChanged> {
  static constexpr const char* kName = "ComboMultiplierChanged";
  explicit ComboMultiplierChanged(int32_t comboMultiplier) : ComboMultiplier(comboMultiplier) {}
  int32_t ComboMultiplier;
  // ScoreAdded has no such override and keeps the base's answer.
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

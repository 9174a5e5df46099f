#pragma once
// Rewarded advertisements: requests, their start and outcome, and offers shown.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

struct AdRequested final : Ondrel::Event<AdRequested> {
  static constexpr const char* kName = "AdRequested";
  AdRequested(::AdType adType, std::string sourceId) : AdType(adType), SourceId(std::move(sourceId)) {}
  ::AdType AdType;
  std::string SourceId;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct AdStarted final : Ondrel::Event<AdStarted> {
  static constexpr const char* kName = "AdStarted";
  AdStarted() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct AdFinished final : Ondrel::Event<AdFinished> {
  static constexpr const char* kName = "AdFinished";
  AdFinished(::AdType adType, ::AdResult adResult, std::string sourceId)
      : AdType(adType), AdResult(adResult), SourceId(std::move(sourceId)) {}
  ::AdType AdType;
  ::AdResult AdResult;
  std::string SourceId;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct AdLureShown final : Ondrel::Event<AdLureShown> {
  static constexpr const char* kName = "AdLureShown";
  explicit AdLureShown(std::string sourceId) : SourceId(std::move(sourceId)) {}
  std::string SourceId;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

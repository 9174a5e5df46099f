#pragma once
// Rewarded advertisements: requests, their start and outcome, and offers shown.
// A source id is kept inside the record (an AnalyticsText, as the id is
// reported), so publishing one copies no text onto the heap.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/analytics_parameters.hpp"
#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

struct AdRequested final : Ondrel::Event<AdRequested> {
  static constexpr const char* kName = "AdRequested";
  AdRequested(::AdType adType, std::string_view sourceId) : AdType(adType), SourceId(sourceId) {}
  ::AdType AdType;
  AnalyticsText SourceId;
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
  AdFinished(::AdType adType, ::AdResult adResult, std::string_view sourceId)
      : AdType(adType), AdResult(adResult), SourceId(sourceId) {}
  ::AdType AdType;
  ::AdResult AdResult;
  AnalyticsText SourceId;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct AdLureShown final : Ondrel::Event<AdLureShown> {
  static constexpr const char* kName = "AdLureShown";
  explicit AdLureShown(std::string_view sourceId) : SourceId(sourceId) {}
  AnalyticsText SourceId;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

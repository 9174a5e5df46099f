#pragma once
// Crash, revive and the feedback they ask for.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

struct ReviveUsed final : Ondrel::Event<ReviveUsed> {
  static constexpr const char* kName = "ReviveUsed";
  ReviveUsed() = default;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct ReviveDeclined final : Ondrel::Event<ReviveDeclined> {
  static constexpr const char* kName = "ReviveDeclined";
  ReviveDeclined() = default;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CameraBlinkRequested final : Ondrel::Event<CameraBlinkRequested> {
  static constexpr const char* kName = "CameraBlinkRequested";
  CameraBlinkRequested() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CameraShakeRequested final : Ondrel::Event<CameraShakeRequested> {
  static constexpr const char* kName = "CameraShakeRequested";
  explicit CameraShakeRequested(float intensity) : Intensity(intensity) {}
  float Intensity;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct VibrationRequested final : Ondrel::Event<VibrationRequested> {
  static constexpr const char* kName = "VibrationRequested";
  explicit VibrationRequested(::VibrationType vibrationType) : VibrationType(vibrationType) {}
  ::VibrationType VibrationType;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

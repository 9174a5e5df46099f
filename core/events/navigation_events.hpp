#pragma once
// Moves between screens and interface-wide changes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

struct BackToHomeRequested final : Ondrel::Event<BackToHomeRequested> {
  static constexpr const char* kName = "BackToHomeRequested";
  BackToHomeRequested() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CollectionPanelRequested final : Ondrel::Event<CollectionPanelRequested> {
  static constexpr const char* kName = "CollectionPanelRequested";
  CollectionPanelRequested() = default;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct SettingsPanelRequested final : Ondrel::Event<SettingsPanelRequested> {
  static constexpr const char* kName = "SettingsPanelRequested";
  SettingsPanelRequested() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct DeveloperPanelRequested final : Ondrel::Event<DeveloperPanelRequested> {
  static constexpr const char* kName = "DeveloperPanelRequested";
  DeveloperPanelRequested() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

// Developer mode's "Save replay": the app writes the replay of the run so
// far (a file in the data folder, a download in the browser).
struct ReplaySaveRequested final : Ondrel::Event<ReplaySaveRequested> {
  static constexpr const char* kName = "ReplaySaveRequested";
  ReplaySaveRequested() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

// The settings screen's "Back up progress" and "Restore progress".
struct ProgressBackupRequested final : Ondrel::Event<ProgressBackupRequested> {
  static constexpr const char* kName = "ProgressBackupRequested";
  ProgressBackupRequested() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct ProgressRestoreRequested final : Ondrel::Event<ProgressRestoreRequested> {
  static constexpr const char* kName = "ProgressRestoreRequested";
  ProgressRestoreRequested() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct PolicyAccepted final : Ondrel::Event<PolicyAccepted> {
  static constexpr const char* kName = "PolicyAccepted";
  PolicyAccepted() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct RatingSubmitted final : Ondrel::Event<RatingSubmitted> {
  static constexpr const char* kName = "RatingSubmitted";
  explicit RatingSubmitted(int32_t rating) : Rating(rating) {}
  int32_t Rating;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct ReferenceResolutionChanged final : Ondrel::Event<ReferenceResolutionChanged> {
  static constexpr const char* kName = "ReferenceResolutionChanged";
  ReferenceResolutionChanged() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

// Motion is reduced (the setting, or the device's preference) or back to full.
struct ReducedMotionChanged final : Ondrel::Event<ReducedMotionChanged> {
  static constexpr const char* kName = "ReducedMotionChanged";
  explicit ReducedMotionChanged(bool isReduced) : IsReduced(isReduced) {}
  bool IsReduced;
  // The state last announced; full motion before any announcement.
  static bool IsMotionReduced() {
    const ReducedMotionChanged* last = Last();
    return last && last->IsReduced;
  }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct LocalizationChanged final : Ondrel::Event<LocalizationChanged> {
  static constexpr const char* kName = "LocalizationChanged";
  LocalizationChanged() = default;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

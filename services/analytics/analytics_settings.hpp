#pragma once
// The tunables of the analytics pipeline, read from the "AnalyticsSettings"
// asset in the "Analytics" folder (assets/services/Analytics/): how many
// reports wait for the policy, how the local backend batches, and where and
// how much it keeps. A member of the wrong type or out of range rejects the
// asset, naming the member; the defaults below then serve.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources.hpp"
#include "services/keys/device_platform.hpp"

class AnalyticsSettings final : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "AnalyticsSettings";
  // The folder that holds the one asset (the whole bundle is searched).
  static constexpr const char* ResourcesFolder = "Analytics";

  // The phone whose analytics key the local backend takes.
  KeyManagement::Internal::DevicePlatform phone = KeyManagement::Internal::DevicePlatform::Android;
  // Reports kept in memory until the privacy policy is accepted.
  size_t heldBeforeConsent = 200;
  // A batch is written once it holds this many reports ...
  size_t batchSize = 20;
  // ... or this many seconds of real time after the last write.
  float flushSeconds = 30;
  // Reports kept in memory while they cannot be written.
  size_t pendingLimit = 1000;
  // The file in the data folder, and its size before it is rotated.
  std::string fileName = "analytics.jsonl";
  uint64_t fileLimitBytes = 4u << 20;
  // The bounds of the browser's queue.
  size_t browserQueueLines = 500;
  size_t browserQueueBytes = 256u << 10;

  static std::unique_ptr<AnalyticsSettings> FromJson(const nlohmann::json& doc, std::string& error);
  // The asset of the bundle, or the defaults when there is none (or more
  // than one, or a rejected one).
  static const AnalyticsSettings& Find();
};

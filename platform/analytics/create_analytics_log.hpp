#pragma once
// The analytics log of this build: a bounded queue in localStorage in the
// browser ("lanecode-analytics"), a file of lines elsewhere ("--analytics-log
// FILE", else the file name in the data folder).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/append_log.hpp"

namespace platform {

struct AnalyticsLogPlace {
  static constexpr const char* kBrowserKey = "lanecode-analytics";

  std::string dataDir;  // the --data-dir option (empty for the default folder)
  std::string file;     // the --analytics-log option (empty for the data folder)
  std::string fileName = "analytics.jsonl";
  uint64_t fileLimitBytes = 4u << 20;
  size_t browserQueueLines = 500;
  size_t browserQueueBytes = 256u << 10;
};

// Null, with the reason in error, when a file named on the command line
// cannot be written. Nothing is created here: the first batch makes the file.
std::unique_ptr<engine::AppendLog> CreateAnalyticsLog(const AnalyticsLogPlace& place, std::string& error);

}  // namespace platform

/*
 * Builds names for data kept aside from a UTC time stamp and a counter, asking the caller's test
 * about each candidate until one is free.
 */
#include "platform/store/side_name.hpp"

#include <ctime>

namespace platform {

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

std::string FreeSideName(const std::string& base, const std::function<bool(const std::string&)>& taken) {
  std::string name = base;
  for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace platform

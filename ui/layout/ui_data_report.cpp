/*
 * Collects interface data problems, printing and storing each distinct line once.
 */
#include "ui/layout/ui_data_report.hpp"

#include <cstdio>
#include <set>

namespace {
// A function-local static exists from its first use, however early a problem arrives.
std::vector<std::string>& Reported() {
  static std::vector<std::string> reported;
  return reported;
}
}  // namespace

void UiDataReport::Problem(std::string_view file, std::string_view key, std::string_view what) {
  static std::set<std::string> seen;
  std::string line = std::string(file) + ": " + std::string(key) + ": " + std::string(what);
  // The whole line is compared, so another key or wording counts as new.
  if (!seen.insert(line).second) return;
  std::fprintf(stderr, "lanecode: %s\n", line.c_str());
  Reported().push_back(std::move(line));
}

const std::vector<std::string>& UiDataReport::Problems() { return Reported(); }

#pragma once
// The interface data's one voice: each problem of a theme or layout file
// (a missing or bad entry) is written to standard error once per run, with
// the file and the key, however often the screens are built.
#include <string>
#include <string_view>
#include <vector>

namespace UiDataReport {
void Problem(std::string_view file, std::string_view key, std::string_view what);
// Every problem reported so far, as "file: key: what" (tests).
const std::vector<std::string>& Problems();
}  // namespace UiDataReport

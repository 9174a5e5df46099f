#pragma once
// The child's account of its saves, written with plain write(2) calls so that
// everything written before a SIGKILL is in the file:
//   "S <length>\n<store text>"  before a save of that store text starts
//   "D\n"                       after that save succeeded
// A record cut short by the kill is ignored.
#include <cstdlib>
#include <optional>
#include <string>

struct CrashLog {
  std::string committed;               // the last store text saved in full
  std::optional<std::string> pending;  // a save that started and did not finish
};

// Reads a log; `committed` starts as the store the child loaded.
inline CrashLog ParseCrashLog(const std::string& log, std::string loaded) {
  CrashLog result{std::move(loaded), std::nullopt};
  size_t at = 0;
  while (at < log.size()) {
    if (log.compare(at, 2, "D\n") == 0) {
      if (result.pending) result.committed = *result.pending;
      result.pending.reset();
      at += 2;
      continue;
    }
    if (log.compare(at, 2, "S ") != 0) break;
    const size_t eol = log.find('\n', at);
    if (eol == std::string::npos) break;
    const size_t length = std::strtoul(log.c_str() + at + 2, nullptr, 10);
    if (eol + 1 + length > log.size()) break;
    result.pending = log.substr(eol + 1, length);
    at = eol + 1 + length;
  }
  return result;
}

#pragma once
// The child's account of its saves, written with plain write(2) calls so that
// everything written before a SIGKILL is in the file:
//   "S <length>\n<store text>"  before a save of that store text starts
//   "D\n"                       after that save succeeded
// A record cut short by the kill is ignored.
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes all of text to the log (the children's side); a log that takes no
// more ends the child at once, status 3, rather than letting it go on unlogged.
inline void WriteAllOrExit(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) std::_Exit(3);
    done += static_cast<size_t>(n);
  }
}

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

// The log of the child that saves as the game does (store_writer_crash_child):
//   "S <length>\n<store text>"  a frame's end handed that text to the writer
//   "C <length>\n<store text>"  that text was put in place as the store
// in the order they happened. A record cut short by the kill is ignored.
struct WriterLog {
  struct Record {
    char kind;  // 'S' or 'C'
    std::string text;
  };
  std::vector<Record> records;
};

inline WriterLog ParseWriterLog(const std::string& log) {
  WriterLog result;
  size_t at = 0;
  while (at + 2 <= log.size() && (log[at] == 'S' || log[at] == 'C') && log[at + 1] == ' ') {
    const size_t eol = log.find('\n', at);
    if (eol == std::string::npos) break;
    const size_t length = std::strtoul(log.c_str() + at + 2, nullptr, 10);
    if (eol + 1 + length > log.size()) break;
    result.records.push_back({log[at], log.substr(eol + 1, length)});
    at = eol + 1 + length;
  }
  return result;
}

// The store texts a kill may leave: the last one put in place (or, when
// none was, the store the child started from), and every text handed over
// after that one was (a write of it may have landed without being logged).
// Anything else is older than the last write that landed, or a mix.
inline std::vector<std::string> TextsAfterAKill(const WriterLog& log, const std::string& before) {
  std::string placed = before;
  size_t lastPlaced = log.records.size();
  for (size_t i = 0; i < log.records.size(); ++i)
    if (log.records[i].kind == 'C') {
      placed = log.records[i].text;
      lastPlaced = i;
    }
  // The hand-over of the placed text: the last one of it before it was placed.
  size_t from = 0;
  if (lastPlaced < log.records.size())
    for (size_t i = 0; i < lastPlaced; ++i)
      if (log.records[i].kind == 'S' && log.records[i].text == placed) from = i + 1;
  std::vector<std::string> texts{placed};
  for (size_t i = from; i < log.records.size(); ++i)
    if (log.records[i].kind == 'S') texts.push_back(log.records[i].text);
  return texts;
}

// Whether the writer put the texts in place in the order they were handed
// over: a text placed after a newer one would bring older progress back.
inline bool PlacedInHandOverOrder(const WriterLog& log) {
  size_t lastHandOver = 0;
  for (size_t i = 0; i < log.records.size(); ++i) {
    if (log.records[i].kind != 'C') continue;
    size_t handOver = 0;
    for (size_t j = 0; j < i; ++j)
      if (log.records[j].kind == 'S' && log.records[j].text == log.records[i].text) handOver = j + 1;
    if (handOver == 0 || handOver < lastHandOver) return false;
    lastHandOver = handOver;
  }
  return true;
}

#pragma once
// --event-log: one JSON line per delivered event (every event but the
// EventProcessed wrappers), in delivery order:
//   {"frame":12,"time":0.2000,"event":"CarSpawned","fields":{"Car":"Sedan(Clone)",...}}
// Objects are named by their scene-object name, or null once destroyed.
// The output is byte-identical for two runs with the same seed.
#include <cstdio>
#include <string>

#include "core/event_bus.hpp"

namespace app {

class EventLog {
 public:
  // Opens the file for writing ("-" is standard output, which a web page
  // reads line by line); false (with the reason) when it cannot.
  bool Open(const std::string& path, std::string& error);
  ~EventLog();
  // Flushes and closes the file; false when any line could not be written.
  bool Close();
  size_t Lines() const { return lines_; }
  // Formats one event as the line the log would hold (without the newline).
  static std::string FormatLine(const Ondrel::AbstractEvent& event, long long frame, double time);
  bool Failed() const { return failed_; }

 private:
  static void OnDelivery(void* self, const Ondrel::AbstractEvent& e);
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  bool observing_ = false;
  size_t lines_ = 0;
  bool failed_ = false;
};

}  // namespace app

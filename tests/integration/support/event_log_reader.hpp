#pragma once
// Reads an --event-log file back: one entry per JSON line, in delivery order;
// lines that are not JSON objects are skipped.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct Entry {
  std::string event;
  nlohmann::json fields;
};

inline std::vector<Entry> ReadLog(const std::filesystem::path& path) {
  std::vector<Entry> entries;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) entries.push_back({j.value("event", ""), j.value("fields", nlohmann::json::object())});
  }
  return entries;
}

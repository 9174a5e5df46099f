/*
 * Plays an attribution service in memory. Initialize needs a developer key, Start then queues one
 * organic answer, and Tick hands the queue to the receiver; a Start without a successful
 * Initialize does nothing.
 */
#include "engine/json_reader.hpp"
#include "services/attribution/local_attribution.hpp"

#include <nlohmann/json.hpp>

void LocalAttribution::Initialize(const std::string& developerKey, const std::string& appId,
                                  AttributionReceiver* notificationReceiver) {
  if (developerKey.empty()) return;
  initialized = true;
  hasAppId = !appId.empty();
  receiver = notificationReceiver;
  Log("initialize", hasAppId ? "developer key and app id set" : "developer key set");
}

void LocalAttribution::Start() {
  // A repeated Start would queue a second conversion.
  if (!initialized || started) return;
  started = true;
  Log("start", "local backend, no network: installs are organic");
  conversions.emplace_back(kOrganicConversion);
}

void LocalAttribution::Log(const std::string& label, const std::string& text) {
  logLines.push_back(label + ": " + text);
  while (logLines.size() > kLogLines) logLines.pop_front();
}

std::map<std::string, std::string> LocalAttribution::ParseNotification(const std::string& text) const {
  std::map<std::string, std::string> members;
  // The payload comes from outside: its nesting is bounded before a member is
  // written back out as text.
  nlohmann::json doc;
  engine::ReadJson(text, doc);
  if (!doc.is_object()) return members;
  // Strings are stored bare and other values as compact JSON, so {"a":"x","n":5} gives x and 5.
  // Invalid UTF-8 is replaced, since dump would otherwise throw.
  for (const auto& [name, value] : doc.items())
    members.emplace(name, value.is_string() ? value.get<std::string>()
                                            : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return members;
}

void LocalAttribution::Tick(float) {
  // The queue is emptied before delivery, so a conversion queued by a callback waits for the next
  // Tick and cannot disturb the loop.
  std::vector<std::string> due = std::move(conversions);
  conversions.clear();
  // The receiver is tested on each pass because a callback may detach it; without one the data is
  // discarded.
  for (const std::string& data : due)
    if (receiver) receiver->OnConversionDataSuccess(data);
}

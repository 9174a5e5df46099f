#pragma once
// The local attribution backend. Without a network there is no campaign to
// attribute an install to, so once started it answers, at the next Tick,
// with the conversion data of an organic install ({"status":"Organic"}). Its
// log is kept in memory, the latest kLogLines lines, for a developer (and a
// test) to read; nothing here is written out, and the keys are only checked
// for presence.
#include <deque>
#include <string>
#include <vector>

#include "services/attribution/attribution_sdk.hpp"

class LocalAttribution final : public AttributionSdk {
 public:
  static constexpr size_t kLogLines = 64;
  static constexpr const char* kOrganicConversion = R"({"status":"Organic"})";

  void Initialize(const std::string& developerKey, const std::string& appId, AttributionReceiver* receiver) override;
  void Start() override;
  bool IsStarted() const override { return started; }
  void DetachReceiver() override { receiver = nullptr; }
  void Log(const std::string& label, const std::string& text) override;
  std::map<std::string, std::string> ParseNotification(const std::string& text) const override;
  void Tick(float unscaledSeconds) override;

  const std::deque<std::string>& LogLines() const { return logLines; }
  bool HasAppId() const { return hasAppId; }

 private:
  AttributionReceiver* receiver = nullptr;
  std::vector<std::string> conversions;  // conversion data waiting for Tick
  std::deque<std::string> logLines;
  bool initialized = false;
  bool hasAppId = false;
  bool started = false;
};

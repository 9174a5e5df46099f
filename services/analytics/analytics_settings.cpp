/*
 * Turns the JSON of the settings asset into an AnalyticsSettings and picks the one the game uses.
 * Each reader handles one member: an absent member keeps its default and counts as success, while
 * a bad one fills error and returns false. FromJson chains the readers, so the first bad member
 * ends the reading and no half-read object gets out. Find then gives the loaded asset or the
 * built-in defaults.
 */
#include "services/analytics/analytics_settings.hpp"

#include <cmath>
#include <vector>

namespace {

using KeyManagement::Internal::DevicePlatform;

template <class T>
bool ReadCount(const nlohmann::json& doc, const char* member, T minimum, T maximum, T& out, std::string& error) {
  auto it = doc.find(member);
  if (it == doc.end()) return true;
  // The comparison is signed, so -1 stays below the minimum instead of wrapping to a huge count. A
  // value written as 20.0 is a floating-point number in JSON terms and is refused too.
  if (!it->is_number_integer() || it->get<int64_t>() < static_cast<int64_t>(minimum) ||
      it->get<int64_t>() > static_cast<int64_t>(maximum)) {
    error = std::string("\"") + member + "\" must be a whole number from " + std::to_string(minimum) + " to " +
            std::to_string(maximum);
    return false;
  }
  out = static_cast<T>(it->get<int64_t>());
  return true;
}

bool ReadSeconds(const nlohmann::json& doc, const char* member, float& out, std::string& error) {
  auto it = doc.find(member);
  if (it == doc.end()) return true;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0 || it->get<double>() > 3600) {
    error = std::string("\"") + member + "\" must be a number of seconds above 0 and at most 3600";
    return false;
  }
  out = it->get<float>();
  return true;
}

bool ReadPhone(const nlohmann::json& doc, DevicePlatform& out, std::string& error) {
  auto it = doc.find("phone");
  if (it == doc.end()) return true;
  // The comma stores the platform and then yields true, so out changes only on an exact match;
  // "Android" with a capital is refused.
  if (it->is_string() && it->get<std::string>() == "android") return out = DevicePlatform::Android, true;
  if (it->is_string() && it->get<std::string>() == "ios") return out = DevicePlatform::IOS, true;
  error = "\"phone\" must be \"android\" or \"ios\"";
  return false;
}

// A plain file name: the setting cannot point the log anywhere but the data folder.
bool ReadFileName(const nlohmann::json& doc, std::string& out, std::string& error) {
  auto it = doc.find("fileName");
  if (it == doc.end()) return true;
  // A value that is not a string becomes an empty name, so the one test below refuses both.
  const std::string name = it->is_string() ? it->get<std::string>() : std::string();
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
      name.find('\0') != std::string::npos || name.size() > 128) {
    error = "\"fileName\" must be a plain file name";
    return false;
  }
  out = name;
  return true;
}

}  // namespace

std::unique_ptr<AnalyticsSettings> AnalyticsSettings::FromJson(const nlohmann::json& doc, std::string& error) {
  auto s = std::make_unique<AnalyticsSettings>();
  // Members are checked one by one, not against each other: batchSize 50 with pendingLimit 10
  // passes here, and the LocalAnalytics constructor raises the limit to 50.
  const bool ok = ReadPhone(doc, s->phone, error) &&
                  ReadCount<size_t>(doc, "heldBeforeConsent", 0, 100000, s->heldBeforeConsent, error) &&
                  ReadCount<size_t>(doc, "batchSize", 1, 10000, s->batchSize, error) &&
                  ReadSeconds(doc, "flushSeconds", s->flushSeconds, error) &&
                  ReadCount<size_t>(doc, "pendingLimit", 1, 1000000, s->pendingLimit, error) &&
                  ReadFileName(doc, s->fileName, error) &&
                  ReadCount<uint64_t>(doc, "fileLimitBytes", 1024, uint64_t{1} << 30, s->fileLimitBytes, error) &&
                  ReadCount<size_t>(doc, "browserQueueLines", 1, 100000, s->browserQueueLines, error) &&
                  ReadCount<size_t>(doc, "browserQueueBytes", 1024, 4u << 20, s->browserQueueBytes, error);
  if (!ok) return nullptr;
  return s;
}

const AnalyticsSettings& AnalyticsSettings::Find() {
  // Static, so the returned reference stays valid after the call.
  static const AnalyticsSettings defaults;
  const std::vector<AnalyticsSettings*> all = engine::Resources::LoadAll<AnalyticsSettings>("");
  return all.size() == 1 ? *all.front() : defaults;
}

/*
 * Turns the option list of a sandbox key into settings. Parse splits the text after the prefix at
 * commas, and Apply converts each option, writing the setting only when the value is accepted. A
 * rejected option therefore changes nothing and becomes an issue, while parsing goes on with the
 * next one.
 */
#include "services/adsdk/sandbox_ad_config.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using KeyManagement::Internal::DevicePlatform;

bool ParseSeconds(const std::string& text, float limit, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(text.c_str(), &end);
  // The end check refuses trailing text such as "1.5s", and isfinite refuses "nan", which would
  // slip through both range comparisons.
  if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0 || value > limit) return false;
  out = value;
  return true;
}

bool ParseSeed(const std::string& text, uint64_t& out) {
  // strtoull accepts a minus sign and wraps, turning "-1" into the largest value, so a leading one
  // is refused first.
  if (text.empty() || text[0] == '-') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = value;
  return true;
}

bool IsKnown(const std::string& name) {
  return name == "offline" || name == "phone" || name == "init" || name == "load" || name == "countdown" ||
         name == "fail" || name == "seed";
}

// Applies one "name=value" option; false when it is unknown or its value bad.
bool Apply(SandboxAdConfig& config, const std::string& name, const std::string& value, bool hasValue) {
  // The assignment itself yields true, so a bare "offline" succeeds, while "offline=1" is refused
  // before the flag is set.
  if (name == "offline") return !hasValue && (config.offline = true);
  if (!hasValue) return false;
  if (name == "phone") {
    if (value == "android")
      config.phone = DevicePlatform::Android;
    else if (value == "ios")
      config.phone = DevicePlatform::IOS;
    else
      return false;
    return true;
  }
  if (name == "init") return ParseSeconds(value, 600, config.initSeconds);
  if (name == "load") return ParseSeconds(value, 600, config.loadSeconds);
  if (name == "countdown") return ParseSeconds(value, 600, config.countdownSeconds);
  if (name == "fail") return ParseSeconds(value, 1, config.failRate);
  if (name == "seed") {
    uint64_t seed = 0;
    if (!ParseSeed(value, seed)) return false;
    config.seed = seed;
    return true;
  }
  return false;
}

}  // namespace

SandboxAdConfig SandboxAdConfig::Parse(std::string_view sdkKey) {
  SandboxAdConfig config;
  if (!Selects(sdkKey)) {
    config.issues.push_back("the key does not select the sandbox");
    return config;
  }
  std::string_view rest = sdkKey.substr(Prefix.size());
  int position = 0;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    std::string_view option = rest.substr(0, comma);
    // For the last option comma is npos, so the substr above took all the text and rest becomes
    // empty, which ends the loop.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    ++position;
    // Empty options are skipped but still counted: in "load=1,,x" the unknown x is reported as
    // option 3.
    if (option.empty()) continue;
    const size_t equals = option.find('=');
    const std::string name(option.substr(0, equals));
    const bool hasValue = equals != std::string_view::npos;
    const std::string value = hasValue ? std::string(option.substr(equals + 1)) : std::string();
    // Reports name only what the sandbox defines: the rest of a key is
    // configuration and never shown.
    if (Apply(config, name, value, hasValue)) continue;
    if (IsKnown(name))
      config.issues.push_back("option \"" + name + "\" has a bad value and keeps its default");
    else
      config.issues.push_back("option " + std::to_string(position) + " is unknown and ignored");
  }
  return config;
}

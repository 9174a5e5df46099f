#pragma once
// The settings of the sandbox ad network, read from an SDK key of the form
//   "sandbox:phone=android,init=1.5,load=0.75,fail=0.2,countdown=5,seed=7"
// Every option is optional: phone (android or ios, the phone whose ad units
// it serves), init (seconds until initialised), load (seconds per load),
// fail (share of loads that fail, 0 to 1), countdown (seconds before the
// close button), seed (of its failure draws; by default one draw from the
// global random source, so --seed fixes it), offline (never initialises,
// as without a connection). A bad option keeps its default and is listed
// in Issues by name only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/keys/device_platform.hpp"

struct SandboxAdConfig {
  static constexpr std::string_view Prefix = "sandbox:";

  KeyManagement::Internal::DevicePlatform phone = KeyManagement::Internal::DevicePlatform::Android;
  float initSeconds = 1.5f;
  float loadSeconds = 0.75f;
  float failRate = 0.2f;
  float countdownSeconds = 5;
  std::optional<uint64_t> seed;
  bool offline = false;
  std::vector<std::string> issues;

  static bool Selects(std::string_view sdkKey) { return sdkKey.substr(0, Prefix.size()) == Prefix; }
  static SandboxAdConfig Parse(std::string_view sdkKey);
};

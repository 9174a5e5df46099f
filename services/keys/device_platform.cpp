/*
 * Decides which phone platform counts as the running one: the override if set, otherwise the
 * application's platform name.
 */
#include "services/keys/device_platform.hpp"

#include "engine/app_info.hpp"

namespace KeyManagement::Internal {
namespace {
std::optional<DevicePlatform>& Override() {
  // Created on the first call, so it exists whenever an override is set or read.
  static std::optional<DevicePlatform> platform;
  return platform;
}
}  // namespace

// The match is exact: "android" in lower case gives NotPhone.
DevicePlatform DevicePlatformFromName(std::string_view platformName) {
  if (platformName == "Android") return DevicePlatform::Android;
  if (platformName == "iOS") return DevicePlatform::IOS;
  return DevicePlatform::NotPhone;
}

DevicePlatform RunningDevicePlatform() {
  if (Override()) return *Override();
  return DevicePlatformFromName(engine::Application::Info().platform);
}

void OverrideDevicePlatform(std::optional<DevicePlatform> platform) { Override() = platform; }

}  // namespace KeyManagement::Internal

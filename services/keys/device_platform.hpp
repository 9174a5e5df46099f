#pragma once
// The phone platform that per-platform keys are chosen for.
#include <optional>
#include <string_view>

namespace KeyManagement::Internal {

enum class DevicePlatform { NotPhone, Android, IOS };

// Read from the application's platform name ("Android", "iOS"); desktop,
// web and headless builds are not phones. An override (tests, a web build
// that knows the phone it runs on) replaces it until it is cleared.
DevicePlatform RunningDevicePlatform();
void OverrideDevicePlatform(std::optional<DevicePlatform> platform);
DevicePlatform DevicePlatformFromName(std::string_view platformName);

}  // namespace KeyManagement::Internal

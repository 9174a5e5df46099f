#pragma once
// A key given separately for the two phone platforms.
#include <string>

#include "services/keys/device_platform.hpp"

namespace KeyManagement::Internal {

class MobileKeyPair {
 public:
  MobileKeyPair() = default;
  MobileKeyPair(std::string android, std::string iOS) : androidKey(std::move(android)), iOSKey(std::move(iOS)) {}

  // The key of the running platform: empty off a phone, so a service keyed
  // per phone counts as not configured there.
  const std::string& Key() const { return KeyFor(RunningDevicePlatform()); }
  const std::string& KeyFor(DevicePlatform platform) const;
  const std::string& AndroidKey() const { return androidKey; }
  const std::string& IOSKey() const { return iOSKey; }

 private:
  std::string androidKey;
  std::string iOSKey;  // every phone platform other than Android
};

}  // namespace KeyManagement::Internal

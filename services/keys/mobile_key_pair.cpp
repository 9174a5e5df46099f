/*
 * Picks which of a pair's two stored keys belongs to a platform.
 */
#include "services/keys/mobile_key_pair.hpp"

namespace KeyManagement::Internal {

const std::string& MobileKeyPair::KeyFor(DevicePlatform platform) const {
  // Static, so the reference handed out outlives the call.
  static const std::string none;
  switch (platform) {
    case DevicePlatform::NotPhone: return none;
    case DevicePlatform::Android: return androidKey;
    case DevicePlatform::IOS: return iOSKey;
  }
  return none;
}

}  // namespace KeyManagement::Internal

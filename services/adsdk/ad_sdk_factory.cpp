/*
 * Creates the sandbox network only when the key starts with its prefix.
 */
#include "services/adsdk/ad_sdk_factory.hpp"

#include "services/adsdk/sandbox_ad_network.hpp"

std::shared_ptr<AdSdk> CreateAdSdk(const std::string& sdkKey) {
  if (SandboxAdConfig::Selects(sdkKey)) return std::make_shared<SandboxAdNetwork>();
  return nullptr;
}

// The service-key asset and the sandbox network's key: any input is read or
// rejected with a message, and no message ever quotes the input, since keys
// are never shown. The input is tried as a sandbox key and, when it is JSON,
// as a KeyManager asset.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "services/adsdk/sandbox_ad_config.hpp"
#include "services/keys/key_manager.hpp"

namespace {

void CheckSandboxKey(const std::string& text) {
  static const std::regex issue(
      R"re(option "(offline|phone|init|load|countdown|fail|seed)" has a bad value and keeps its default|)re"
      R"re(option [0-9]+ is unknown and ignored|the key does not select the sandbox)re");
  const SandboxAdConfig config = SandboxAdConfig::Parse(text);
  for (const std::string& message : config.issues)
    if (!std::regex_match(message, issue)) std::abort();
  if (!(config.failRate >= 0 && config.failRate <= 1)) std::abort();
  if (!(config.initSeconds >= 0 && config.loadSeconds >= 0 && config.countdownSeconds >= 0)) std::abort();
}

void CheckKeyAsset(const std::string& text) {
  static const std::regex error(
      R"re(field "(localizationGameSheet|analyticsKey|adSdkKey|rewardedAdUnit|attributionKey|appStoreAppId)" must .*)re");
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return;
  std::string message;
  const std::unique_ptr<KeyManager> keys = KeyManager::FromJson(doc, message);
  if (keys ? !message.empty() : !std::regex_match(message, error)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckSandboxKey(text);
  CheckSandboxKey(std::string(SandboxAdConfig::Prefix) + text);
  CheckKeyAsset(text);
  return 0;
}

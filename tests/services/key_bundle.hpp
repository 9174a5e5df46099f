#pragma once
// A throw-away asset bundle that holds a KeyManager asset written by the
// test; it is the resource root while it lives. The device platform is
// left as the test found it.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/resources.hpp"
#include "services/keys/device_platform.hpp"

class KeyBundle {
 public:
  KeyBundle() : previousRoot(engine::Resources::Root()) {
    std::random_device seed;
    root =
        std::filesystem::temp_directory_path() / ("lanecode-keys-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(root);
    engine::Resources::SetRoot(root.string());
  }
  ~KeyBundle() {
    engine::Resources::SetRoot(previousRoot);
    KeyManagement::Internal::OverrideDevicePlatform(std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  KeyBundle(const KeyBundle&) = delete;
  KeyBundle& operator=(const KeyBundle&) = delete;

  void Write(const std::string& relativePath, const std::string& text) const {
    std::filesystem::path path = root / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    engine::Resources::SetRoot(root.string());  // forgets what was loaded
  }
  // A KeyManager asset with these two ad keys and nothing else.
  void WriteAdKeys(const std::string& sdkKey, const std::string& androidUnit, const std::string& iOSUnit = "") const {
    Write("KeyManagement/KeyManager.json", R"({"type": "KeyManager", "adSdkKey": {"key": ")" + sdkKey +
                                               R"("}, "rewardedAdUnit": {"androidKey": ")" + androidUnit +
                                               R"(", "iOSKey": ")" + iOSUnit + R"("}})");
  }

  static std::filesystem::path ShippedAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
  }

 private:
  std::filesystem::path root;
  std::string previousRoot;
};

#pragma once
// A throw-away asset bundle in a temporary folder: it becomes the resource
// root while it lives, and the localization manager forgets its tables on
// both ends, so every test loads its own.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/app_info.hpp"
#include "engine/resources.hpp"
#include "localization/localization_manager.hpp"

class ScratchBundle {
 public:
  ScratchBundle() : previousRoot_(engine::Resources::Root()), previousLanguage_(DeviceLanguage()) {
    std::random_device seed;
    root_ =
        std::filesystem::temp_directory_path() / ("lanecode-loc-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(root_);
    engine::Resources::SetRoot(root_.string());
    LocalizationManager::Reset();
  }
  ~ScratchBundle() {
    LocalizationManager::Reset();
    engine::Resources::SetRoot(previousRoot_);
    DeviceLanguage() = previousLanguage_;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchBundle(const ScratchBundle&) = delete;
  ScratchBundle& operator=(const ScratchBundle&) = delete;

  // Writes a file under the bundle root, e.g. "localization/A.tsv".
  void Write(const std::string& relativePath, const std::string& text) const {
    std::filesystem::path path = root_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::string& DeviceLanguage() { return engine::Application::Info().deviceLanguage; }

 private:
  std::filesystem::path root_;
  std::string previousRoot_;
  std::string previousLanguage_;
};

/*
 * Tries the sources in order of precedence; only the folder beside the executable is checked for
 * existence before it is returned.
 */
#include "platform/asset_root.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

std::string AssetRoot() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("LANECODE_ASSETS"); env && *env) return env;
#if defined(__EMSCRIPTEN__)
  return "/assets";  // the bundle preloaded with the page
#else
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) return beside.string();
  }
  return LANECODE_STAGED_ASSETS;
#endif
}

}  // namespace platform

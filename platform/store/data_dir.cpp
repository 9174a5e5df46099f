#include "platform/store/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

DataDirEnvironment CurrentDataDirEnvironment() {
  DataDirEnvironment env;
  env.xdgDataHome = std::getenv("XDG_DATA_HOME");
  env.home = std::getenv("HOME");
  if (!env.home || !*env.home) {
    if (const passwd* pw = getpwuid(getuid())) env.home = pw->pw_dir;
  }
  return env;
}

std::string ResolveDataDir(const std::string& dataDirOption, const DataDirEnvironment& env) {
  if (!dataDirOption.empty()) return dataDirOption;
  if (env.xdgDataHome && env.xdgDataHome[0] == '/') return std::string(env.xdgDataHome) + "/lanecode";
  if (env.home && *env.home) return std::string(env.home) + "/.local/share/lanecode";
  // No home at all (a bare container): the working folder is the only place left.
  return ".lanecode";
}

}  // namespace platform

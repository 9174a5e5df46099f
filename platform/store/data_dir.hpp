#pragma once
// Where the desktop store lives: the --data-dir folder when given, else
// $XDG_DATA_HOME/lanecode (an absolute XDG_DATA_HOME only, as the XDG rules
// require), else ~/.local/share/lanecode.
#include <string>

namespace platform {

struct DataDirEnvironment {
  const char* xdgDataHome = nullptr;
  const char* home = nullptr;
};

// From this process's environment (HOME falling back to the password entry).
DataDirEnvironment CurrentDataDirEnvironment();

std::string ResolveDataDir(const std::string& dataDirOption, const DataDirEnvironment& env);

}  // namespace platform

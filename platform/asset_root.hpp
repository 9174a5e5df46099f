#pragma once
// Where the staged asset bundle (content, tables, fonts) is found.
#include <string>

namespace platform {

// $LANECODE_ASSETS when set; else the folder "assets" beside the executable
// when it exists; else the bundle staged by the build. "/assets" in the
// browser, where the bundle is preloaded into the virtual file system.
std::string AssetRoot();

}  // namespace platform

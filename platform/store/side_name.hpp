#pragma once
// Names for data kept aside: "<base>.unreadable-<UTC time>", and when that
// is taken (a second damaged copy in the same second), "-2", "-3" ...
// behind it. Nothing kept aside is ever written over.
#include <functional>
#include <string>

namespace platform {

// The current time in UTC as 20240131T235959Z.
std::string UtcStamp();

// base, else base-2, base-3, ...: the first that taken() does not claim.
std::string FreeSideName(const std::string& base, const std::function<bool(const std::string&)>& taken);

}  // namespace platform

#pragma once
// What loading the saved data had to repair: a document kept aside, an
// entry left out. The persistence layer collects the notes while it loads;
// the program takes them and tells the player (standard error, the
// browser's console), the way it tells what the store had to repair.
#include <string>
#include <vector>

namespace save {

void ReportRepair(std::string note);
// The notes since the last call, oldest first.
std::vector<std::string> TakeRepairs();

}  // namespace save
